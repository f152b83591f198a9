/*
 * Excites a string bank with the selected bus once per block, after the pitch, smoothed controls
 * and note counter have been brought up to date.
 */
#include "engine/fx/resonator/synth_dsp_fx_string_resonator.h"

#include "patch/metapatch_modules.h"

static_assert(synth_dsp_fx_fits<synth_dsp_fx_string_resonator>);
static_assert(dsp_resonator_strings::buffer_bytes <= synth_dsp_fx_buffer_size);

void synth_dsp_fx_string_resonator::setup(uint8_t* data) {
  bank.bind(data);
}

void synth_dsp_fx_string_resonator::process(synth_dsp_fx_process_param_t& param) {
  namespace b = metapatch_fx_string_resonator_param;
  const float f = controls.begin_fx(param);
  const uint64_t voices = synth_dsp_resonator_string_voices(param.record[b::voices]);
  // The bank is told its voice count only when that count changes.
  if (voices != bank.voice_count)
    bank.set_voice_count(voices);
  synth_dsp_resonator_fx_run(param, slot, [&](const float* in, float* work) {
    // Damping goes in as 1 - damping, the reverse of the modal effect.
    bank.process(in, param.zeros, param.scratch[2], param.scratch[3], work, synth_dsp_block_size, f,
                 controls.structure, controls.brightness, 1.0f - controls.damping, controls.position, 0.0f,
                 controls.counter);
  });
}

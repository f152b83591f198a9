/*
 * Binds the string bank to the slot's buffer in setup; each process call then updates the shared
 * controls and lets the bank render from them.
 */
#include "engine/osc/resonator/synth_dsp_osc_string_resonator.h"

#include "patch/metapatch_modules.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_string_resonator>);
static_assert(dsp_resonator_strings::buffer_bytes <= synth_dsp_osc_buffer_size);

// Must run before process, because the strings' lines lie in this memory.
void synth_dsp_osc_string_resonator::setup(uint8_t* data) {
  bank.bind(data);
}

void synth_dsp_osc_string_resonator::process(synth_dsp_osc_process_param_t& param) {
  namespace b = metapatch_osc_string_resonator_param;
  float excitation;
  const float f = controls.begin_osc(param, param.record[b::trigger], 0.9332334f, excitation);
  const uint64_t voices = synth_dsp_resonator_string_voices(param.record[b::voices]);
  if (voices != bank.voice_count) {
    // Unlike the effect, the oscillator also silences the strings' filters and outputs.
    bank.set_voice_count(voices);
    for (auto& v : bank.voices)
      v.string.clear_filters();
  }
  // Damping is passed the other way round from the modal bank: a control of 0.25 arrives as 0.75.
  bank.process(param.zeros, param.zeros, param.scratch[0], param.scratch[1], param.out, synth_dsp_block_size, f,
               controls.structure, controls.brightness, 1.0f - controls.damping, controls.position, excitation,
               controls.counter);
}

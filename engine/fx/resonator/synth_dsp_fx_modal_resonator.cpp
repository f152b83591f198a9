/*
 * Rings a modal bank from the selected bus once per block: controls and note counter advance
 * first, then the bank runs inside the shared send and dry/wet stage.
 */
#include "engine/fx/resonator/synth_dsp_fx_modal_resonator.h"

#include "patch/metapatch_modules.h"

static_assert(synth_dsp_fx_fits<synth_dsp_fx_modal_resonator>);

void synth_dsp_fx_modal_resonator::process(synth_dsp_fx_process_param_t& param) {
  namespace b = metapatch_fx_modal_resonator_param;
  const float f = controls.begin_fx(param);
  const dsp_resonator_modal_resolution_t resolution = synth_dsp_resonator_resolution(param.record[b::quality]);
  const uint64_t voices = synth_dsp_resonator_modal_voices(param.record[b::voices]);
  if (voices != bank.voice_count)
    bank.set_voice_count(voices);
  // The bank gets scratch buffers 2 and 3 because the shared stage uses 0 and 1.
  synth_dsp_resonator_fx_run(param, slot, [&](const float* in, float* work) {
    bank.process(in, param.zeros, param.scratch[2], param.scratch[3], work, synth_dsp_block_size, f,
                 controls.structure, controls.brightness, controls.damping, controls.position, 0.0f, resolution,
                 controls.counter);
  });
}

/*
 * Renders one block from the modal bank: the shared controls are updated first, because the bank
 * then reads the frequency, excitation and control values they produce.
 */
#include "engine/osc/resonator/synth_dsp_osc_modal_resonator.h"

#include "patch/metapatch_modules.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_modal_resonator>);

void synth_dsp_osc_modal_resonator::process(synth_dsp_osc_process_param_t& param) {
  namespace b = metapatch_osc_modal_resonator_param;
  float excitation;
  const float f = controls.begin_osc(param, param.record[b::trigger], 0.9727385f, excitation);
  const uint64_t voices = synth_dsp_resonator_modal_voices(param.record[b::voices]);
  if (voices != bank.voice_count)
    bank.set_voice_count(voices);
  const dsp_resonator_modal_resolution_t resolution = synth_dsp_resonator_resolution(param.record[b::quality]);
  // Both inputs are the zero buffer, so the excitation set by begin_osc is what drives the bank.
  bank.process(param.zeros, param.zeros, param.scratch[0], param.scratch[1], param.out, synth_dsp_block_size, f,
               controls.structure, controls.brightness, controls.damping, controls.position, excitation, resolution,
               controls.counter);
}

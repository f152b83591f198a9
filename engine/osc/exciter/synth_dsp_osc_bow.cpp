/*
 * Decodes timbre and pressure once per block and hands them to the bow exciter, with the voice
 * onset as its restart.
 */
#include "engine/osc/exciter/synth_dsp_osc_bow.h"

#include "patch/metapatch_modules.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_bow>);

void synth_dsp_osc_bow::process(synth_dsp_osc_process_param_t& param) {
  namespace b = metapatch_osc_bow_param;
  const float timbre = synth_dsp_unipolar_byte(param.record[b::timbre], param.slots);
  const float pressure = synth_dsp_unipolar_byte(param.record[b::pressure], param.slots);
  bow.process(param.out, synth_dsp_block_size, param.onset, timbre, pressure);
}

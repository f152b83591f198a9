/*
 * Feeds the level and three decoded bytes to the breath exciter each block; flow goes before color
 * in the call, the reverse of the byte order.
 */
#include "engine/osc/exciter/synth_dsp_osc_wind.h"

#include "patch/metapatch_modules.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_wind>);

void synth_dsp_osc_wind::process(synth_dsp_osc_process_param_t& param) {
  namespace b = metapatch_osc_wind_param;
  const uint8_t* record = param.record;
  blow.process(param.out, synth_dsp_block_size, param.level, synth_dsp_unipolar_byte(record[b::timbre], param.slots),
               synth_dsp_unipolar_byte(record[b::flow], param.slots),
               synth_dsp_unipolar_byte(record[b::color], param.slots));
}

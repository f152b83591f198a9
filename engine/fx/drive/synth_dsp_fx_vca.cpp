/*
 * Scales the selected bus in place; the gain carries over between blocks and starts at 0, so a new
 * effect fades in from silence.
 */
#include "engine/fx/drive/synth_dsp_fx_vca.h"

#include "engine/dsp/dsp_math.h"
#include "engine/voice/synth_dsp_gain.h"
#include "patch/metapatch_modules.h"

void synth_dsp_fx_vca::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_vca_param;
  float* bus = param.record[p::bus] ? param.aux_bus : param.main_bus;
  synth_dsp_gain_scale(bus, synth_dsp_block_size, level_gain, synth_dsp_unipolar_byte(param.record[p::level], param.slots),
                       dsp_one_pole_100ms_per_sample);
}

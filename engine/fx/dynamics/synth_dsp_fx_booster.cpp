/*
 * Smooths boost and sensitivity per block, measures the bus for its timing, then compresses the
 * bus in place. The measurement has to come first, because the compressor overwrites the samples
 * it reads.
 */
#include "engine/fx/dynamics/synth_dsp_fx_booster.h"

#include "engine/dsp/dsp_math.h"

#include "patch/metapatch_modules.h"

void synth_dsp_fx_booster::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_booster_param;
  const uint8_t* record = param.record;
  float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
  const float b = synth_dsp_bipolar_byte(record[p::boost], param.slots);
  const float s = synth_dsp_unipolar_byte(record[p::sensitivity], param.slots);
  dsp_one_pole_step(boost, b, dsp_one_pole_50ms_per_block);
  dsp_one_pole_step(sensitivity, s, dsp_one_pole_50ms_per_block);
  autotime.process(bus, synth_dsp_block_size);
  // At boost 0.5 and sensitivity 0.5 the ratio is 2 and the depth 15 dB, so makeup is half of 7.5
  // dB. Lookahead mode 0 never touches the null scratch pointer.
  compressor.process_with_time_constants(bus, bus, nullptr, bus, synth_dsp_block_size, 1.0f - sensitivity,
                                         boost < 0.0f ? -boost : boost, 0.0f, boost > 0.0f ? boost : 0.0f,
                                         autotime.attack_coefficient, autotime.release_coefficient, 0, true, true);
}

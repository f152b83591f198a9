/*
 * Runs the bank once per block: it steps one smoothed frequency and level for each of the
 * filter_count bands from the record, while the resonances follow their controls directly. All
 * bands filter the same bus into the first scratch block, which is soft-clipped and mixed back
 * into that bus at the end. The bus therefore keeps the dry input until the last call.
 */
#include "engine/fx/filter/synth_dsp_fx_filter_bank.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/dsp/dsp_resonator.h"
#include "engine/dsp/dsp_soft_clip.h"
#include "engine/fx/filter/dsp_filter_rest.h"
#include "engine/fx/synth_dsp_fx_factory.h"
#include "engine/voice/synth_dsp_gain.h"
#include "patch/metapatch_modules.h"

float synth_dsp_fx_filter_bank::quality(float v) {
  // Position 256 is the end of the curve. v = 32 reads position 64, a quarter of the four decades,
  // giving 10 x 10 = 100.
  const float r = v < 127.0f ? 2.0f * v : 256.0f;
  return 10.0f * dsp_resonator_interpolate(dsp_resonator_modal_lut_4_decades, r);
}

void synth_dsp_fx_filter_bank::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_filter_bank_param;
  const uint8_t* record = param.record;
  float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
  float q[filter_count];
  for (size_t k = 0; k < filter_count; ++k) {
    const float pitch = synth_dsp_fx_pitch(record[p::pitch_source], record[p::semitone_1 + k],
                                           record[p::fine_1 + k], param);
    dsp_one_pole_step(frequency[k], dsp_osc_pitch_increment(pitch), dsp_one_pole_5ms_per_block);
    q[k] = quality(synth_dsp_param_value(record[p::resonance_1 + k], param.slots));
    dsp_one_pole_step(gain[k], synth_dsp_unipolar_byte(record[p::level_1 + k], param.slots),
                      dsp_one_pole_50ms_per_block);
  }
  float* wet = param.scratch[0];
  for (size_t i = 0; i < synth_dsp_block_size; ++i)
    wet[i] = 0.0f;
  // The test precedes the filtering, and one state still ringing in any band keeps the states of
  // all of them.
  if (dsp_filter_at_rest(filters.s1, filter_count) && dsp_filter_at_rest(filters.s2, filter_count) &&
      dsp_filter_at_rest(bus, synth_dsp_block_size))
    filters.clear();
  filters.process(bus, wet, synth_dsp_block_size, frequency, q, gain);
  for (size_t i = 0; i < synth_dsp_block_size; ++i)
    wet[i] = dsp_soft_clip_limited(wet[i]);
  synth_dsp_gain_mix(bus, bus, wet, synth_dsp_block_size, wet_gain,
                     synth_dsp_unipolar_byte(record[p::dry_wet], param.slots), dsp_one_pole_100ms_per_sample);
}

/*
 * Reads the record into operator controls, runs the operator in place on the bus through the
 * oversampler, then scales the bus by the expression level. The level is applied after the
 * oversampler, at the engine rate, so its smoothing time is the same in each mode. The bus input
 * survives only as modulation; no dry signal is mixed back.
 */
#include "engine/fx/fm/synth_dsp_fx_fm_operator.h"

#include "engine/dsp/dsp_math.h"
#include "engine/fx/synth_dsp_fx_factory.h"
#include "engine/voice/synth_dsp_gain.h"
#include "patch/metapatch_modules.h"

#include <cmath>

float synth_dsp_fx_fm_operator::scale(float v) {
  // The slope is 99 / 128, so v = 127 would reach only about 99.2; the branch makes the top
  // exactly 100.
  return v < 127.0f ? 1.0f + 0.7734375f * v : 100.0f;
}

float synth_dsp_fx_fm_operator::level(const synth_dsp_fx_process_param_t& param) {
  if (param.slots) {
    const float* mapped = synth_dsp_slot_extra_target(*param.slots, param.module_index, 0);
    // The comparison already rejects NaN and minus infinity, and isfinite rejects plus infinity
    // too. A rejected value falls through to the general expression, or to 0 when that array is
    // null.
    if (mapped && *mapped > -9999.0f && std::isfinite(*mapped))
      return *mapped;
  }
  return param.expression_levels ? param.expression_levels[1] : 0.0f;
}

void synth_dsp_fx_fm_operator::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_fm_operator_param;
  const uint8_t* record = param.record;
  float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
  const float pitch = synth_dsp_fx_pitch(record[p::pitch_source], record[p::semitone], record[p::fine], param);
  const float target_level = level(param);
  const float index = scale(synth_dsp_param_value(record[p::scale], param.slots)) *
                      synth_dsp_unipolar_byte(record[p::modulation_index], param.slots);
  const float waveform = synth_dsp_unipolar_byte(record[p::waveform], param.slots);
  const float selfmod = synth_dsp_unipolar_byte(record[p::selfmod], param.slots);
  const float damping = synth_dsp_unipolar_byte(record[p::damping], param.slots);
  const bool through_zero = record[p::through_zero] != 0;
  // Pitch 60 becomes 48 in mode 1 and 36 in mode 2. Pitch 10 in mode 2 would be -14 and is held at
  // 1, the lowest pitch the operator takes. Other modes leave the pitch unshifted.
  const uint8_t mode = record[p::oversampling];
  // At R times the rate the same frequency lies 12 or 24 semitones lower on the note tables.
  const float shifted = mode == 1 ? dsp_clamp(pitch - 12.0f, 1.0f, 127.0f)
                        : mode == 2 ? dsp_clamp(pitch - 24.0f, 1.0f, 127.0f)
                                    : pitch;
  oversampler.process(mode, bus, bus, [&](float* x, size_t n) {
    op.process(x, x, n, shifted, waveform, index, selfmod, damping, through_zero);
  });
  synth_dsp_gain_scale(bus, synth_dsp_block_size, level_gain, target_level, dsp_one_pole_25ms_per_sample);
}

#pragma once
// Slope oscillator: a triangle whose rising and falling segments meet at a movable break point,
// one sample per call, with integrated-BLEP (polyBLAMP) corrections of the slope change at both
// corners. The <true> instance also runs backwards (negative increments, through-zero FM).

#include "engine/dsp/dsp_math.h"

#include <cstdint>

// PolyBLAMP residues of a corner that lies h / 2 of a sample before the current one (h = 0..0.5):
// the part that falls on this sample and the part that falls on the next.
inline float dsp_blamp_this(float h) {
  const float u = (0.5f - h) * (0.5f - h);
  return 0.3125f - h + u * (u - 1.5f);
}

inline float dsp_blamp_next(float h) {
  return h - 0.1875f + h * h * (h * h - 1.5f);
}

// Corner position for the residues: half the distance past the corner over the increment. The
// phase and the corner are at most one increment apart when the corner is crossed, so h lies in
// 0..0.5; it is limited there (NaN reads 0). A zero increment scales the residues by 0 anyway.
inline float dsp_blamp_position(float distance, float increment) {
  if (increment == 0.0f)
    return 0.0f;
  return dsp_clamp(0.5f * distance / increment, 0.0f, 0.5f);
}

// Advances `phase` by `increment` and returns the current sample in -1..1. `next_sample` carries
// the value prepared for the following call (0..1 plus corrections); `rising` tells the segment.
// `rise_slope` and `fall_slope` are the output gains per unit of phase of the two segments
// (1 / break_point and 1 / (1 - break_point) for a full-height triangle).
template <bool through_zero>
inline float dsp_plaits_slope_process(float& phase, float& next_sample, bool& rising, float increment,
                                      float break_point, float rise_slope, float fall_slope) {
  phase += increment;
  float this_sample = next_sample;
  float corr = 0.0f;
  const bool rising_now = (phase - break_point) < 0.0f;
  const float d = (rise_slope + fall_slope) * increment;

  if (rising_now != rising) {
    rising = rising_now;
    const float h = dsp_blamp_position(phase - break_point, increment);
    // Travelling backwards, the slope change at the corner has the opposite sign.
    const float s = through_zero && increment < 0.0f ? -d : d;
    this_sample += dsp_blamp_this(h) * s;
    corr = dsp_blamp_next(h) * s;
  }

  float value;
  if (phase >= 1.0f) {
    phase -= 1.0f;
    rising = true;
    const float h = dsp_blamp_position(phase, increment);
    this_sample -= dsp_blamp_this(h) * d;
    corr -= dsp_blamp_next(h) * d;
    value = phase * rise_slope;
  } else if (through_zero && phase < 0.0f) {
    const float h = dsp_blamp_position(phase, increment);
    this_sample += dsp_blamp_this(h) * d;
    corr += dsp_blamp_next(h) * d;
    rising = false;
    phase += 1.0f;
    value = (break_point - phase) * fall_slope + 1.0f;
  } else {
    value = rising_now ? phase * rise_slope : (break_point - phase) * fall_slope + 1.0f;
  }

  next_sample = corr + value;
  return 2.0f * this_sample - 1.0f;
}

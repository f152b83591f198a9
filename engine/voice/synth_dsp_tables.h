#pragma once
// Curve and smoothing tables of the mapping matrix, shared with the voice's glide and the
// renderer's master gain.

#include "engine/dsp/dsp_math.h"

#include <cstddef>
#include <cstdint>

inline constexpr size_t synth_dsp_curve_size = 65;      // index 0..63, entry 64 repeats entry 63 = 1
inline constexpr size_t synth_dsp_smoothing_size = 129; // index 0..127, entry 128 repeats entry 127

// Mapping curves over 0..1 at 63 steps: concave (1 - 10000^(-i/63)) / (1 - 1/10000), linear
// i/63, convex (10000^(i/63) - 1) / (10000 - 1).
extern const float synth_dsp_curve_concave[synth_dsp_curve_size];
extern const float synth_dsp_curve_linear[synth_dsp_curve_size];
extern const float synth_dsp_curve_convex[synth_dsp_curve_size];

// 1 / smoothing duration (dsp_lut_glide_time), entry 0 = 1.
extern const float synth_dsp_smoothing_reciprocal[synth_dsp_smoothing_size];

// Per-block coefficient of an exponential glide that falls to 1/1000 over the smoothing
// duration: e^(-6.91 / duration), entry 0 = 0.
extern const float synth_dsp_glide_coefficient[synth_dsp_smoothing_size];

// A curve read at u (0..1, clamped; NaN reads 0) with linear interpolation over its 63 steps.
inline float synth_dsp_curve_read(const float* curve, float u) {
  const float f = dsp_clamp(u, 0.0f, 1.0f) * 63.0f;
  const int32_t i = static_cast<int32_t>(f); // 0..63
  return curve[i] + (curve[i + 1] - curve[i]) * (f - static_cast<float>(i));
}

#pragma once
// What the resonator banks, the exciters, the granular processor and the snare drum share: the
// pitch-ratio tables, the banks' curves, the bank limiter and the cheap tan(pi f) used for
// state-variable filter coefficients. Data in dsp_resonator_data.cpp (tools/gen_ring_tables.py).

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_soft_clip.h"

#include <cstddef>
#include <cstdint>

inline constexpr size_t dsp_resonator_ratio_size = 256;
inline constexpr size_t dsp_resonator_curve_size = 258; // 257 entries and a guard
inline constexpr size_t dsp_resonator_compensation_size = 257;
inline constexpr size_t dsp_granular_grain_size_count = 130; // 129 entries and a guard
inline constexpr size_t dsp_snare_drum_sine_size = 129;

namespace dsp_resonator_private {
// Entry i = 2^((i - 128) / 12).
extern const float lut_pitch_ratio_high[dsp_resonator_ratio_size];
// Entry j = 2^(j / 3072): 1/256 semitone steps.
extern const float lut_pitch_ratio_low[dsp_resonator_ratio_size];
} // namespace dsp_resonator_private

// Entry i = 10^(4 i / 256).
extern const float dsp_resonator_modal_lut_4_decades[dsp_resonator_curve_size];
// Partial stretch per mode by structure x 256: negative (compressed) below 0.25, none up to 0.3,
// then exponentially up to 2 (inharmonic) at the top.
extern const float dsp_resonator_modal_lut_stiffness[dsp_resonator_curve_size];
// Entry i = atan(2^(-i / 12)) / pi: the damping filter's delay at a cutoff i semitones above f.
extern const float dsp_resonator_string_lut_compensation[dsp_resonator_compensation_size];
// Entry i = floor(512 x 2^(3 i / 64)) samples.
extern const uint16_t dsp_granular_lut_grain_size[dsp_granular_grain_size_count];
// Entry i = sin(2 pi i / 128), entry 128 = 0.
extern const float dsp_snare_drum_lut_sine[dsp_snare_drum_sine_size];

// 2^(s / 12) for s semitones, -128 < s < 128 (limited to that range first).
inline float dsp_resonator_ratio(float s) {
  const float q = dsp_clamp(s + 128.0f, 0.0f, 255.99f);
  const int32_t i = static_cast<int32_t>(q);
  const int32_t j = static_cast<int32_t>(256.0f * (q - static_cast<float>(i)));
  return dsp_resonator_private::lut_pitch_ratio_high[i] * dsp_resonator_private::lut_pitch_ratio_low[j];
}

// Table entry at position x (0..256) with linear interpolation; the table carries a guard entry.
inline float dsp_resonator_interpolate(const float* table, float x) {
  const float q = dsp_clamp(x, 0.0f, 256.0f);
  const int32_t i = static_cast<int32_t>(q);
  return table[i] + (table[i + 1] - table[i]) * (q - static_cast<float>(i));
}

// tan(pi f) for f in cycles per sample below 0.5, to about 1 % at 0.45.
inline float dsp_resonator_tan(float f) {
  const float f2 = f * f;
  return f * (3.1415927f + f2 * (10.108047f + 55.787395f * f2));
}

// The bank limiter: an envelope with attack 0.05 and release 0.00002 per sample, gain 0.8 (0.8 /
// envelope above 1), then the soft clip.
inline void dsp_resonator_limit(float* out, size_t n, float& envelope) {
  float env = envelope;
  for (size_t i = 0; i < n; ++i) {
    const float x = out[i];
    const float d = (x < 0.0f ? -x : x) - env;
    env += d * (d > 0.0f ? 0.05f : 0.00002f);
    const float y = (env > 1.0f ? 0.8f / env : 0.8f) * x;
    out[i] = dsp_soft_clip(y);
  }
  envelope = env;
}

// The four smoothed controls of a resonator module, followed once per block: structure, brightness
// and damping with 0.8709245 (50 ms), position with the module's own factor.
struct dsp_resonator_controls {
  void follow(float structure_target, float brightness_target, float damping_target, float position_target,
              float position_coefficient) {
    constexpr float c = 0.8709245f;
    structure = structure_target + (structure - structure_target) * c;
    brightness = brightness_target + (brightness - brightness_target) * c;
    damping = damping_target + (damping - damping_target) * c;
    position = position_target + (position - position_target) * position_coefficient;
  }

  float structure = 0.0f;
  float brightness = 0.0f;
  float damping = 0.0f;
  float position = 0.0f;
};

#pragma once
// What the resonator banks, the exciters and the granular processor share: the pitch-ratio
// tables, the banks' curves, the bank limiter and the cheap tan(pi f) used for state-variable
// filter coefficients. Data in dsp_resonator_data.cpp (tools/gen_ring_tables.py).

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/dsp/dsp_soft_clip.h"

#include <cstddef>
#include <cstdint>

inline constexpr size_t dsp_resonator_ratio_size = 256;
inline constexpr size_t dsp_resonator_curve_size = 258; // 257 entries and a guard
inline constexpr size_t dsp_granular_grain_size_count = 130; // 129 entries and a guard

namespace dsp_resonator_private {
// Entry i = 2^((i - 128) / 12).
extern const float lut_pitch_ratio_high[dsp_resonator_ratio_size];
// Entry j = 2^(j / 3072): 1/256 semitone steps, the fine pitch table the modulators read too.
inline constexpr const float* lut_pitch_ratio_low = synth_dsp_mod_fine_pitch;
} // namespace dsp_resonator_private

// Entry i = 10^(4 i / 256).
extern const float dsp_resonator_modal_lut_4_decades[dsp_resonator_curve_size];
// Partial stretch per mode by structure x 256: negative (compressed) below 0.25, none up to 0.3,
// then exponentially up to 2 (inharmonic) at the top.
extern const float dsp_resonator_modal_lut_stiffness[dsp_resonator_curve_size];
// Entry i = floor(512 x 2^(3 i / 64)) samples.
extern const uint16_t dsp_granular_lut_grain_size[dsp_granular_grain_size_count];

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

// One block of a three-voice bank: the active voice (counter modulo the voice count) runs
// `run(voice, in, frequency, excitation)` into `voice_out`; every other voice that has sounded
// rings out on `silence` at its stored frequency with no excitation; the voices' sum, limited and
// soft-clipped, goes to `out`, and the active voice keeps `frequency`.
template <class Voice, class Run>
void dsp_resonator_bank_process(Voice* voices, float* frequencies, uint64_t voice_count, float& limiter,
                                const float* in, const float* silence, float* voice_out, float* out, size_t n,
                                float frequency, float excitation, uint64_t counter, Run&& run) {
  const uint64_t active = counter % voice_count;
  for (size_t k = 0; k < n; ++k)
    out[k] = 0.0f;
  for (uint64_t i = 0; i < voice_count; ++i) {
    const bool is_active = i == active;
    const float f = is_active ? frequency : frequencies[i];
    if (f == 0.0f)
      continue;
    run(voices[i], is_active ? in : silence, f, is_active ? excitation : 0.0f);
    for (size_t k = 0; k < n; ++k)
      out[k] += voice_out[k];
  }
  frequencies[active] = frequency;
  dsp_resonator_limit(out, n, limiter);
}

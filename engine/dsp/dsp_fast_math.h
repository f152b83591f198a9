#pragma once
// Bit-pattern approximations of 2^p and of decibels, used wherever a gain or a level is needed per
// sample: no library exp or log. Both are a few tenths of a per cent off the exact functions, so
// a "unity" path through them is not exactly unity.

#include "engine/dsp/dsp_math.h"

#include <bit>
#include <cstdint>

// 2^p: the float whose bit pattern is trunc(2^23 (q + 121.274055 + 27.728024 / (4.8425255 - z)
// - 1.4901291 z)), q = p limited to -126..127, z its fractional part in 0..1 (1 for negative
// integers). A NaN reads as -126. dsp_pow2_limited takes q already limited: a loop of the limit
// and a loop of it vectorise, where one loop of both does not.
inline constexpr float dsp_pow2_min = -126.0f;
inline constexpr float dsp_pow2_max = 127.0f;
inline float dsp_pow2_limited(float q) {
  const float z = q - static_cast<float>(static_cast<int32_t>(q)) + (q < 0.0f ? 1.0f : 0.0f);
  const float bits = (q + 121.274055f + 27.728024f / (4.8425255f - z) - 1.4901291f * z) * 8388608.0f;
  return std::bit_cast<float>(static_cast<int32_t>(bits));
}
inline float dsp_pow2(float p) {
  return dsp_pow2_limited(dsp_clamp(p, dsp_pow2_min, dsp_pow2_max));
}

// Level in dB of a magnitude x, at least 0.001 (about -60 dB): from the exponent field E and the
// mantissa m in 1..2, 6.0206 (E - 128 - 0.6748776 + m (2.0246658 - 0.34484842 m)).
// dsp_db_from_limited_magnitude takes x already limited (as dsp_pow2_limited).
inline constexpr float dsp_db_magnitude_min = 0.001f;
inline constexpr float dsp_db_magnitude_max = 3.0e38f;
inline float dsp_db_from_limited_magnitude(float a) {
  const uint32_t bits = std::bit_cast<uint32_t>(a);
  const float e = static_cast<float>(static_cast<int32_t>(bits >> 23));
  const float m = std::bit_cast<float>((bits & 0x007FFFFFu) | 0x3F800000u);
  return 6.0206f * (e - 128.0f - 0.6748776f + m * (2.0246658f - 0.34484842f * m));
}
inline float dsp_db_from_magnitude(float x) {
  return dsp_db_from_limited_magnitude(dsp_clamp(x, dsp_db_magnitude_min, dsp_db_magnitude_max));
}

// Gain of a level g in dB: 0 at dsp_gain_floor_db and below, else 2^(g / 6.0206).
inline constexpr float dsp_gain_floor_db = -60.0f;
inline constexpr float dsp_octaves_per_db = 0.1660964f;
inline float dsp_gain_from_db(float g) {
  if (!(g > dsp_gain_floor_db))
    return 0.0f;
  return dsp_pow2(g * dsp_octaves_per_db);
}

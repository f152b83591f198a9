#pragma once
// Per-sample one-pole gain smoothers over a block: each sample s = v + (s - v) x c, then the
// sample is scaled by s. Once s has reached the fixed point of that step (the step returns the
// very same bits) every later sample of the block would use the same s, so the block runs with a
// constant gain: no per-sample recurrence, and the loop vectorises. The result is the same to the
// bit as the stepped loop. A moving s steps in a local, stored once at the end: the samples
// written could otherwise alias it and send every step through memory.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <emmintrin.h>

inline float synth_dsp_gain_step(float s, float v, float c) {
  return v + (s - v) * c;
}

// True when stepping s toward v leaves s unchanged to the bit.
inline bool synth_dsp_gain_settled(float s, float v, float c) {
  return std::bit_cast<uint32_t>(synth_dsp_gain_step(s, v, c)) == std::bit_cast<uint32_t>(s);
}

// dst = x times a gain s that follows v.
inline void synth_dsp_gain_set(float* dst, const float* x, size_t n, float& s, float v,
                               float c) {
  if (synth_dsp_gain_settled(s, v, c)) {
    const float g = s;
    for (size_t i = 0; i < n; ++i)
      dst[i] = x[i] * g;
    return;
  }
  float g = s;
  for (size_t i = 0; i < n; ++i) {
    g = synth_dsp_gain_step(g, v, c);
    dst[i] = x[i] * g;
  }
  s = g;
}

// acc += x times a gain s that follows v.
inline void synth_dsp_gain_add(float* acc, const float* x, size_t n, float& s, float v,
                               float c) {
  if (synth_dsp_gain_settled(s, v, c)) {
    const float g = s;
    for (size_t i = 0; i < n; ++i)
      acc[i] += x[i] * g;
    return;
  }
  float g = s;
  for (size_t i = 0; i < n; ++i) {
    g = synth_dsp_gain_step(g, v, c);
    acc[i] += x[i] * g;
  }
  s = g;
}

// x times a gain s that follows v, in place.
inline void synth_dsp_gain_scale(float* x, size_t n, float& s, float v, float c) {
  if (synth_dsp_gain_settled(s, v, c)) {
    const float g = s;
    for (size_t i = 0; i < n; ++i)
      x[i] *= g;
    return;
  }
  float g = s;
  for (size_t i = 0; i < n; ++i) {
    g = synth_dsp_gain_step(g, v, c);
    x[i] *= g;
  }
  s = g;
}

// Two channels times one gain s that follows v, in place.
inline void synth_dsp_gain_scale(float* left, float* right, size_t n, float& s, float v,
                                 float c) {
  if (synth_dsp_gain_settled(s, v, c)) {
    const float g = s;
    for (size_t i = 0; i < n; ++i) {
      left[i] *= g;
      right[i] *= g;
    }
    return;
  }
  float g = s;
  for (size_t i = 0; i < n; ++i) {
    g = synth_dsp_gain_step(g, v, c);
    left[i] *= g;
    right[i] *= g;
  }
  s = g;
}

// dst = dry + (wet - dry) times a gain s that follows v: a dry/wet balance. dst may be dry.
inline void synth_dsp_gain_mix(float* dst, const float* dry, const float* wet, size_t n, float& s, float v, float c) {
  if (synth_dsp_gain_settled(s, v, c)) {
    const float g = s;
    for (size_t i = 0; i < n; ++i)
      dst[i] = dry[i] + (wet[i] - dry[i]) * g;
    return;
  }
  float g = s;
  for (size_t i = 0; i < n; ++i) {
    g = synth_dsp_gain_step(g, v, c);
    dst[i] = dry[i] + (wet[i] - dry[i]) * g;
  }
  s = g;
}

// A smoother to step in the lanes of synth_dsp_gain_lanes: its state, target and factor.
struct synth_dsp_gain_lane_t {
  float* state;
  float target;
  float c;
};

constexpr size_t synth_dsp_gain_lane_count = 16;

// Sixteen smoothers over one block side by side, four in the lanes of a vector. Each lane takes
// the very steps of synth_dsp_gain_step, so gains[j][i] is the gain that smoother j's own loop
// gives sample i, to the bit, and each state ends where that loop leaves it. Returns false, with
// only gains[j][0] written (each state, constant over the block), when every smoother is at rest.
// N is a multiple of 4.
template <size_t N>
inline bool synth_dsp_gain_lanes(const synth_dsp_gain_lane_t (&lanes)[synth_dsp_gain_lane_count],
                                 float (&gains)[synth_dsp_gain_lane_count][N]) {
  static_assert(N % 4 == 0);
  constexpr size_t groups = synth_dsp_gain_lane_count / 4;
  alignas(16) float state[synth_dsp_gain_lane_count];
  alignas(16) float target[synth_dsp_gain_lane_count];
  alignas(16) float c[synth_dsp_gain_lane_count];
  for (size_t j = 0; j < synth_dsp_gain_lane_count; ++j) {
    state[j] = *lanes[j].state;
    target[j] = lanes[j].target;
    c[j] = lanes[j].c;
  }
  __m128 s[groups];
  __m128 v[groups];
  __m128 k[groups];
  bool moving[groups];
  bool settled = true;
  for (size_t g = 0; g < groups; ++g) {
    s[g] = _mm_load_ps(state + 4 * g);
    v[g] = _mm_load_ps(target + 4 * g);
    k[g] = _mm_load_ps(c + 4 * g);
    const __m128 next = _mm_add_ps(v[g], _mm_mul_ps(_mm_sub_ps(s[g], v[g]), k[g]));
    moving[g] = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_castps_si128(next), _mm_castps_si128(s[g]))) != 0xFFFF;
    settled = settled && !moving[g];
  }
  if (settled) {
    for (size_t j = 0; j < synth_dsp_gain_lane_count; ++j)
      gains[j][0] = state[j];
    return false;
  }
  // A vector of smoothers all at rest holds its gains: stepping it would give the same bits.
  for (size_t g = 0; g < groups; ++g) {
    if (moving[g])
      continue;
    for (size_t e = 0; e < 4; ++e) {
      for (size_t i = 0; i < N; ++i)
        gains[4 * g + e][i] = state[4 * g + e];
    }
  }
  for (size_t i = 0; i < N; i += 4) {
    for (size_t g = 0; g < groups; ++g) {
      if (!moving[g])
        continue;
      __m128 r[4];
      for (size_t e = 0; e < 4; ++e) {
        s[g] = _mm_add_ps(v[g], _mm_mul_ps(_mm_sub_ps(s[g], v[g]), k[g]));
        r[e] = s[g];
      }
      _MM_TRANSPOSE4_PS(r[0], r[1], r[2], r[3]);
      for (size_t e = 0; e < 4; ++e)
        _mm_storeu_ps(&gains[4 * g + e][i], r[e]);
    }
  }
  for (size_t g = 0; g < groups; ++g)
    _mm_store_ps(state + 4 * g, s[g]);
  for (size_t j = 0; j < synth_dsp_gain_lane_count; ++j)
    *lanes[j].state = state[j];
  return true;
}

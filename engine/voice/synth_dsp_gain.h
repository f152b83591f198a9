#pragma once
// Per-sample one-pole gain smoothers over a block: each sample s = v + (s - v) x c, then the
// sample is scaled by s. Once s has reached the fixed point of that step (the step returns the
// very same bits) every later sample of the block would use the same s, so the block runs with a
// constant gain: no per-sample recurrence, and the loop vectorises. The result is the same to the
// bit as the stepped loop.

#include <bit>
#include <cstddef>
#include <cstdint>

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
  for (size_t i = 0; i < n; ++i) {
    s = synth_dsp_gain_step(s, v, c);
    dst[i] = x[i] * s;
  }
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
  for (size_t i = 0; i < n; ++i) {
    s = synth_dsp_gain_step(s, v, c);
    acc[i] += x[i] * s;
  }
}

// x times a gain s that follows v, in place.
inline void synth_dsp_gain_scale(float* x, size_t n, float& s, float v, float c) {
  if (synth_dsp_gain_settled(s, v, c)) {
    const float g = s;
    for (size_t i = 0; i < n; ++i)
      x[i] *= g;
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    s = synth_dsp_gain_step(s, v, c);
    x[i] *= s;
  }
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
  for (size_t i = 0; i < n; ++i) {
    s = synth_dsp_gain_step(s, v, c);
    left[i] *= s;
    right[i] *= s;
  }
}

// dst = dry + (wet - dry) times a gain s that follows v: a dry/wet balance. dst may be dry.
inline void synth_dsp_gain_mix(float* dst, const float* dry, const float* wet, size_t n, float& s, float v, float c) {
  if (synth_dsp_gain_settled(s, v, c)) {
    const float g = s;
    for (size_t i = 0; i < n; ++i)
      dst[i] = dry[i] + (wet[i] - dry[i]) * g;
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    s = synth_dsp_gain_step(s, v, c);
    dst[i] = dry[i] + (wet[i] - dry[i]) * s;
  }
}

// Two smoothers over one block, s1 following v1 and s2 following v2, handing apply(i, g1, g2) the
// gains of each sample. Both at rest: constant gains. Otherwise both step in one loop, so their
// chains run side by side (stepping one that is at rest leaves it as it is, to the bit).
template <class Apply>
inline void synth_dsp_gain_pair(size_t n, float& s1, float v1, float& s2, float v2, float c, Apply&& apply) {
  if (synth_dsp_gain_settled(s1, v1, c) && synth_dsp_gain_settled(s2, v2, c)) {
    const float g1 = s1;
    const float g2 = s2;
    for (size_t i = 0; i < n; ++i)
      apply(i, g1, g2);
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    s1 = synth_dsp_gain_step(s1, v1, c);
    s2 = synth_dsp_gain_step(s2, v2, c);
    apply(i, s1, s2);
  }
}


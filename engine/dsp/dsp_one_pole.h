#pragma once
// One-pole smoothing s = target + (s - target) c, with the factors 0.001^(1 / (T x rate)) of the
// block-rate controls (1000 blocks a second); the per-sample 100 ms factor is in dsp_math.h.

inline constexpr float dsp_one_pole_5ms_per_block = 0.2510759f;
inline constexpr float dsp_one_pole_50ms_per_block = 0.8709245f;
inline constexpr float dsp_one_pole_100ms_per_block = 0.9332334f;
// T = 1 s, per sample at 48 kHz.
inline constexpr float dsp_one_pole_1s_per_sample = 0.99985605f;

inline void dsp_one_pole_step(float& s, float target, float c) {
  s = target + (s - target) * c;
}

#pragma once
// The small vocabulary of the engine's DSP code.

#include <cstddef>

// x limited to lo..hi; a NaN gives lo. Clamp this way before any float-to-integer conversion or
// table read: std::clamp passes a NaN through. The upper limit is written as x < hi ? x : hi,
// which compiles to one minss.
constexpr float dsp_clamp(float x, float lo, float hi) {
  if (!(x > lo))
    return lo;
  return x < hi ? x : hi;
}

// One-pole smoothing factors e^(-6.91 / (T x rate)), about 0.001^(1 / (T x rate)): the distance
// to the target falls by 60 dB in T. Per sample at 48 kHz, or per block at 1000 blocks a second.
inline constexpr float dsp_one_pole_25ms_per_sample = 0.9942582f;
inline constexpr float dsp_one_pole_100ms_per_sample = 0.99856144f;
inline constexpr float dsp_one_pole_200ms_per_sample = 0.99928045f;
inline constexpr float dsp_one_pole_1s_per_sample = 0.99985605f;
inline constexpr float dsp_one_pole_5ms_per_block = 0.2510759f;
inline constexpr float dsp_one_pole_50ms_per_block = 0.8709245f;
inline constexpr float dsp_one_pole_100ms_per_block = 0.9332334f;
inline constexpr float dsp_one_pole_250ms_per_block = 0.9727385f;

// One step of a one-pole smoother towards `target` with factor c.
inline void dsp_one_pole_step(float& s, float target, float c) {
  s = target + (s - target) * c;
}

// A parameter stepped linearly across a block, from its previous block's value to the new one in
// `count` equal steps: next() returns from + step, from + 2 step, ... The caller keeps the new
// value as the next block's start, so rounding in the steps never accumulates across blocks.
class dsp_parameter_ramp {
public:
  dsp_parameter_ramp(float from, float to, size_t count)
      : value_(from), step_((to - from) / static_cast<float>(count)) {}

  float next() {
    value_ += step_;
    return value_;
  }

  // A step of zero (equal ends, or a difference flushed to zero) gives the first value throughout.
  bool held() const { return step_ == 0.0f; }

private:
  float value_;
  float step_;
};

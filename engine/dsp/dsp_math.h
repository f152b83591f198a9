#pragma once
// The small vocabulary of the engine's DSP code.

// x limited to lo..hi; a NaN gives lo. Clamp this way before any float-to-integer conversion or
// table read: std::clamp passes a NaN through.
constexpr float dsp_clamp(float x, float lo, float hi) {
  if (!(x > lo))
    return lo;
  return x > hi ? hi : x;
}

// One-pole smoothing factors 0.001^(1 / (T x rate)): the distance to the target falls by 60 dB
// in T.
// T = 100 ms, per sample at 48 kHz.
inline constexpr float dsp_one_pole_100ms_per_sample = 0.99856144f;

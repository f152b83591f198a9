#pragma once
// A block scaled by a gain that moves linearly from the previous block's value to this block's:
// sample k of n (from 1) is multiplied by previous + k/n of the difference, so the block ends
// on the new value, which becomes the next block's start.

#include "engine/dsp/dsp_math.h"

#include <cstddef>

inline void dsp_gain_ramp(float* x, size_t n, float& previous, float gain) {
  dsp_parameter_ramp ramp(previous, gain, n);
  for (size_t k = 0; k < n; ++k)
    x[k] *= ramp.next();
  previous = gain;
}

// dst = dst + (src - dst) times a crossfade that ramps the same way.
inline void dsp_crossfade_ramp(float* dst, const float* src, size_t n, float& previous, float amount) {
  dsp_parameter_ramp ramp(previous, amount, n);
  for (size_t k = 0; k < n; ++k)
    dst[k] += (src[k] - dst[k]) * ramp.next();
  previous = amount;
}

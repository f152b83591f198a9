#pragma once
// Flush-to-zero stops a ringing float filter's updates once they fall below the smallest normal
// float, which freezes its states near 1e-37 for ever. Below 2^-32 (under the last bit of 32-bit
// audio) silent input clears them instead: the filter effects clear their states before a block
// when these and the block's input are all at rest.

#include <cmath>
#include <cstddef>

inline bool dsp_filter_at_rest(const float* x, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (std::fabs(x[i]) >= 0x1p-32f)
      return false;
  return true;
}

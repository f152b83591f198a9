#pragma once
// Linear interpolation in a short table of breakpoints.

#include "engine/dsp/dsp_math.h"

#include <cstddef>

// Table t at position x: t[i] + (t[i + 1] - t[i]) (x - i), i = trunc(x). x is limited to
// 0..N - 1 first (NaN reads 0); at the last breakpoint the table ends on its last entry, so no
// entry past the end is read.
template <size_t N>
float dsp_table_lookup(const float (&t)[N], float x) {
  x = dsp_clamp(x, 0.0f, static_cast<float>(N - 1));
  const size_t i = static_cast<size_t>(x);
  if (i + 1 >= N)
    return t[N - 1];
  return t[i] + (t[i + 1] - t[i]) * (x - static_cast<float>(i));
}

#pragma once
// Four-lane helpers for loops that compute four samples at once with the very operations of their
// scalar forms, so that the results stay the same to the bit.

#include <xmmintrin.h>

// a where the mask is set, b elsewhere: a scalar choice made per lane.
inline __m128 dsp_select4(__m128 mask, __m128 a, __m128 b) {
  return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

#pragma once
// Four-lane forms of what the filters compute per sample for their coefficients, for chunks of
// samples whose cutoff and resonance move: each lane takes the very operations of the scalar
// form, so the results are the same to the bit.

#include <xmmintrin.h>

// z (1 + z^2 (0.31755 + 0.2033 z^2)), the filters' approximation of tan(z).
inline __m128 dsp_filter_tan_approx4(__m128 z) {
  const __m128 z2 = _mm_mul_ps(z, z);
  const __m128 inner = _mm_add_ps(_mm_set1_ps(0.31755f), _mm_mul_ps(_mm_set1_ps(0.2033f), z2));
  return _mm_mul_ps(z, _mm_add_ps(_mm_set1_ps(1.0f), _mm_mul_ps(z2, inner)));
}

// a where the mask is set, b elsewhere.
inline __m128 dsp_filter_select4(__m128 mask, __m128 a, __m128 b) {
  return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

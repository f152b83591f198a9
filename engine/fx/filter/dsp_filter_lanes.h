#pragma once
// Four-lane forms of what the filters compute per sample for their coefficients, for chunks of
// samples whose cutoff and resonance move: each lane takes the very operations of the scalar
// form, so the results are the same to the bit.

#include "engine/dsp/dsp_lanes.h"

// z (1 + z^2 (0.31755 + 0.2033 z^2)), the filters' approximation of tan(z).
inline __m128 dsp_filter_tan_approx4(__m128 z) {
  const __m128 z2 = _mm_mul_ps(z, z);
  const __m128 inner = _mm_add_ps(_mm_set1_ps(0.31755f), _mm_mul_ps(_mm_set1_ps(0.2033f), z2));
  return _mm_mul_ps(z, _mm_add_ps(_mm_set1_ps(1.0f), _mm_mul_ps(z2, inner)));
}

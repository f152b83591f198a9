#pragma once
// Fractional reads from a ring buffer of floats.

#include <cstddef>

// Where a read position x (in samples, within one turn of 0..size) falls: entries i and j = i + 1
// (both wrapping) and the fraction between them. x must be finite.
struct dsp_ring_tap {
  size_t i;
  size_t j;
  float fraction;
};

inline dsp_ring_tap dsp_ring_tap_at(float x, size_t size) {
  const float turn = static_cast<float>(size);
  if (x < 0.0f)
    x += turn;
  else if (x > turn)
    x -= turn;
  size_t i = static_cast<size_t>(x);
  const float fraction = x - static_cast<float>(i);
  if (i >= size)
    i -= size;
  return {i, i + 1 < size ? i + 1 : 0, fraction};
}

// ring[i] + (ring[j] - ring[i]) x fraction.
inline float dsp_ring_read(const float* ring, const dsp_ring_tap& t) {
  return ring[t.i] + (ring[t.j] - ring[t.i]) * t.fraction;
}

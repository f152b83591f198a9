#pragma once
// The period of a pitch and the fractional delay-line read of the Tressel waveguide models.

#include "engine/osc/tressel/dsp_braids_shape.h"

#include <cstdint>

// Period in samples (16.16) of a 16-bit pitch in 1/128 semitone from the comb delay table (one
// octave of periods times 2^27), shifted by the octaves below it.
inline int32_t dsp_braids_period(int32_t p) {
  if (p >= 16384)
    return static_cast<int32_t>(dsp_braids_comb_delays[0] >> 12);
  int32_t j = p - 14848, shift = 11;
  if (p <= 14848) {
    const int32_t octaves = (14848 - p + 1535) / 1536;
    j = p + 1536 * octaves - 14848;
    shift = 11 - octaves;
  }
  const int64_t a = dsp_braids_comb_delays[j >> 4], b = dsp_braids_comb_delays[(j >> 4) + 1];
  return static_cast<int32_t>((a + (((j & 15) * (b - a)) >> 4)) >> (shift > 0 ? shift : 0));
}

// A line read `delay` (16.16 samples) behind position w: the two samples around it weighted by the
// fraction, the sum of the products (not yet shifted down).
template <class T> int64_t dsp_braids_delay_read(const T* line, uint32_t mask, uint32_t w, int32_t delay) {
  const uint32_t whole = static_cast<uint32_t>(delay) >> 16, fraction = static_cast<uint32_t>(delay) & 0xFFFF;
  return static_cast<int64_t>(line[(w - whole - 1) & mask]) * fraction +
         static_cast<int64_t>(line[(w - whole) & mask]) * (fraction ^ 0xFFFF);
}

#pragma once
// Bit depth and sample-rate reduction with fractional settings: the word length crossfades
// between n and n + 1 bits, and the rate between two sample-and-holds of neighbouring periods.

#include <cstddef>
#include <cstdint>

class dsp_bitcrusher {
public:
  // depth 0..1: 16 down to 1 bit (1 bit keeps three levels, about -1, 0 and +1); reduction 0..1:
  // hold periods of 1 to 48 samples. In place.
  void process(float* samples, size_t n, float depth, float reduction);

  float held_a = 0.0f;
  float held_b = 0.0f;
  uint64_t countdown_a = 0;
  uint64_t countdown_b = 0;
};

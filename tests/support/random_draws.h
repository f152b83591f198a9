#pragma once
// Draws from the seeded engine generator for randomised tests: the same seed, the same draws.

#include "patch/dsp_random.h"

#include <cstdint>

namespace random_draws {

// 0 .. n - 1, from the generator's top 16 bits.
inline uint32_t random_below(uint32_t n) {
  return (dsp_random() >> 16) % n;
}

// [0, 1).
inline float random_unit() {
  return static_cast<float>(static_cast<double>(dsp_random()) * 0x1p-32);
}

// A parameter byte: mostly plain, one in eight a slot reference, in or past the 32 slots.
inline uint8_t random_param_byte() {
  return random_below(8) == 0 ? static_cast<uint8_t>(0x80 + random_below(48)) : static_cast<uint8_t>(random_below(128));
}

} // namespace random_draws

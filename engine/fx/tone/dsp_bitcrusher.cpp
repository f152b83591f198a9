/*
 * Lowers sample rate and bit depth in place, both in fractional amounts. Two sample-and-hold
 * counters are mixed for the rate, and the result is cut to two neighbouring bit depths that are
 * mixed in turn. Held values and countdowns persist between blocks.
 */
#include "engine/fx/tone/dsp_bitcrusher.h"

#include "engine/dsp/dsp_math.h"

namespace {

constexpr float two_31 = 2147483648.0f;

// The top `bits` bits of a 32-bit word.
uint32_t top_bits(uint32_t bits) {
  // A shift by 32 is undefined for a 32-bit word, so full width is a separate case.
  return bits >= 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> bits);
}

} // namespace

void dsp_bitcrusher::process(float* samples, size_t n, float depth, float reduction) {
  // Depth 0.5 gives 8.5 bits: an equal mix of 8 and 9 bits.
  const float bits = 16.0f - 15.0f * dsp_clamp(depth, 0.0f, 1.0f);
  const uint32_t whole = static_cast<uint32_t>(bits);
  const uint32_t mask = top_bits(whole);
  const uint32_t mask_above = top_bits((whole < 15 ? whole : 15) + 1);
  const float bit_fraction = bits - static_cast<float>(whole);
  // Reduction 0.5 gives 24.5: A holds 24 samples, B holds 25, mixed equally.
  const float rate = 1.0f + 47.0f * dsp_clamp(reduction, 0.0f, 1.0f);
  const uint64_t period = static_cast<uint64_t>(rate);
  const float rate_fraction = rate - static_cast<float>(period);
  const uint64_t period_b = period < 46 ? period : 46; // reload of hold B: one sample longer
  for (size_t k = 0; k < n; ++k) {
    const float x = dsp_clamp(samples[k], -1.0f, 1.0f);
    if (countdown_a == 0) {
      held_a = x;
      countdown_a = period - 1;
    } else {
      --countdown_a;
    }
    if (countdown_b == 0) {
      held_b = x;
      countdown_b = period_b;
    } else {
      --countdown_b;
    }
    const float v = held_a + (held_b - held_a) * rate_fraction;
    // v = 1 maps to 2^32, one past the word: computed in double and held at the top.
    const double w = static_cast<double>(v) * 2147483648.0 + 2147483648.0;
    const uint32_t u = w >= 4294967295.0 ? 0xFFFFFFFFu : w <= 0.0 ? 0u : static_cast<uint32_t>(w);
    uint32_t low;
    // Masking to one bit would give only -1 and 0; this gives -1, 0 and 1, and silence stays at 0.
    if (whole == 1)
      low = u < 0x7FFFFFFFu ? 0u : u > 0x80000000u ? 0xFFFFFFFFu : 0x7FFFFFFFu;
    else
      low = u & mask;
    const uint32_t high = u & mask_above;
    const float lo = static_cast<float>(low) / two_31;
    const float hi = static_cast<float>(high) / two_31;
    samples[k] = dsp_clamp(lo - 1.0f + (hi - lo) * bit_fraction, -1.0f, 1.0f);
  }
}

/*
 * Positions become coefficients once per call and hold for the whole block, while the filter
 * memories carry over between calls, so one instance serves one signal. Each input is read before
 * its output is written, so in and out may be the same buffer.
 */
#include "engine/fx/tone/dsp_phy_simple_eq.h"

#include "engine/dsp/dsp_math.h"

#include <cmath>

void dsp_phy_simple_eq::process(const float* in, float* out, size_t count, float low_pass, float high_pass, float peak,
                                float peak_amount, float peak_width) {
  constexpr float two_pi = 6.28318530718f;
  constexpr float lowest = 2.0833333e-5f; // 1 Hz
  constexpr float highest = 0.14791666f;  // 7100 Hz
  // Squaring gives the low end finer steps: position 0.5 yields 0.0375 cycles per sample, 1800 Hz
  // at 48 kHz.
  low_pass_coefficient = two_pi * dsp_clamp(low_pass * low_pass * 0.13333334f + 0.004166667f, lowest, highest);
  high_pass_coefficient = two_pi * dsp_clamp(high_pass * high_pass * 0.025f + 0.0016666667f, lowest, highest);
  band_frequency = peak * peak * 0.8115781f + 0.010471976f;
  const float w = peak_width;
  band_damping = (1.1f - 0.99f * w) * (23.76f * w + 1.0f) / (0.99f * w * (37.125f * w + 63.68f) + 1.0f);
  band_input_gain = 2.0f * std::sqrt(band_damping);
  for (size_t i = 0; i < count; ++i) {
    const float x = in[i];
    // The order matters: the low state takes the previous band state, and the band state then
    // takes a high-pass computed from the new low state.
    low_state += band_frequency * band_state;
    band_high_pass = band_input_gain * x - (band_damping * band_state + low_state);
    band_state += band_frequency * band_high_pass;
    const float e = x + peak_amount * band_state;
    high_pass_memory += (e - high_pass_memory) * high_pass_coefficient;
    const float e2 = e - high_pass_memory;
    low_pass_memory += (e2 - low_pass_memory) * low_pass_coefficient;
    out[i] = low_pass_memory;
  }
}

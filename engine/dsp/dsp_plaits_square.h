#pragma once
// Band-limited pulse with a variable width: low on [0, width), high on [width, 1), polyBLEP
// corrections at both steps.

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_va.h" // dsp_blep_fraction

#include <cstddef>

class dsp_plaits_square {
public:
  // `frequency` in cycles per sample, `width` 0..1. Frequency and width glide from the previous
  // call's values in `count` equal steps; the width is kept within 2 frequency .. 1 - 2 frequency.
  void process(float* out, size_t count, float frequency, float width);

  float phase = 0.5f;
  float previous_frequency = 0.001f;
  float previous_width = 0.5f;
  float next_sample = 0.0f;
  bool high = true;
};

inline void dsp_plaits_square::process(float* out, size_t count, float frequency, float width) {
  // Lower bound first: at the top notes 2 f exceeds 1 - 2 f and the upper bound wins.
  if (width < 2.0f * frequency)
    width = 2.0f * frequency;
  if (width > 1.0f - 2.0f * frequency)
    width = 1.0f - 2.0f * frequency;

  dsp_parameter_ramp frequency_ramp(previous_frequency, frequency, count);
  dsp_parameter_ramp width_ramp(previous_width, width, count);
  // The state lives in locals across the loop: stores to `out` could otherwise alias it.
  float ph = phase;
  float next = next_sample;
  bool is_high = high;

  for (size_t k = 0; k < count; ++k) {
    const float f = frequency_ramp.next();
    const float w = width_ramp.next();
    ph += f;
    float this_sample = next;
    float corr = 0.0f;

    // The phase crossing the width makes a rising step. A width that moves across the phase can
    // make either step; each correction takes the sign of its step.
    const bool high_now = (ph - w) >= 0.0f;
    if (high_now != is_high) {
      is_high = high_now;
      const float t = dsp_blep_fraction(ph - w, f);
      const float s = high_now ? 1.0f : -1.0f;
      this_sample += s * t * t * 0.5f;
      corr = -s * (1.0f - t) * (1.0f - t) * 0.5f;
    }
    if (ph >= 1.0f) {
      ph -= 1.0f;
      is_high = false;
      const float t = ph / f;
      this_sample -= t * t * 0.5f;
      corr += (1.0f - t) * (1.0f - t) * 0.5f;
    }
    next = corr + (ph < w ? 0.0f : 1.0f);
    out[k] = 2.0f * this_sample - 1.0f;
  }

  phase = ph;
  next_sample = next;
  high = is_high;
  previous_frequency = frequency;
  previous_width = width;
}

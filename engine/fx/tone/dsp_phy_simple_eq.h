#pragma once
// A resonant band added to the input (state-variable band-pass, no tangent correction), then a
// one-pole high-pass and a one-pole low-pass.

#include <cstddef>

class dsp_phy_simple_eq {
public:
  // Positions 0..1: low-pass corner 200 .. 6600 Hz, high-pass corner 80 .. 1280 Hz, band centre
  // 80 .. 6280 Hz, band amount, band width (damping 1.1 at 0 down to about 0.027 at 1).
  void process(const float* in, float* out, size_t count, float low_pass, float high_pass, float peak,
               float peak_amount, float peak_width);

  float high_pass_memory = 0.0f;
  float high_pass_coefficient = 0.0f;
  float low_pass_memory = 0.0f;
  float low_pass_coefficient = 0.0f;
  float band_high_pass = 0.0f;
  float band_state = 0.0f;
  float low_state = 0.0f;
  float band_input_gain = 0.0f;
  float band_damping = 0.0f;
  float band_frequency = 0.0f;
};

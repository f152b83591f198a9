#pragma once
// Rotating speaker: two short lines read around 239 samples back, the read point nudged by the
// rotor position m (-1..1, in samples, unscaled), and the two lines' levels swung in opposite
// directions by 1 - m and 1 + m. The lines are 240 floats each in slot memory.

#include <cstddef>
#include <cstdint>

class dsp_rotary_speaker {
public:
  static constexpr size_t capacity = 240;
  static constexpr size_t buffer_bytes = 2 * capacity * sizeof(float);

  struct line_t {
    float* data;
    uint64_t capacity;
    uint64_t index;

    // Writes x, advances, and reads back at index - m.
    float process(float x, float m);
  };

  void setup(float* buffer);

  // out1 = 0.7 (1 + m) r2 + (1 - m) r1, out2 = 0.7 (1 - m) r1 + (1 + m) r2.
  void process(float in1, float in2, float m, float& out1, float& out2) {
    const float r1 = line1.process(in1, m);
    const float r2 = line2.process(in2, m);
    out1 = 0.7f * (1.0f + m) * r2 + (1.0f - m) * r1;
    out2 = static_cast<float>(0.7 * static_cast<double>(1.0f - m) * r1 + static_cast<double>(1.0f + m) * r2);
  }

  line_t line1 = {nullptr, 0, 0};
  line_t line2 = {nullptr, 0, 0};
};

// The rotor: a sine of 0.5 .. 7 Hz with its rate and depth smoothed per sample over 100 ms.
class dsp_rotary_rotor {
public:
  // Rotor position m for the next sample from the speed byte's value (0..127) and the depth 0..1.
  float step(float speed, float amount);

  float depth = 0.0f;
  float increment = 0.0f; // cycles per sample
  float phase = 0.0f;
};

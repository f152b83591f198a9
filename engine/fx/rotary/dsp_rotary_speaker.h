#pragma once
// Rotating speaker: two short lines read around 239 samples back, the read point nudged by the
// rotor position m (-1..1, in samples, unscaled), and the two lines' levels swung in opposite
// directions by 1 - m and 1 + m. The lines are 240 floats each in slot memory.

#include "engine/dsp/dsp_ring.h"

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
    float process(float x, float m) {
      data[index] = x;
      index = index + 1 < capacity ? index + 1 : 0;
      return dsp_ring_read(data, dsp_ring_tap_at(static_cast<float>(index) - m, capacity));
    }
  };

  void setup(float* buffer);

  // out1 = 0.7 (1 + m) r2 + (1 - m) r1, out2 = 0.7 (1 - m) r1 + (1 + m) r2.
  void process(float in1, float in2, float m, float& out1, float& out2) {
    const float r1 = line1.process(in1, m);
    const float r2 = line2.process(in2, m);
    out1 = first(r1, r2, m);
    out2 = static_cast<float>(0.7 * static_cast<double>(1.0f - m) * r1 + static_cast<double>(1.0f + m) * r2);
  }

  // The same with one input for both lines and out1 alone.
  float process_first(float in, float m) {
    const float r1 = line1.process(in, m);
    const float r2 = line2.process(in, m);
    return first(r1, r2, m);
  }

  line_t line1 = {nullptr, 0, 0};
  line_t line2 = {nullptr, 0, 0};

private:
  static float first(float r1, float r2, float m) { return 0.7f * (1.0f + m) * r2 + (1.0f - m) * r1; }
};

// Rotor rate in cycles per sample of the speed byte's value: 0.5 Hz at 0 rising by 0.0508 Hz a
// step; 127 is exactly 7 Hz.
inline float dsp_rotary_rate(float speed) {
  return speed < 127.0f ? 0.000010416667f + 0.0000010579427f * speed : 0.00014583333f;
}

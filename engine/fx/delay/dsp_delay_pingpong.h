#pragma once
// Stereo delay with cross-coupled feedback: each line feeds the other, so echoes alternate between
// the two outputs. Time, feedback and damping as in dsp_delay; two lines of one second.

#include <cstddef>
#include <cstdint>

class dsp_delay_pingpong {
public:
  static constexpr size_t length = 48000;
  static constexpr size_t buffer_bytes = 2 * length * sizeof(float);

  // Binds and clears both lines (line B follows line A); the first block takes its time and
  // feedback without a glide.
  void setup(float* buffer);

  // Writes the delayed signals only; outputs may be the inputs.
  void process(const float* in_a, const float* in_b, float* out_a, float* out_b, size_t count, float time,
               float feedback, float damping);

  float* line_a = nullptr;
  float* line_b = nullptr;
  float delay = 0.0f;    // smoothed, in samples
  float feedback = 0.0f; // smoothed loop gain
  float damping_a = 0.0f;
  float damping_b = 0.0f;
  uint64_t write_index = 0;
  bool jump = false;
};

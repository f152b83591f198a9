#pragma once
// Mono delay line of up to one second with a gliding delay time, squared feedback and a one-pole
// damping low-pass in the loop. The owner binds 48000 floats of slot memory with `setup`.

#include "engine/dsp/dsp_math.h"

#include <cstddef>
#include <cstdint>

// The controls of one block of a delay, from 0..1 values: the delay in samples (1 ms to 1 s),
// the feedback and its square (the loop gain the smoother settles on), the damping coefficient
// (at most 0.985).
struct dsp_delay_controls {
  dsp_delay_controls(float time, float feedback_amount, float damping_amount)
      : delay(dsp_clamp(time * 48000.0f, 48.000004f, 48000.0f)),
        feedback(dsp_clamp(feedback_amount, 0.0f, 1.0f)),
        loop_gain(feedback * feedback),
        damping(dsp_clamp(damping_amount, 0.0f, 0.985f)) {}

  float delay;
  float feedback;
  float loop_gain;
  float damping;
};

class dsp_delay {
public:
  static constexpr size_t length = 48000;
  static constexpr size_t buffer_bytes = length * sizeof(float);

  // Binds and clears the line; the next block takes its time and feedback without a glide.
  void setup(float* buffer);

  // Writes only the delayed signal to `out` (may be `in`). time, feedback and damping are 0..1:
  // the delay is time x 1 s (at least 1 ms), the loop gain feedback^2, the damping coefficient
  // at most 0.985.
  void process(const float* in, float* out, size_t n, float time, float feedback, float damping);

  float* line = nullptr;
  float delay = 0.0f;    // smoothed, in samples
  float feedback = 0.0f; // smoothed loop gain
  float damping_state = 0.0f;
  uint64_t write_index = 0;
  bool jump = false;      // next block: time and feedback at once (after setup)
  bool jump_time = false; // next block: time at once, feedback keeps gliding
};

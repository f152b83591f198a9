/*
 * Reads a ring behind the write position, damps the sample, outputs it and feeds it back with the
 * input. setup must bind the line before process runs; the smoothed values and the write position
 * then carry over from block to block.
 */
#include "engine/fx/delay/dsp_delay.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_ring.h"

#include <cstring>

void dsp_delay::setup(float* buffer) {
  line = buffer;
  std::memset(line, 0, buffer_bytes);
  delay = 0.0f;
  feedback = 0.0f;
  damping_state = 0.0f;
  write_index = 0;
  jump = true;
}

void dsp_delay::process(const float* in, float* out, size_t n, float time, float feedback_amount, float damping) {
  const dsp_delay_controls target(time, feedback_amount, damping);
  if (jump)
    feedback = target.feedback; // then glides to its square
  if (jump || jump_time)
    delay = target.delay;
  // Both flags act on one block only; afterwards the controls glide again.
  jump = false;
  jump_time = false;
  // The smoothers, the damping and the write position step in locals, which the samples written
  // cannot alias.
  float d = delay;
  float g = feedback;
  float z = damping_state;
  uint64_t w = write_index;
  for (size_t k = 0; k < n; ++k) {
    dsp_one_pole_step(d, target.delay, dsp_one_pole_1s_per_sample);
    dsp_one_pole_step(g, target.loop_gain, dsp_one_pole_100ms_per_sample);
    const float r = dsp_ring_read(line, dsp_ring_tap_at(static_cast<float>(w) - d, length));
    // The filter sits inside the loop, so each further echo is damped again.
    z = r + (z - r) * target.damping;
    line[w] = g * z + in[k];
    w = w + 1 < length ? w + 1 : 0;
    // Written after in[k] has been used, which is what lets out be the same buffer as in.
    out[k] = z;
  }
  delay = d;
  feedback = g;
  damping_state = z;
  write_index = w;
}

/*
 * Runs two delay lines that feed each other. Both share one write position, one smoothed delay and
 * one smoothed loop gain, while each has its own damping state. setup must bind the memory before
 * process runs, and the state then carries over between blocks.
 */
#include "engine/fx/delay/dsp_delay_pingpong.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_ring.h"
#include "engine/fx/delay/dsp_delay.h"

#include <cstring>

void dsp_delay_pingpong::setup(float* buffer) {
  line_a = buffer;
  // One buffer holds both lines, so it must have room for 2 x 48000 floats.
  line_b = buffer + length;
  std::memset(buffer, 0, buffer_bytes);
  delay = 0.0f;
  feedback = 0.0f;
  damping_a = 0.0f;
  damping_b = 0.0f;
  write_index = 0;
  jump = true;
}

void dsp_delay_pingpong::process(const float* in_a, const float* in_b, float* out_a, float* out_b, size_t count,
                                 float time, float feedback_amount, float damping) {
  const dsp_delay_controls target(time, feedback_amount, damping);
  const float c = target.damping;
  if (jump) {
    jump = false;
    delay = target.delay;
    feedback = target.feedback;
  }
  // The smoothers, the damping and the write position step in locals, which the samples written
  // cannot alias.
  float g = feedback;
  float d = delay;
  float za = damping_a;
  float zb = damping_b;
  uint64_t w = write_index;
  for (size_t k = 0; k < count; ++k) {
    dsp_one_pole_step(g, target.loop_gain, dsp_one_pole_100ms_per_sample);
    dsp_one_pole_step(d, target.delay, dsp_one_pole_1s_per_sample);
    // One tap serves both lines, which keeps the two sides in step while the delay glides.
    const dsp_ring_tap tap = dsp_ring_tap_at(static_cast<float>(w) - d, length);
    const float ra = dsp_ring_read(line_a, tap);
    const float rb = dsp_ring_read(line_b, tap);
    za = ra + (za - ra) * c;
    zb = rb + (zb - rb) * c;
    // Both inputs are copied before either output is written, so an output may share a buffer with
    // either input.
    const float a = in_a[k], b = in_b[k];
    // The crossing: a click on A is heard on A after one delay, then on B after two, scaled by g.
    line_a[w] = zb * g + a;
    line_b[w] = g * za + b;
    out_a[k] = za;
    out_b[k] = zb;
    w = w + 1 < length ? w + 1 : 0;
  }
  feedback = g;
  delay = d;
  damping_a = za;
  damping_b = zb;
  write_index = w;
}

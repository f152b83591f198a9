#include "engine/fx/delay/dsp_delay_pingpong.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_ring.h"
#include "engine/fx/delay/dsp_delay.h"

#include <cstring>

void dsp_delay_pingpong::setup(float* buffer) {
  line_a = buffer;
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
  for (size_t k = 0; k < count; ++k) {
    dsp_one_pole_step(feedback, target.loop_gain, dsp_one_pole_100ms_per_sample);
    dsp_one_pole_step(delay, target.delay, dsp_one_pole_1s_per_sample);
    const dsp_ring_tap tap = dsp_ring_tap_at(static_cast<float>(write_index) - delay, length);
    const float ra = dsp_ring_read(line_a, tap);
    const float rb = dsp_ring_read(line_b, tap);
    damping_a = ra + (damping_a - ra) * c;
    damping_b = rb + (damping_b - rb) * c;
    const float a = in_a[k], b = in_b[k];
    line_a[write_index] = damping_b * feedback + a;
    line_b[write_index] = feedback * damping_a + b;
    out_a[k] = damping_a;
    out_b[k] = damping_b;
    write_index = write_index + 1 < length ? write_index + 1 : 0;
  }
}

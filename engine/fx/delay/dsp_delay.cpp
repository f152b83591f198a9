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
  jump = false;
  jump_time = false;
  for (size_t k = 0; k < n; ++k) {
    dsp_one_pole_step(delay, target.delay, dsp_one_pole_1s_per_sample);
    dsp_one_pole_step(feedback, target.loop_gain, dsp_one_pole_100ms_per_sample);
    const float r = dsp_ring_read(line, dsp_ring_tap_at(static_cast<float>(write_index) - delay, length));
    damping_state = r + (damping_state - r) * target.damping;
    line[write_index] = feedback * damping_state + in[k];
    write_index = write_index + 1 < length ? write_index + 1 : 0;
    out[k] = damping_state;
  }
}

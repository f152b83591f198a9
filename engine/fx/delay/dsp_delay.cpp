#include "engine/fx/delay/dsp_delay.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_one_pole.h"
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
  constexpr float size = static_cast<float>(length);
  const float target = dsp_clamp(time * size, 48.000004f, size);
  const float fb = dsp_clamp(feedback_amount, 0.0f, 1.0f);
  const float loop_gain = fb * fb;
  const float c = dsp_clamp(damping, 0.0f, 0.985f);
  if (jump) {
    delay = target;
    feedback = fb; // then glides to its square
  }
  if (jump || jump_time)
    delay = target;
  jump = false;
  jump_time = false;
  for (size_t k = 0; k < n; ++k) {
    dsp_one_pole_step(delay, target, dsp_one_pole_1s_per_sample);
    dsp_one_pole_step(feedback, loop_gain, dsp_one_pole_100ms_per_sample);
    const float r = dsp_ring_read(line, dsp_ring_tap_at(static_cast<float>(write_index) - delay, length));
    damping_state = r + (damping_state - r) * c;
    line[write_index] = feedback * damping_state + in[k];
    write_index = write_index + 1 < length ? write_index + 1 : 0;
    out[k] = damping_state;
  }
}

#include "engine/fx/delay/dsp_delay_pingpong.h"

#include "engine/dsp/dsp_math.h"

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
  constexpr float size = static_cast<float>(length);
  const float target = dsp_clamp(time * size, 48.000004f, size);
  const float fb = dsp_clamp(feedback_amount, 0.0f, 1.0f);
  const float loop_gain = fb * fb;
  const float c = dsp_clamp(damping, 0.0f, 0.985f);
  if (jump) {
    jump = false;
    delay = target;
    feedback = fb;
  }
  for (size_t k = 0; k < count; ++k) {
    feedback = loop_gain + (feedback - loop_gain) * 0.99856144f;
    delay = target + (delay - target) * 0.99985605f;
    float x = static_cast<float>(write_index) - delay;
    while (x < 0.0f)
      x += size;
    size_t i = static_cast<size_t>(x);
    const float frac = x - static_cast<float>(i);
    if (i >= length)
      i -= length;
    const size_t j = i + 1 < length ? i + 1 : 0;
    const float ra = line_a[i] + (line_a[j] - line_a[i]) * frac;
    const float rb = line_b[i] + (line_b[j] - line_b[i]) * frac;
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

#include "engine/fx/modulation/dsp_chorus.h"

#include "engine/dsp/dsp_math.h"

#include <cstring>

void dsp_chorus::setup(float* buffer) {
  line = buffer;
  std::memset(line, 0, buffer_bytes);
  delay = 0.0f;
  feedback = 0.0f;
  write_index = 0;
}

void dsp_chorus::process(const float* in, float* out, size_t n, float time, float feedback_amount, float rate,
                         float amount) {
  constexpr float size = static_cast<float>(length);
  lfo.rate = 0.7f * rate;
  const float l = lfo.process(false, nullptr, nullptr);
  const float target = dsp_clamp((amount * 0.0065f * l + time * 0.0265f) * 48000.0f, 48.000004f, size);
  const float f = feedback_amount * 0.96f;
  const float loop_gain = f * f;
  for (size_t k = 0; k < n; ++k) {
    delay = target + (delay - target) * 0.99856144f;
    feedback = loop_gain + (feedback - loop_gain) * 0.99856144f;
    float x = static_cast<float>(write_index) - delay;
    while (x < 0.0f)
      x += size;
    size_t i = static_cast<size_t>(x);
    const float frac = x - static_cast<float>(i);
    if (i >= length)
      i -= length;
    const size_t j = i + 1 < length ? i + 1 : 0;
    const float r = line[i] + frac * (line[j] - line[i]);
    line[write_index] = feedback * r + in[k];
    write_index = write_index + 1 < length ? write_index + 1 : 0;
    out[k] = r;
  }
}

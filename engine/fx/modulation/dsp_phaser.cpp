#include "engine/fx/modulation/dsp_phaser.h"

void dsp_phaser::process(const float* in, float* out, size_t n, float rate, float feedback_amount) {
  lfo.rate = 0.7f * rate;
  const float l = lfo.process(false, nullptr, nullptr);
  const float target = 0.02416667f * l + 0.0425f;
  const float f = feedback_amount * 0.995f;
  const float loop_gain = f * f;
  for (size_t k = 0; k < n; ++k) {
    position = target + (position - target) * 0.99985605f;
    feedback = loop_gain + (feedback - loop_gain) * 0.99856144f;
    const float a = (1.0f - position) / (1.0f + position);
    float x = feedback * last + in[k];
    for (float& z : state) {
      const float y = z - a * x;
      z = x + a * y;
      x = y;
    }
    last = x;
    out[k] = x;
  }
}

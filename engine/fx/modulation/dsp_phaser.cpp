#include "engine/fx/modulation/dsp_phaser.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_math.h"

void dsp_phaser::process(const float* in, float* out, size_t n, float rate, float feedback_amount) {
  lfo.rate = 0.7f * rate;
  const float l = lfo.process(false, nullptr, nullptr);
  const float target = 0.02416667f * l + 0.0425f;
  const float f = feedback_amount * 0.995f;
  const float loop_gain = f * f;
  for (size_t k = 0; k < n; ++k) {
    dsp_one_pole_step(position, target, dsp_one_pole_1s_per_sample);
    dsp_one_pole_step(feedback, loop_gain, dsp_one_pole_100ms_per_sample);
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

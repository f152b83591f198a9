/*
 * Sends the input plus fed-back output through a chain of first-order all-pass stages whose shared
 * coefficient follows a slow LFO. States and smoothers carry over between calls.
 */
#include "engine/fx/modulation/dsp_phaser.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_math.h"

void dsp_phaser::process(const float* in, float* out, size_t n, float rate, float feedback_amount) {
  lfo.rate = 0.7f * rate;
  const float l = lfo.process(false, nullptr, nullptr);
  const float target = 0.02416667f * l + 0.0425f;
  const float f = feedback_amount * 0.995f;
  const float loop_gain = f * f;
  // The whole state steps in locals, which the samples written cannot alias.
  float p = position;
  float g = feedback;
  float z[stages];
  for (size_t s = 0; s < stages; ++s)
    z[s] = state[s];
  float x = last;
  for (size_t k = 0; k < n; ++k) {
    dsp_one_pole_step(p, target, dsp_one_pole_1s_per_sample);
    dsp_one_pole_step(g, loop_gain, dsp_one_pole_100ms_per_sample);
    // A position of 0.0425, the sweep's centre, gives a of about 0.918.
    const float a = (1.0f - p) / (1.0f + p);
    // x still holds the last stage's output from the previous sample; g stays near 0.99 at most,
    // which keeps the loop below unity.
    x = g * x + in[k];
    for (float& s : z) {
      const float y = s - a * x;
      s = x + a * y;
      x = y;
    }
    out[k] = x;
  }
  position = p;
  feedback = g;
  for (size_t s = 0; s < stages; ++s)
    state[s] = z[s];
  last = x;
}

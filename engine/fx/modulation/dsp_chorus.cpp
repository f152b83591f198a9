/*
 * Runs a feedback delay over a circular line owned by the caller. The LFO and time set one delay
 * target per call, and the delay and loop gain glide toward their targets per sample. setup must
 * come first, as it supplies the line.
 */
#include "engine/fx/modulation/dsp_chorus.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_ring.h"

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
  // time = 0.5 with the LFO at 0 gives 636 samples. At time = 1 the delay is already the whole
  // line, so upward swings are cut off.
  const float target = dsp_clamp((amount * 0.0065f * l + time * 0.0265f) * 48000.0f, 48.000004f, size);
  const float f = feedback_amount * 0.96f;
  const float loop_gain = f * f;
  // The smoothers and the write position step in locals, which the samples written cannot alias.
  float d = delay;
  float g = feedback;
  uint64_t w = write_index;
  for (size_t k = 0; k < n; ++k) {
    dsp_one_pole_step(d, target, dsp_one_pole_100ms_per_sample);
    dsp_one_pole_step(g, loop_gain, dsp_one_pole_100ms_per_sample);
    // Reading before writing leaves line[w] one full turn old, which the longest delay needs.
    const float r = dsp_ring_read(line, dsp_ring_tap_at(static_cast<float>(w) - d, length));
    line[w] = g * r + in[k];
    w = w + 1 < length ? w + 1 : 0;
    out[k] = r;
  }
  delay = d;
  feedback = g;
  write_index = w;
}

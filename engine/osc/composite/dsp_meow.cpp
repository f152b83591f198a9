/*
 * Runs three saws per sample from one smoothed increment: the modulator's value sets the carrier's
 * frequency, so it must be computed first, and the plain saw is the dry side of the crossfade.
 */
#include "engine/osc/composite/dsp_meow.h"

#include "engine/dsp/dsp_math.h"

#include <cmath>

namespace {

constexpr float increment_smoothing = 0.9305503f;
constexpr float control_smoothing = 0.99712497f;
constexpr float base_ratio = 3.0f;

} // namespace

float dsp_meow::saw::next(float increment) {
  phase += increment;
  float value = next_sample;
  if (phase >= 1.0f) {
    // The carrier's increment passes 1 near the top note: one subtraction would leave the phase
    // above 1 and the step residual unbounded.
    phase -= std::floor(phase);
    // The phase is now below 1 and the increment large enough to have wrapped it, so t stays
    // within 0..1.
    const float t = phase / increment;
    value -= 0.5f * t * t;
    next_sample = phase + 0.5f * (1.0f - t) * (1.0f - t);
  } else {
    next_sample = phase;
  }
  return value;
}

void dsp_meow::process(float* out, size_t count, float increment, float modulation, float feedback,
                       float crossfade) {
  for (size_t i = 0; i < count; ++i) {
    dsp_one_pole_step(increment_, increment, increment_smoothing);
    dsp_one_pole_step(ratio_, modulation + base_ratio, control_smoothing);
    dsp_one_pole_step(feedback_, feedback, control_smoothing);
    dsp_one_pole_step(crossfade_, crossfade, control_smoothing);
    const float f = increment_;
    const float m = modulator_.next(f);
    // With the ratio at 3, no feedback gives a steady 4 f, and full feedback sweeps the carrier
    // from f to 7 f over the modulator's cycle.
    const float c = carrier_.next(f * (1.0f + ratio_ * (1.0f + feedback_ * (2.0f * m - 1.0f))));
    const float p = plain_.next(f);
    // Crossfade 0 leaves p - 0.5 and crossfade 1 leaves c - 0.5, so the output spans about -0.5 to
    // 0.5.
    out[i] = 0.5f * ((2.0f * p - 1.0f) + crossfade_ * (2.0f * c - 2.0f * p));
  }
}

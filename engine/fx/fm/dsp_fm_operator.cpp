/*
 * Turns a block of input into the output of a phase-modulated oscillator. Per call, the smoothed
 * damping and the pitch give targets for the increment and the index factor, which are ramped over
 * the samples. Per sample, the input blended with the last output bends the increment, and the
 * clipped result is stored for the next sample's blend.
 */
#include "engine/fx/fm/dsp_fm_operator.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/dsp/dsp_soft_clip.h"

float dsp_fm_operator::damping_amount(float e, float pitch) {
  const float f = dsp_clamp(pitch * 0.007874016f, 0.0f, 1.0f);
  // Both branches meet at e = 0.5: with f = 0.5 this one tends to 0.5, and the linear curve read
  // at x = 31.5 also gives 0.5.
  if (e < 0.5f)
    return 2.0f * e * f;
  const float x = 63.0f * f;
  // At f = 1 the index is 63 and t is 0, so the read of i + 1 needs the table's extra last entry.
  const size_t i = static_cast<size_t>(x);
  const float t = x - static_cast<float>(i);
  const float* lin = dsp_fm_operator_damping_linear;
  const float* conv = dsp_fm_operator_damping_convex;
  const float l = lin[i] + (lin[i + 1] - lin[i]) * t;
  const float c = conv[i] + (conv[i + 1] - conv[i]) * t;
  return l + (c - l) * (2.0f * e - 1.0f);
}

void dsp_fm_operator::process(const float* in, float* out, size_t count, float pitch, float waveform_target,
                              float index_target, float selfmod_amount, float damping_target, bool through_zero) {
  dsp_one_pole_step(damping, damping_target, dsp_one_pole_100ms_per_block);
  const float g = damping_amount(damping, pitch);
  const float increment_target = dsp_osc_pitch_increment(pitch);
  const float factor_target = 1.0f - g;
  dsp_parameter_ramp increment_ramp(previous_increment, increment_target, count);
  dsp_parameter_ramp factor_ramp(previous_index_factor, factor_target, count);
  previous_increment = increment_target;
  previous_index_factor = factor_target;

  const float selfmod_target = 0.5f * selfmod_amount;
  const float lowest = through_zero ? -0.999f : 0.001f;
  constexpr float c = dsp_one_pole_100ms_per_sample;
  constexpr float c_selfmod = 0.99712497f; // 50 ms
  for (size_t n = 0; n < count; ++n) {
    waveform = waveform_target + (waveform - waveform_target) * c;
    index = index_target + (index - index_target) * c;
    selfmod = selfmod_target + (selfmod - selfmod_target) * c_selfmod;
    const float x = in[n];
    // An amount of 1 settles at selfmod = 0.5, where m is the mean of input and last output.
    const float m = x + (last_output - x) * selfmod;
    const float increment = increment_ramp.next();
    const float factor = factor_ramp.next();
    // With factor 1, index 2, m = -1 and increment 0.01 the result is -0.01, so the phase runs
    // backward; without through_zero it is held at 0.001.
    const float u = dsp_clamp((factor * index * m + 1.0f) * increment, lowest, 0.999f);
    // A waveform of 0.6 gives w = 2.4, which is shape 2 with a fraction of 0.4.
    const float w = 4.0f * waveform;
    const int32_t shape = static_cast<int32_t>(w);
    const float y = va.process<true>(u, dsp_va_waveform_t{shape, w - static_cast<float>(shape)});
    last_output = dsp_soft_clip_limited(y);
    out[n] = last_output;
  }
}

/*
 * Renders one block per call for the four plain waveforms. Each turns the pitch into a target
 * increment, glides to it from the previous block's, advances a phase per sample and keeps phase
 * and increment for the next call; the square leaves that to its core. The saw and the pulse
 * output the value prepared one sample earlier, so a step can still correct the sample before it,
 * and their output lags the phase by one sample.
 */
#include "engine/osc/basic/synth_dsp_osc_basic.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_plaits_slope.h"
#include "engine/dsp/dsp_va.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "patch/metapatch_modules.h"

namespace {

float block_increment(const synth_dsp_osc_process_param_t& param) {
  return dsp_osc_pitch_increment(synth_dsp_osc_pitch(param));
}

} // namespace

static_assert(synth_dsp_osc_fits<synth_dsp_osc_sine>);
static_assert(synth_dsp_osc_fits<synth_dsp_osc_triangle>);
static_assert(synth_dsp_osc_fits<synth_dsp_osc_square>);
static_assert(synth_dsp_osc_fits<synth_dsp_osc_sawtooth>);

void dsp_plaits_square::process(float* out, size_t count, float frequency, float width) {
  // Lower bound first: at the top notes 2 f exceeds 1 - 2 f and the upper bound wins.
  if (width < 2.0f * frequency)
    width = 2.0f * frequency;
  if (width > 1.0f - 2.0f * frequency)
    width = 1.0f - 2.0f * frequency;

  // Both glides start from the values the last call ended on. The width is stored after limiting,
  // so the next glide starts from a width that was really played.
  dsp_parameter_ramp frequency_ramp(previous_frequency, frequency, count);
  dsp_parameter_ramp width_ramp(previous_width, width, count);
  // The state lives in locals across the loop: stores to `out` could otherwise alias it.
  float ph = phase;
  float next = next_sample;
  bool is_high = high;

  for (size_t k = 0; k < count; ++k) {
    const float f = frequency_ramp.next();
    const float w = width_ramp.next();
    ph += f;
    float this_sample = next;
    float corr = 0.0f;

    // The phase crossing the width makes a rising step. A width that moves across the phase can
    // make either step; each correction takes the sign of its step.
    const bool high_now = (ph - w) >= 0.0f;
    if (high_now != is_high) {
      is_high = high_now;
      // t is the part of a sample that has passed since the crossing. A rise lifts the sample
      // before it by t^2 / 2 and lowers the one after it by (1 - t)^2 / 2; a fall does the
      // reverse.
      const float t = dsp_blep_fraction(ph - w, f);
      const float s = high_now ? 1.0f : -1.0f;
      this_sample += s * t * t * 0.5f;
      corr = -s * (1.0f - t) * (1.0f - t) * 0.5f;
    }
    // The wrap comes after the width test: a phase restarted first would lie below the width and
    // hide a rise in the same sample. Both steps can then fall in one sample, so corr accumulates
    // here. With f = 0.1 and a phase going from 0.95 to 1.05, t is 0.5: the outputs around the
    // fall become 0.75 and -0.75 instead of 1 and -1.
    if (ph >= 1.0f) {
      ph -= 1.0f;
      is_high = false;
      const float t = ph / f;
      this_sample -= t * t * 0.5f;
      corr += (1.0f - t) * (1.0f - t) * 0.5f;
    }
    next = corr + (ph < w ? 0.0f : 1.0f);
    out[k] = 2.0f * this_sample - 1.0f;
  }

  phase = ph;
  next_sample = next;
  high = is_high;
  previous_frequency = frequency;
  previous_width = width;
}

void synth_dsp_osc_sine::process(synth_dsp_osc_process_param_t& param) {
  const float target = block_increment(param);
  dsp_parameter_ramp ramp(increment, target, synth_dsp_block_size);
  float ph = phase;
  float* const out = param.out;
  for (size_t k = 0; k < synth_dsp_block_size; ++k) {
    const float inc = ramp.next();
    ph += inc;
    if (ph > 1.0f) // a phase of exactly 1.0 stays; the sine table reads entry 1024 there
      ph -= 1.0f;
    out[k] = dsp_osc_sine(ph);
  }
  phase = ph;
  increment = target;
}

void synth_dsp_osc_triangle::process(synth_dsp_osc_process_param_t& param) {
  const float target = block_increment(param);
  dsp_parameter_ramp ramp(increment, target, synth_dsp_block_size);
  float ph = phase;
  float next = next_sample;
  bool up = rising;
  float* const out = param.out;
  for (size_t k = 0; k < synth_dsp_block_size; ++k) {
    // With the corner at half the cycle, both flanks have the slope 1 / 0.5 = 2. The phase,
    // pending sample and direction carry over from one sample to the next.
    out[k] = dsp_plaits_slope_process<false>(ph, next, up, ramp.next(), 0.5f, 2.0f, 2.0f);
  }
  phase = ph;
  next_sample = next;
  rising = up;
  increment = target;
}

void synth_dsp_osc_square::process(synth_dsp_osc_process_param_t& param) {
  const float x = synth_dsp_unipolar_byte(param.record[metapatch_osc_square_param::pulse_width], param.slots);
  // One smoothing step per block, starting from 0. The core limits the result against the
  // frequency and glides to it, so the steps between blocks are not heard as jumps in width.
  width = x + dsp_one_pole_50ms_per_block * (width - x);
  core.process(param.out, synth_dsp_block_size, block_increment(param), width);
}

void synth_dsp_osc_sawtooth::process(synth_dsp_osc_process_param_t& param) {
  const float target = block_increment(param);
  dsp_parameter_ramp ramp(increment, target, synth_dsp_block_size);
  float ph = phase;
  float next = next_sample;
  float* const out = param.out;
  for (size_t k = 0; k < synth_dsp_block_size; ++k) {
    const float inc = ramp.next();
    float this_sample = next;
    ph += inc;
    if (ph >= 1.0f) {
      ph -= 1.0f;
      // With inc = 0.1 and a phase going from 0.96 to 1.06, t is 0.6: the pending 0.96 drops by
      // 0.18 to 0.78, and the next sample is 0.06 + 0.08 = 0.14.
      const float t = ph / inc;
      this_sample -= t * t * 0.5f;
      next = ph + (1.0f - t) * (1.0f - t) * 0.5f;
    } else {
      next = ph;
    }
    out[k] = 2.0f * this_sample - 1.0f;
  }
  phase = ph;
  next_sample = next;
  increment = target;
}

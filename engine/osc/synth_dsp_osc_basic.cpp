/*
 * Renders the plain waveforms one block at a time. Each model turns the slot's pitch into a target
 * increment and glides to it linearly over the block, starting from the increment the last block
 * ended on. The square and sawtooth build a 0..1 wave and spread each jump over two samples, so
 * their output runs one sample late.
 */
#include "engine/osc/synth_dsp_osc_basic.h"

#include "engine/osc/dsp_plaits_slope.h"
#include "engine/osc/dsp_va.h"
#include "engine/osc/synth_dsp_osc_factory.h"

namespace {

// Per-block one-pole of the continuous parameters: about 50 ms to -60 dB at 1 ms per block.
constexpr float parameter_smoothing = 0.8709245f;

float block_increment(const synth_dsp_osc_process_param_t& param) {
  return dsp_osc_pitch_increment(synth_dsp_osc_pitch(param));
}

} // namespace

static_assert(synth_dsp_osc_fits<synth_dsp_osc_sine>);
static_assert(synth_dsp_osc_fits<synth_dsp_osc_triangle>);
static_assert(synth_dsp_osc_fits<synth_dsp_osc_square>);
static_assert(synth_dsp_osc_fits<synth_dsp_osc_sawtooth>);

// Pulse wave that is 0 below the width and 1 above it, with frequency and width ramped per sample.
void dsp_plaits_square::process(float* out, size_t count, float frequency, float width) {
  // Lower bound first: at the top notes 2 f exceeds 1 - 2 f and the upper bound wins.
  if (width < 2.0f * frequency)
    width = 2.0f * frequency;
  if (width > 1.0f - 2.0f * frequency)
    width = 1.0f - 2.0f * frequency;

  const float n = static_cast<float>(count);
  const float frequency_step = (frequency - previous_frequency) / n;
  const float width_step = (width - previous_width) / n;
  float f = previous_frequency;
  float w = previous_width;

  for (size_t k = 0; k < count; ++k) {
    f += frequency_step;
    w += width_step;
    phase += f;
    // The sample sent out was prepared one step earlier, so an edge found now can still correct
    // the value before it.
    float this_sample = next_sample;
    float corr = 0.0f;

    // The phase crossing the width makes a rising step. A width that moves across the phase can
    // make either step; each correction takes the sign of its step.
    const bool high_now = (phase - w) >= 0.0f;
    if (high_now != high) {
      high = high_now;
      const float t = dsp_blep_fraction(phase - w, f);
      const float s = high_now ? 1.0f : -1.0f;
      this_sample += s * t * t * 0.5f;
      corr = -s * (1.0f - t) * (1.0f - t) * 0.5f;
    }
    if (phase >= 1.0f) {
      phase -= 1.0f;
      high = false;
      // t is the part of a sample that has passed since the wrap. With f = 0.01 and phase =
      // 0.0025, t is 0.25: this sample drops by 0.03125 and the next gains 0.28125.
      const float t = phase / f;
      this_sample -= t * t * 0.5f;
      corr += (1.0f - t) * (1.0f - t) * 0.5f;
    }
    next_sample = corr + (phase < w ? 0.0f : 1.0f);
    out[k] = 2.0f * this_sample - 1.0f;
  }

  // Storing the exact targets keeps rounding in the ramps from building up across blocks.
  previous_frequency = frequency;
  previous_width = width;
}

void synth_dsp_osc_sine::process(synth_dsp_osc_process_param_t& param) {
  const float target = block_increment(param);
  const float step = (target - increment) / static_cast<float>(synth_dsp_block_size);
  float inc = increment;
  for (size_t k = 0; k < synth_dsp_block_size; ++k) {
    inc += step;
    phase += inc;
    if (phase > 1.0f) // a phase of exactly 1.0 stays; the sine table reads entry 1024 there
      phase -= 1.0f;
    param.out[k] = dsp_osc_sine(phase);
  }
  increment = target;
}

void synth_dsp_osc_triangle::process(synth_dsp_osc_process_param_t& param) {
  const float target = block_increment(param);
  const float step = (target - increment) / static_cast<float>(synth_dsp_block_size);
  float inc = increment;
  for (size_t k = 0; k < synth_dsp_block_size; ++k) {
    inc += step;
    param.out[k] = dsp_plaits_slope_process<false>(phase, next_sample, rising, inc, 0.5f, 2.0f, 2.0f);
  }
  increment = target;
}

void synth_dsp_osc_square::process(synth_dsp_osc_process_param_t& param) {
  const float x = synth_dsp_unipolar_byte(param.record[4], param.slots);
  // Each block covers about 13% of the remaining distance: a jump from 0 to 1 gives 0.129, then
  // 0.242. The core limits its own copy, so this state stays unlimited.
  width = x + parameter_smoothing * (width - x);
  core.process(param.out, synth_dsp_block_size, block_increment(param), width);
}

void synth_dsp_osc_sawtooth::process(synth_dsp_osc_process_param_t& param) {
  const float target = block_increment(param);
  const float step = (target - increment) / static_cast<float>(synth_dsp_block_size);
  float inc = increment;
  for (size_t k = 0; k < synth_dsp_block_size; ++k) {
    inc += step;
    float this_sample = next_sample;
    phase += inc;
    if (phase >= 1.0f) {
      phase -= 1.0f;
      const float t = phase / inc;
      this_sample -= t * t * 0.5f;
      // The wrapped phase plus the second half of the step correction; it is sent out on the next
      // pass.
      next_sample = phase + (1.0f - t) * (1.0f - t) * 0.5f;
    } else {
      next_sample = phase;
    }
    param.out[k] = 2.0f * this_sample - 1.0f;
  }
  increment = target;
}

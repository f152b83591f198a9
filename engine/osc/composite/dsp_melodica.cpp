/*
 * Renders a reed tone in two layers. Once per block, the trigger and level histories decide
 * whether the pitch is frozen and the breath closed; then a per-sample step smooths all controls
 * and shapes one sine. At twice the rate the same step runs with its own coefficients and a halved
 * increment, so times and pitch stay the same.
 */
#include "engine/osc/composite/dsp_melodica.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_sine_tables.h"

#include <limits>

namespace {

constexpr uint32_t trigger_blocks = 20;   // the pitch stays frozen this long after a trigger
constexpr uint32_t attack_blocks = 4;     // a new note takes its pitch without a glide
constexpr uint32_t articulate_blocks = 100; // a trigger later than this also closes the breath

// Per-sample factors at 1x and their square roots at 2x: the same times in seconds.
constexpr float c_level_1x = 0.99712497f, c_tone_1x = dsp_one_pole_100ms_per_sample, c_pitch_1x = 0.9857073f;
constexpr float c_level_2x = dsp_one_pole_100ms_per_sample, c_tone_2x = dsp_one_pole_200ms_per_sample,
                c_pitch_2x = 0.99282795f;

void count_up(uint32_t& n) {
  // Stopping at the maximum matters: a count that wrapped to 0 would look like a fresh trigger or
  // a new note.
  if (n < std::numeric_limits<uint32_t>::max())
    ++n;
}

} // namespace

float dsp_melodica::process_(float increment, float amplitude, float timbre, float color, const smoothing& c) {
  dsp_one_pole_step(level1, amplitude, c.level);
  dsp_one_pole_step(level2, level1, c.level);
  const float h = level2;
  dsp_one_pole_step(timbre_smoother, timbre, c.tone);
  dsp_one_pole_step(increment_smoother, increment, c.pitch);
  phase += increment_smoother;
  if (phase > 1.0f)
    phase -= 1.0f;
  const float m = dsp_osc_sine(phase);
  // At full breath, timbre 0 gives 1.5 m - 1, which swings from -2.5 to 0.5; timbre 1 gives 12.3 m
  // - 1, which spends most of the cycle beyond the limits.
  const float u = (5.4f * timbre_smoother + 0.75f * h) * 2.0f * m - 1.0f;
  // The cubic reaches 1/3 with zero slope at u = 1, so it joins the constant part without a
  // corner.
  const float r = u <= -1.0f ? -1.0f / 3.0f : u >= 1.0f ? 1.0f / 3.0f : (u - u * u * u / 3.0f) * 0.5f;
  const float v = 2.0f * m + 1.0f;
  const float q = v <= -1.0f ? -1.0f / 15.0f : v >= 1.0f ? 1.0f / 15.0f : (v - v * v * v / 3.0f) * 0.1f;
  dsp_one_pole_step(color_smoother, color, c.tone);
  return 1.5f * h * (0.4f - h / 3.0f + r + q - m * color_smoother);
}

void dsp_melodica::process(float* out, size_t count, float increment, float level, float timbre, float color,
                           bool trigger, bool oversampling) {
  if (oversampling)
    increment *= 0.5f;
  bool near_trigger;
  if (trigger) {
    blocks_since_trigger = 0;
    near_trigger = true;
  } else {
    count_up(blocks_since_trigger);
    near_trigger = blocks_since_trigger < trigger_blocks;
  }
  if (level == 0.0f) {
    gate_smoother = 0.0f;
    sounding_blocks = 0;
    increment_smoother = increment;
  } else {
    count_up(sounding_blocks);
    // This must precede the freeze below, so that a trigger at the start of a note holds the new
    // pitch, not the old one.
    if (sounding_blocks <= attack_blocks)
      increment_smoother = increment;
  }
  float target = increment;
  float gate_target = 1.0f;
  if (near_trigger) {
    target = increment_smoother;
    // Tested on each block of the freeze: a trigger at sounding block 90 leaves the breath open
    // through block 100, then closes it for blocks 101 to 109.
    if (sounding_blocks > articulate_blocks)
      gate_target = 0.0f;
  }
  dsp_one_pole_step(gate_smoother, gate_target, dsp_one_pole_50ms_per_block);
  const float amplitude = (gate_smoother * level) * (gate_smoother * level);

  if (!oversampling) {
    const smoothing c = {c_level_1x, c_tone_1x, c_pitch_1x};
    for (size_t i = 0; i < count; ++i)
      out[i] = process_(target, amplitude, timbre, color, c);
    return;
  }
  const smoothing c = {c_level_2x, c_tone_2x, c_pitch_2x};
  down.process(out, [&](float* high, size_t n) {
    for (size_t i = 0; i < n; ++i)
      high[i] = process_(target, amplitude, timbre, color, c);
  });
}

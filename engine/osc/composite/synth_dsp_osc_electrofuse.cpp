#include "engine/osc/composite/synth_dsp_osc_electrofuse.h"

#include "engine/dsp/dsp_fast_math.h"
#include "engine/dsp/dsp_gain_ramp.h"
#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/dsp/dsp_sine_tables.h"
#include "engine/dsp/dsp_soft_clip.h"
#include "engine/osc/composite/dsp_composite_waveshaper.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "patch/metapatch_modules.h"

#include <cmath>

static_assert(synth_dsp_osc_fits<synth_dsp_osc_electrofuse>);

namespace {

constexpr float block_smoothing = dsp_one_pole_100ms_per_block;
constexpr float tone1_ratio = 2.251f;
constexpr float tone2_ratio = 3.007f;

// Pitch in semitones of an increment scaled by `rate` (Hz per cycle per sample), at least 1.
float pitch_of(float increment, float rate) {
  const float p = 12.0f * (dsp_db_from_magnitude(rate * increment) * (1.0f / 6.0206f)) - 36.376316f;
  return p > 1.0f ? p : 1.0f;
}

// x (|x| + 20 r) / (x^2 + 1 + |x| (20 r - 1)): a soft fuzz whose denominator never reaches 0.
float fuzz(float x, float r) {
  const float a = std::fabs(x);
  return x * (a + 20.0f * r) / (x * x + 1.0f + a * (20.0f * r - 1.0f));
}

} // namespace

void synth_dsp_osc_electrofuse::feedback_tone::process(float* out, size_t count, float increment) {
  dsp_parameter_ramp ramp(previous_increment, increment, count);
  for (size_t k = 0; k < count; ++k) {
    // Near the top note the second tone passes a cycle per sample: one subtraction is not enough.
    phase += ramp.next();
    phase -= std::floor(phase);
    out[k] = dsp_osc_sine(phase);
  }
  previous_increment = increment;
}

void synth_dsp_osc_electrofuse::process(synth_dsp_osc_process_param_t& param) {
  namespace b = metapatch_osc_electrofuse_param;
  constexpr size_t n = synth_dsp_block_size;
  const uint8_t* record = param.record;
  const synth_dsp_slot_table_t* slots = param.slots;
  float* const out = param.out;
  float* const scratch = param.scratch[0];

  const float v = dsp_clamp(param.level, 0.0f, 1.0f);
  const float p = synth_dsp_osc_pitch(param);
  const float f = dsp_osc_pitch_increment(p);
  const float timbre = synth_dsp_unipolar_byte(record[b::timbre], slots);
  const float dampen = synth_dsp_unipolar_byte(record[b::dampen], slots);
  const float feedback = synth_dsp_unipolar_byte(record[b::feedback], slots);
  // The feedback pitch may be a modulation reference: decoded before use.
  const float feedback_pitch = synth_dsp_param_value(record[b::feedback_pitch], slots);
  const float low = dsp_clamp(0.125f * p - 8.25f, 0.0f, 1.0f);     // 0 up to pitch 66, 1 from 74
  const float high = dsp_clamp(0.0905f * p - 6.61374f, 0.0f, 1.0f); // 0 up to 73.1, 1 from 84.1
  const float m = dsp_clamp(1.3513514f * feedback - 0.35135135f, 0.0f, 1.0f);

  vibrato.rate = 0.68504f - 0.19686002f * feedback;
  const float o = vibrato.process(false, nullptr, nullptr);
  const float fv = f * (1.0f + o * feedback * 0.016095078f * (1.0f - low));

  chord.offset2 = 7.0f;
  chord.offset3 = 7.0f;
  chord.process(out, n, pitch_of(fv, 48000.0f));
  sine_position = sine_position * block_smoothing + 0.020497352f;
  drive1.process(out, n, dsp_drive_lookup(sine_position));

  comb.process(scratch, n, pitch_of(fv, 48065.54f), 0.661f, 20013);
  dsp_one_pole_step(comb_position, (0.512f - 0.355f * low) * v, block_smoothing);
  drive2.process(scratch, n, dsp_drive_lookup(comb_position));
  for (size_t k = 0; k < n; ++k)
    out[k] = dsp_composite_waveshape(out[k], scratch[k]);

  tone1.process(scratch, n, tone1_ratio * f);
  dsp_one_pole_step(crossfade1, (1.0f - high) * dsp_clamp(0.906f * m, 0.0f, 1.0f), block_smoothing);
  dsp_crossfade_ramp(out, scratch, n, previous_crossfade1, crossfade1);
  const float ratio2 = feedback_pitch < 127.0f ? 1.0f + feedback_pitch * (1.0f / 256.0f) : 1.5f;
  tone2.process(scratch, n, ratio2 * tone2_ratio * f);
  dsp_one_pole_step(crossfade2, dsp_clamp(0.835f * m, 0.0f, 1.0f), block_smoothing);
  dsp_crossfade_ramp(out, scratch, n, previous_crossfade2, crossfade2);

  dsp_one_pole_step(amplifier, (5.65f - 2.14f * low) * v, block_smoothing);
  dsp_gain_ramp(out, n, previous_amplifier, amplifier);
  for (size_t k = 0; k < n; ++k)
    out[k] = 2.26f * dsp_soft_clip_limited(out[k]);

  const float q = dsp_clamp(0.622f - 0.228f * dampen + 0.086f * v, 0.0f, 1.0f);
  dsp_one_pole_step(cutoff, 0.000625f * dsp_pow2(10.380822f * q), dsp_one_pole_50ms_per_block);
  ladder.process(out, out, n, dsp_filter_ladder_lp1, cutoff, 0.433f, true);

  // The slot keeps a clean copy while the fuzz works on the output itself; the wet amount then
  // blends back toward the copy, so full timbre leaves the fuzzed sound alone.
  dsp_one_pole_step(wet, dsp_clamp(0.701f - dampen, 0.0f, 1.0f), block_smoothing);
  dsp_one_pole_step(fuzz_drive, 0.346f * timbre, block_smoothing);
  const float makeup_target = 0.001f * dsp_pow2(-1.660964f * fuzz_drive);
  fuzz_slot.process(out, scratch, out, n, 1.0f, (1.0f - timbre) * wet, [&](float*) {
    for (size_t k = 0; k < n; ++k) {
      fuzz_makeup = fuzz_makeup * 0.999f + makeup_target;
      out[k] = fuzz_makeup * fuzz(out[k], fuzz_drive);
    }
  });

  for (size_t k = 0; k < n; ++k)
    out[k] *= 0.32f;
  dsp_one_pole_step(output_level, v * v * v, block_smoothing);
  dsp_gain_ramp(out, n, previous_output_level, output_level);
}

#include "engine/mod/synth_dsp_mod_follower.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "engine/mod/synth_dsp_mod_tables.h"
#include "engine/synth_dsp_tables.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch_modules.h"

#include <cmath>

namespace {

// Audio far beyond any playable level, or not a number, would poison the followers' state:
// such samples read as silence.
inline float sane(float x) { return std::fabs(x) <= 1.0e4f ? x : 0.0f; }

// Follower gain: x/32 below 127 (unity at 32), 4 at 127.
inline float gain(float x) { return x < 127.0f ? x * (1.0f / 32.0f) : 4.0f; }

// Coefficient at position 3 x / 128 (3 at 127) of a decoded time byte.
inline float drum_coefficient(float x) {
  return dsp_lut_interpolate(synth_dsp_mod_drum_trigger_time, synth_dsp_mod_drum_trigger_time_size,
                             x < 127.0f ? 3.0f * x / 128.0f : 3.0f);
}

} // namespace

void synth_dsp_mod_envelope_follower::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_envelope_follower_param;
  const synth_dsp_mod_slot s{p};
  const float* in = s.audio(b::input);
  if (!in) {
    p.out = 0.0f;
    return;
  }
  const float rise = dsp_lut_interpolate(synth_dsp_mod_sample_decay, synth_dsp_mod_decay_size, 127.0f * s.unit(b::rise_time));
  const float fall = dsp_lut_interpolate(synth_dsp_mod_sample_decay, synth_dsp_mod_decay_size, 127.0f * s.unit(b::fall_time));
  const float x4 = s.value(b::noise_floor);
  const float floor = x4 < 127.0f ? 0.999f * x4 / 128.0f : 0.999f;

  float v = value;
  for (size_t i = 0; i < synth_dsp_block_size; ++i) {
    const float o = std::sqrt(std::fabs(sane(in[i])));
    v = (v - o) * (v <= o ? rise : fall) + o;
  }
  value = v;
  const float above = v > floor ? v - floor : 0.0f;
  const float y = above * gain(s.value(b::gain)) / (floor > 0.0f ? 1.0f - floor : 1.0f);
  p.out = y < 1.0f ? y : 1.0f;
}

float synth_dsp_mod_timbre_follower::cutoff(float sensitivity) {
  const float u = sensitivity < 127.0f ? 120.65f - 0.59531254f * sensitivity : 44.45f;
  const float n = std::floor(u);
  const size_t fine = static_cast<size_t>((u - n) * 256.0f);
  return 1.5f * dsp_osc_lut_note_increment[static_cast<size_t>(n)] * synth_dsp_mod_fine_pitch[fine];
}

void synth_dsp_mod_timbre_follower::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_timbre_follower_param;
  const synth_dsp_mod_slot s{p};
  const float* in = s.audio(b::input);
  if (!in) {
    p.out = 0.0f;
    return;
  }
  ladder.set_coefficients(cutoff(s.value(b::sensitivity)), 0.0f);
  const float threshold = s.unit(b::noise_floor);
  constexpr float power_decay = 0.99856144f;
  // The state lives in locals over the loop: the input might alias it, and the compiler would
  // store it back after every sample.
  dsp_filter_ladder_multimode f = ladder;
  float input = input_power;
  float high = highpass_power;
  for (size_t i = 0; i < synth_dsp_block_size; ++i) {
    const float x = sane(in[i]);
    const float gated = std::fabs(x) >= threshold ? x : 0.0f;
    f.process(gated, true);
    const float h = f.hp4();
    input = (input - gated * gated) * power_decay + gated * gated;
    high = (high - h * h) * power_decay + h * h;
  }
  ladder = f;
  input_power = input;
  highpass_power = high;

  const float r = 1000.0f * high / (input + 1.0f);
  const float time = ratio <= r ? s.unit(b::rise_time) : s.unit(b::fall_time);
  const float c = dsp_lut_interpolate(synth_dsp_glide_coefficient, synth_dsp_smoothing_size, 127.0f * time);
  ratio = (ratio - r) * c + r;
  const float y = ratio * gain(s.value(b::gain));
  p.out = y > 0.0f ? (y < 1.0f ? y : 1.0f) : 0.0f;
}

void synth_dsp_mod_drum_trigger::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_drum_trigger_param;
  const synth_dsp_mod_slot s{p};
  const float* in = s.audio(b::input);
  if (!in) {
    p.out = 0.0f;
    return;
  }
  const float attack = drum_coefficient(s.value(b::attack));
  const float release = drum_coefficient(s.value(b::release));
  const float threshold = s.unit(b::threshold);
  const float x5 = s.value(b::gain);
  const float g = x5 < 127.0f ? x5 / 1536.0f : 1.0f / 12.0f;

  // The timbre estimate is not used here.
  float x[synth_dsp_block_size];
  for (size_t i = 0; i < synth_dsp_block_size; ++i)
    x[i] = sane(in[i]);
  const float sum = follower.process_sum(x, attack, release);

  float d = g * sum - threshold;
  d = d > 0.0f ? (d < 1.0f ? d : 1.0f) : 0.0f;
  const float before = previous;
  previous = d;
  // While the detection rises the output is held at 0 and the trigger fires; the value shows
  // from the peak on and follows the decay.
  if (d > before) {
    s.fire(b::trigger_out);
    p.out = 0.0f;
  } else {
    p.out = d;
  }
}

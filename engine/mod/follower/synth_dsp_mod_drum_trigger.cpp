#include "engine/mod/follower/synth_dsp_mod_drum_trigger.h"

#include "engine/dsp/dsp_math.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "engine/mod/synth_dsp_mod_tables.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch_modules.h"

#include <cmath>

namespace {

// Audio far beyond any playable level, or not a number, would poison the follower's state:
// such samples read as silence.
inline float sane(float x) { return std::fabs(x) <= 1.0e4f ? x : 0.0f; }

// Coefficient of a decoded time byte.
inline float drum_coefficient(float x) {
  return dsp_lut_interpolate(synth_dsp_mod_drum_trigger_time, synth_dsp_mod_drum_trigger_time_size,
                             synth_dsp_mod_table_position(x, 3.0f));
}

} // namespace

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

  const float d = dsp_clamp(g * sum - threshold, 0.0f, 1.0f);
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

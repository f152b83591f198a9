/*
 * Keeps one value across blocks that jumps up to a triggered input and otherwise decays towards
 * the target.
 */
#include "engine/mod/envelope/synth_dsp_mod_impulse.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_impulse::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_impulse_param;
  const synth_dsp_mod_slot s{p};
  const float target = s.trigger(b::trigger) ? s.source(b::input) : 0.0f;
  if (target >= output) {
    output = target; // a rise is taken at once
  } else {
    const float x3 = s.value(b::fall_time);
    // The factor is 127/128, so 64 becomes 63.5, while 127 maps to 127 exactly.
    output = (output - target) * synth_dsp_mod_block_decay(x3 < 127.0f ? 0.9921875f * x3 : 127.0f) + target;
  }
  p.out = output;
}

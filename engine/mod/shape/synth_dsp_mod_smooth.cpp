/*
 * Runs a linear and an exponential follower side by side in every block and outputs one of them,
 * so a change of shape finds both up to date.
 */
#include "engine/mod/shape/synth_dsp_mod_smooth.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_smooth::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_smooth_param;
  const synth_dsp_mod_slot s{p};
  const float x = s.source(b::input);
  const float rise = s.unit(b::rise_time);
  const float fall = s.raw(b::link) != 0 ? rise : s.unit(b::fall_time);
  // Reset comes before both updates, so their distance to x is zero and this block already outputs
  // x.
  if (s.trigger(b::reset_trigger)) {
    glide.jump(x);
    exponential = x;
  }
  const float linear = glide.process(x, 127.0f * (glide.current <= x ? rise : fall));
  exponential = (exponential - x) * synth_dsp_mod_block_decay(127.0f * (exponential <= x ? rise : fall)) + x;
  p.out = s.raw(b::shape) != 0 ? linear : exponential;
}

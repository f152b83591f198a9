/*
 * Tracks the highest input seen since the last trigger; a trigger restarts the search from the
 * current input.
 */
#include "engine/mod/hold/synth_dsp_mod_max.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_max::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_max_param;
  const synth_dsp_mod_slot s{p};
  const float x = s.source(b::input);
  if (s.trigger(b::trigger))
    held = x;
  held = x > held ? x : held;
  p.out = held;
}

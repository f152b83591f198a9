/*
 * Samples the input source in a block where the trigger fires and outputs that value until the
 * next trigger.
 */
#include "engine/mod/hold/synth_dsp_mod_latch.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_latch::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_latch_param;
  const synth_dsp_mod_slot s{p};
  if (s.trigger(b::trigger))
    held = s.source(b::input);
  p.out = held;
}

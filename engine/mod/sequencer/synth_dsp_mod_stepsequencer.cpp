#include "engine/mod/sequencer/synth_dsp_mod_stepsequencer.h"

#include "engine/mod/sequencer/synth_dsp_mod_step_count.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_stepsequencer::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_stepsequencer_param;
  const synth_dsp_mod_slot s{p};
  const uint64_t n = synth_dsp_mod_step_count(s.raw(b::steps));
  const bool advance = s.trigger(b::trigger);
  const bool reset = s.trigger(b::reset_trigger);
  if (!reset && started) {
    if (advance) {
      index = index + 1 >= n ? 0 : index + 1;
      held = s.unit(b::step1 + index);
    }
  } else {
    // A reset (or the first block) starts at step 1; a step trigger in the same block moves on.
    started = true;
    index = 0;
    held = s.unit(b::step1);
    if (advance) {
      index = n <= 1 ? 0 : 1;
      held = s.unit(b::step1 + index);
    }
  }
  p.out = held;
}

/*
 * Runs a one-segment envelope from 0 to end_level 1, restarted by a trigger, and reports its
 * arrival through a second trigger.
 */
#include "engine/mod/envelope/synth_dsp_mod_time.h"

#include "engine/mod/envelope/synth_dsp_mod_segment_shape.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

synth_dsp_mod_time::synth_dsp_mod_time() {
  envelope.segments[0] = {0.0f, 0.0f, synth_dsp_mod_segment_linear};
  envelope.count = 1;
  envelope.end_level = 1.0f;
  envelope.hard_restart = true;
}

void synth_dsp_mod_time::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_time_param;
  const synth_dsp_mod_slot s{p};
  const bool trigger = s.trigger(b::trigger);
  // Cleared before the envelope advances, so a ramp that ends within this block can still fire.
  if (trigger)
    done = false;
  envelope.segments[0].rate = s.unit(b::time);
  // The gate is always on: the first block after construction is its rising edge.
  p.out = envelope.process(true, trigger, nullptr);
  if (envelope.finished && !done) {
    // Limits the output to one trigger per ramp while finished stays set.
    done = true;
    s.fire(b::trig_out);
  }
}

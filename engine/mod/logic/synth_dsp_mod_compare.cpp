/*
 * Holds an on/off state with hysteresis, fires a trigger output on each change and merges the
 * state into a gate lane.
 */
#include "engine/mod/logic/synth_dsp_mod_compare.h"

#include "engine/mod/logic/synth_dsp_mod_logical.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_compare::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_compare_param;
  const synth_dsp_mod_slot s{p};
  // With thresholds 0.3 and 0.6, an input of 0.5 keeps the current state, 0.7 turns it on and 0.3
  // turns it off.
  const float x = s.source(b::input);
  const float hi = s.unit(b::threshold_high);
  const float lo = s.unit(b::threshold_low);
  // Up above the higher threshold, down at or below the lower one, whichever byte holds which.
  const bool next = state ? x > (hi < lo ? hi : lo) : x > (hi < lo ? lo : hi);
  if (next && !state)
    s.fire(b::trig_out_high);
  if (!next && state)
    s.fire(b::trig_out_low);
  state = next;
  p.out = state ? 1.0f : 0.0f;
  if (uint8_t* lane = s.gate_output(b::gate_out))
    *lane = synth_dsp_mod_logical(s.raw(b::gate_op), *lane == 1, state) ? 1 : 0;
}

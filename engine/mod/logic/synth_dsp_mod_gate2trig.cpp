/*
 * Compares the gate with its value in the previous block, fires the matching trigger output on a
 * change and feeds both edges into one pulse.
 */
#include "engine/mod/logic/synth_dsp_mod_gate2trig.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_gate2trig::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_gate2trig_param;
  const synth_dsp_mod_slot s{p};
  const bool open = s.gate(b::gate);
  if (open && !previous)
    s.fire(b::trigger_out_rising);
  if (!open && previous)
    s.fire(b::trigger_out_falling);
  pulse = synth_dsp_mod_pulse(pulse, open != previous);
  // Stored last, because the edge tests above need the old value.
  previous = open;
  p.out = pulse;
}

/*
 * Runs a three-segment linear envelope on the voice's gate. The constructor sets the fixed levels
 * and shapes once, and each block refreshes just the times and the sustain level before advancing
 * it.
 */
#include "engine/mod/envelope/synth_dsp_mod_env_simple.h"

#include "engine/mod/envelope/synth_dsp_mod_segment_shape.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

synth_dsp_mod_env_simple::synth_dsp_mod_env_simple() {
  constexpr float linear = synth_dsp_mod_segment_linear;
  envelope.segments[0] = {0.0f, 0.0f, linear};
  envelope.segments[1] = {1.0f, 0.0f, linear};
  envelope.segments[2] = {1.0f, 0.0f, linear};
  envelope.count = 3;
  envelope.end_level = 0.0f;
  envelope.sustain_index = 2;
}

void synth_dsp_mod_env_simple::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_env_simple_param;
  const synth_dsp_mod_slot s{p};
  envelope.segments[0].rate = s.unit(b::attack);
  envelope.segments[1].rate = s.unit(b::decay);
  // This level ends the decay and starts the release: at 0.5, decay runs 1 to 0.5 and release 0.5
  // to 0.
  envelope.segments[2].level = s.unit(b::sustain);
  envelope.segments[2].rate = s.unit(b::release);
  envelope.hard_restart = true; // every new gate starts from 0
  p.out = envelope.process(s.gate_lane(synth_dsp_gate_controller), false, nullptr);
}

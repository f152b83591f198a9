/*
 * Exchanges a gate lane's value for an older one each block and outputs the delayed gate. setup
 * must provide the ring first.
 */
#include "engine/mod/delay/synth_dsp_mod_gate_delay.h"

#include "engine/mod/delay/synth_dsp_mod_ring.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

#include <cstring>

void synth_dsp_mod_gate_delay::setup(uint8_t* data) {
  ring = data;
  std::memset(ring, 0, synth_dsp_mod_ring_size);
}

void synth_dsp_mod_gate_delay::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_gate_delay_param;
  const synth_dsp_mod_slot s{p};
  uint8_t* lane = s.gate_output(b::gate);
  // Without a lane, the ring and write stand still and keep their contents.
  if (!lane) {
    p.out = 0.0f;
    return;
  }
  const bool open = synth_dsp_mod_delay_lane(ring, write, *lane, synth_dsp_mod_delay_blocks(s.value(b::time)));
  p.out = open ? 1.0f : 0.0f;
}

/*
 * Replaces a trigger lane with its delayed copy and shapes the output pulse from the delayed
 * trigger. setup must provide the ring first.
 */
#include "engine/mod/delay/synth_dsp_mod_trigger_delay.h"

#include "engine/mod/delay/synth_dsp_mod_ring.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

#include <cstring>

void synth_dsp_mod_trigger_delay::setup(uint8_t* data) {
  ring = data;
  std::memset(ring, 0, synth_dsp_mod_ring_size);
}

void synth_dsp_mod_trigger_delay::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_trigger_delay_param;
  const synth_dsp_mod_slot s{p};
  uint8_t* lane = s.trigger_output_lane(s.raw(b::trigger));
  bool fired = false;
  if (lane)
    fired = synth_dsp_mod_delay_lane(ring, write, *lane, synth_dsp_mod_delay_blocks(s.value(b::time)));
  // Updated even without a lane, with fired false, while the ring and write stand still.
  pulse = synth_dsp_mod_pulse(pulse, fired);
  p.out = pulse;
}

/*
 * Stores one input value per block and outputs an older one. setup must run before process, which
 * uses ring unchecked.
 */
#include "engine/mod/delay/synth_dsp_mod_delay.h"

#include "engine/mod/delay/synth_dsp_mod_ring.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

#include <cstring>

void synth_dsp_mod_delay::setup(uint8_t* data) {
  ring = reinterpret_cast<float*>(data);
  std::memset(data, 0, synth_dsp_mod_ring_size * sizeof(float));
}

void synth_dsp_mod_delay::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_delay_param;
  const synth_dsp_mod_slot s{p};
  const synth_dsp_mod_ring_position_t r =
      synth_dsp_mod_ring_read(write, synth_dsp_mod_delay_blocks(s.value(b::time)));
  // Read before the write below: at a delay of 1000 blocks the index equals write, whose entry
  // still holds the oldest value.
  const float a = ring[r.index];
  const float c = ring[(r.index + 1) % synth_dsp_mod_ring_size];
  ring[write] = s.source(b::input);
  write = (write + 1) % synth_dsp_mod_ring_size;
  p.out = a + (c - a) * r.fraction;
}

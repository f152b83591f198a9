/*
 * Derives control values from an input source and its recent history. Each process call handles
 * one block: it reads its controls through the slot, updates the state kept in the object and sets
 * p.out. The delay also needs setup to run first, because its ring lives in a buffer handed in
 * from outside.
 */
#include "engine/mod/logic/synth_dsp_mod_react.h"

#include "engine/mod/logic/synth_dsp_mod_logic.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "engine/voice/synth_dsp_tables.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch_modules.h"

#include <cstring>

void synth_dsp_mod_delay::setup(uint8_t* data) {
  // The buffer must be aligned for float and hold 1000 of them; zeroed bytes read as 0.0f.
  ring = reinterpret_cast<float*>(data);
  std::memset(data, 0, synth_dsp_mod_ring_size * sizeof(float));
}

void synth_dsp_mod_delay::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_delay_param;
  const synth_dsp_mod_slot s{p};
  const synth_dsp_mod_ring_position_t r =
      synth_dsp_mod_ring_read(write, synth_dsp_mod_delay_blocks(s.value(b::time)));
  // Both neighbours are fetched before the write, since at a delay near 1000 blocks the first is
  // the entry about to be replaced.
  const float a = ring[r.index];
  const float c = ring[(r.index + 1) % synth_dsp_mod_ring_size];
  ring[write] = s.source(b::input);
  write = (write + 1) % synth_dsp_mod_ring_size;
  // Values 0.2 and 0.6 with fraction 0.25 give 0.3.
  p.out = a + (c - a) * r.fraction;
}

void synth_dsp_mod_latch::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_latch_param;
  const synth_dsp_mod_slot s{p};
  if (s.trigger(b::trigger))
    held = s.source(b::input);
  p.out = held;
}

void synth_dsp_mod_min::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_min_param;
  const synth_dsp_mod_slot s{p};
  const float x = s.source(b::input);
  // Before the first trigger the minimum runs from the initial 0, so positive inputs leave it at
  // 0.
  if (s.trigger(b::trigger))
    held = x;
  held = x < held ? x : held;
  p.out = held;
}

void synth_dsp_mod_max::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_max_param;
  const synth_dsp_mod_slot s{p};
  const float x = s.source(b::input);
  if (s.trigger(b::trigger))
    held = x;
  held = x > held ? x : held;
  p.out = held;
}

void synth_dsp_mod_compare::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_compare_param;
  const synth_dsp_mod_slot s{p};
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
  // The lane is combined in every block, even when the state has not changed.
  if (uint8_t* lane = s.gate_output(b::gate_out))
    *lane = synth_dsp_mod_logical(s.raw(b::gate_op), *lane == 1, state) ? 1 : 0;
}

/*
 * Combines and delays the gate and trigger lanes of a voice, one block per call. The combinators
 * and delays fetch a lane pointer from the slot, compute a new value and write it back to the same
 * lane, so their result depends on what the lane held before. The delays keep their history in
 * rings, which setup must provide before the first process call. Kinds with a pulse output step it
 * on every call, even when no lane is selected.
 */
#include "engine/mod/logic/synth_dsp_mod_logic.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

#include <cmath>
#include <cstring>

// Operand order matters for 4 and 8: with a true and b false, 4 gives false and 8 gives true;
// swapped, the results are reversed.
bool synth_dsp_mod_logical(uint8_t op, bool a, bool b) {
  switch (op) {
  case 1:
    return a || b;
  case 2:
    return a && b;
  case 3:
    return a != b;
  case 4:
    return !a || b;
  case 5:
    return !(a || b);
  case 6:
    return !(a && b);
  case 7:
    return a == b;
  case 8:
    return a && !b;
  default:
    return b;
  }
}

float synth_dsp_mod_delay_blocks(float x) {
  const float d = 7.8125f * x;
  // The top value is tested by itself because 7.8125 * 127 is only about 992; x = 64 gives 500
  // blocks.
  if (x >= 127.0f || d >= 1000.0f)
    return 1000.0f;
  return d > 1.0f ? d : 1.0f;
}

// Write 10 and delay 2.5 give entry 7 with fraction 0.5; write 2 and delay 5 wrap from -3 to entry
// 997.
synth_dsp_mod_ring_position_t synth_dsp_mod_ring_read(uint32_t write, float delay) {
  float f = static_cast<float>(write) - delay;
  if (f < 0.0f)
    f += static_cast<float>(synth_dsp_mod_ring_size);
  // The negated comparison also catches a NaN, which must not reach the integer conversion below.
  if (!(f >= 0.0f))
    f = 0.0f;
  const float whole = std::floor(f);
  uint32_t i = static_cast<uint32_t>(whole);
  if (i >= synth_dsp_mod_ring_size) // the sum above can round up to the ring's size
    i -= synth_dsp_mod_ring_size;
  return {i, f - whole};
}

namespace {

// Delays an event lane through a ring of bytes; returns the delayed value written to the lane.
bool delay_lane(uint8_t* ring, uint32_t& write, uint8_t& lane, float delay) {
  const synth_dsp_mod_ring_position_t r = synth_dsp_mod_ring_read(write, delay);
  // Lane events are on or off, so the position is rounded to the nearest entry instead of being
  // interpolated.
  const uint32_t i = r.fraction >= 0.5f ? (r.index + 1) % synth_dsp_mod_ring_size : r.index;
  // Read before the write below: at a delay of 1000 blocks both use the same entry.
  const uint8_t delayed = ring[i];
  ring[write] = lane == 1 ? 1 : 0;
  write = (write + 1) % synth_dsp_mod_ring_size;
  lane = delayed;
  return delayed == 1;
}

} // namespace

void synth_dsp_mod_gate_combinator::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_gate_combinator_param;
  const synth_dsp_mod_slot s{p};
  uint8_t* lane = s.gate_output(b::gate_out);
  if (!lane) {
    p.out = 0.0f;
    return;
  }
  static constexpr uint8_t pairs[3][2] = {{b::op1, b::input1}, {b::op2, b::input2}, {b::op3, b::input3}};
  bool acc = *lane == 1;
  for (const auto& pair : pairs) {
    const uint8_t input = s.raw(pair[1]);
    if (input >= 1 && input <= 10)
      acc = synth_dsp_mod_logical(s.raw(pair[0]), acc, s.gate_lane(input));
  }
  *lane = acc ? 1 : 0;
  p.out = acc ? 1.0f : 0.0f;
}

void synth_dsp_mod_trigger_combinator::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_trigger_combinator_param;
  const synth_dsp_mod_slot s{p};
  uint8_t* lane = s.trigger_output_lane(s.raw(b::trigger_out));
  if (!lane) {
    pulse = synth_dsp_mod_pulse(pulse, false);
    p.out = pulse;
    return;
  }
  static constexpr uint8_t pairs[3][2] = {{b::op1, b::input1}, {b::op2, b::input2}, {b::op3, b::input3}};
  bool acc = *lane == 1;
  for (const auto& pair : pairs) {
    const uint8_t input = s.raw(pair[1]);
    if (input >= 1 && input <= 25) {
      const uint8_t op = s.raw(pair[0]);
      // Operation codes above 4 are replaced by 0, which acts as set.
      acc = synth_dsp_mod_logical(op <= 4 ? op : 0, acc, p.trigger_lanes[input] == 1);
    }
  }
  *lane = acc ? 1 : 0;
  pulse = synth_dsp_mod_pulse(pulse, acc);
  p.out = pulse;
}

void synth_dsp_mod_gate2trig::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_gate2trig_param;
  const synth_dsp_mod_slot s{p};
  const bool open = s.gate(b::gate);
  if (open && !previous)
    s.fire(b::trigger_out_rising);
  if (!open && previous)
    s.fire(b::trigger_out_falling);
  pulse = synth_dsp_mod_pulse(pulse, open != previous);
  previous = open;
  p.out = pulse;
}

void synth_dsp_mod_gate_delay::setup(uint8_t* data) {
  ring = data;
  // The buffer must hold at least 1000 bytes; the zeros read as a closed gate until recorded
  // entries come round.
  std::memset(ring, 0, synth_dsp_mod_ring_size);
}

void synth_dsp_mod_gate_delay::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_gate_delay_param;
  const synth_dsp_mod_slot s{p};
  uint8_t* lane = s.gate_output(b::gate);
  if (!lane) {
    p.out = 0.0f;
    return;
  }
  const bool open = delay_lane(ring, write, *lane, synth_dsp_mod_delay_blocks(s.value(b::time)));
  p.out = open ? 1.0f : 0.0f;
}

void synth_dsp_mod_trigger_delay::setup(uint8_t* data) {
  ring = data;
  std::memset(ring, 0, synth_dsp_mod_ring_size);
}

void synth_dsp_mod_trigger_delay::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_trigger_delay_param;
  const synth_dsp_mod_slot s{p};
  uint8_t* lane = s.trigger_output_lane(s.raw(b::trigger));
  bool fired = false;
  // Without a lane the ring and its write position stand still.
  if (lane)
    fired = delay_lane(ring, write, *lane, synth_dsp_mod_delay_blocks(s.value(b::time)));
  pulse = synth_dsp_mod_pulse(pulse, fired);
  p.out = pulse;
}

/*
 * Rebuilds the pattern from its digits in each block and outputs the bit at the current position.
 * The highest set bit gives the cycle length, so leading zero digits shorten it. A trigger moves
 * on by one bit, and a reset takes precedence over a trigger in the same block.
 */
#include "engine/mod/sequencer/synth_dsp_mod_hexadecimal_sequencer.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

#include <cmath>

uint32_t synth_dsp_mod_hexadecimal_sequencer::pattern(const synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_hexadecimal_sequencer_param;
  static constexpr uint8_t digit_bytes[8] = {b::part1, b::part2, b::part3, b::part4,
                                             b::part5, b::part6, b::part7, b::part8};
  uint32_t h = 0;
  for (uint32_t j = 0; j < 8; ++j) {
    // The division maps 0..127 to a digit 0..15: 80 becomes 10, hex A.
    const uint32_t digit = static_cast<uint32_t>(synth_dsp_param_value(p.record[digit_bytes[j]], p.slots)) / 8;
    h |= digit << (4 * j);
  }
  return h;
}

uint32_t synth_dsp_mod_hexadecimal_sequencer::length(uint32_t h) {
  // 0x11 has its highest bit at 4 and so counts 5 bits; an empty pattern counts 1, which keeps the
  // modulo in process from dividing by 0.
  return h == 0 ? 1 : 1 + static_cast<uint32_t>(std::ilogb(static_cast<float>(h)));
}

void synth_dsp_mod_hexadecimal_sequencer::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_hexadecimal_sequencer_param;
  const synth_dsp_mod_slot s{p};
  const uint32_t h = pattern(p);
  const int32_t length_bits = static_cast<int32_t>(length(h));
  // Bit 32 exists only in the 33-bit length and is 0: shift in 64 bits.
  auto bit = [&](int32_t i) { return ((static_cast<uint64_t>(h) >> i) & 1) != 0; };

  // After a reset the pattern plays from bit 1; bit 0 comes last in each cycle.
  int32_t f = 1;
  if (!s.trigger(b::reset_trigger)) {
    f = position;
    if (!s.trigger(b::trigger)) {
      // The digits can change between triggers and shorten the pattern, so the position is wrapped
      // here too.
      position = f % length_bits;
      p.out = bit(position) ? 1.0f : 0.0f;
      return;
    }
    f = position + 1;
  }
  position = f % length_bits;
  const bool set = bit(position);
  if (set)
    s.fire(b::trig_out);
  p.out = set ? 1.0f : 0.0f;
}

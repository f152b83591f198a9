#include "engine/mod/chaos/synth_dsp_mod_cellular_automaton.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch_modules.h"

namespace {

// Cell number 0..31 of a decoded watch value 0..127.
uint32_t cell_number(float value) {
  const uint32_t c = static_cast<uint32_t>(0.24409449f * value);
  return c < synth_dsp_mod_cellular_automaton::cell_count ? c : synth_dsp_mod_cellular_automaton::cell_count - 1;
}

} // namespace

uint8_t synth_dsp_mod_cellular_automaton::rule(float value) {
  if (!(value < 127.0f))
    return dsp_lut_cellular_automaton_rule[dsp_lut_cellular_automaton_rule_size - 1];
  const size_t i = value > 0.0f ? static_cast<size_t>(0.7265625f * value) : 0;
  return dsp_lut_cellular_automaton_rule[i];
}

void synth_dsp_mod_cellular_automaton::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_cellular_automaton_param;
  const synth_dsp_mod_slot s{p};

  if (s.trigger(b::reset_trigger) || !initialised) {
    initialised = true;
    const float state = s.value(b::initial_state);
    if (state < 32.0f) {
      // A single live cell.
      for (uint8_t& c : cells)
        c = 0;
      cells[static_cast<uint32_t>(state)] = 1;
    } else {
      // A pseudo-random ring from a linear congruential generator seeded with the state.
      uint32_t x = static_cast<uint32_t>(state);
      for (uint8_t& c : cells) {
        x = 1664525u * x + 1013904223u;
        c = (x & 4) == 0 ? 1 : 0;
      }
    }
  }

  if (s.trigger(b::trigger)) {
    const uint8_t r = rule(s.value(b::rule));
    static constexpr uint8_t watch_bytes[3] = {b::cell1, b::cell2, b::cell3};
    static constexpr uint8_t output_bytes[3] = {b::cell1_out, b::cell2_out, b::cell3_out};
    uint32_t watched[3];
    uint8_t before[3];
    for (size_t j = 0; j < 3; ++j) {
      watched[j] = cell_number(s.value(watch_bytes[j]));
      before[j] = cells[watched[j]];
    }
    // In place from cell 0 up: the left neighbour is already updated (cell 0 sees the old cell
    // 31), the right neighbour is not (cell 31 sees the new cell 0).
    const uint8_t old_last = cells[cell_count - 1];
    for (uint32_t i = 0; i < cell_count; ++i) {
      const uint32_t left = i == 0 ? old_last : cells[i - 1];
      const uint32_t right = cells[(i + 1) % cell_count];
      const uint32_t pattern = 4 * left + 2 * cells[i] + right;
      cells[i] = (r >> pattern) & 1;
    }
    for (size_t j = 0; j < 3; ++j)
      if (cells[watched[j]] != before[j])
        s.fire(output_bytes[j]);
  }

  uint32_t word = 0;
  for (uint32_t i = 0; i < cell_count; ++i)
    word |= static_cast<uint32_t>(cells[i]) << i;
  p.out = static_cast<float>(word) * 0x1p-32f;
}

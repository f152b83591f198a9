// Tuning and slot-table lookups shared by the voice and its modules.

#include "engine/synth_dsp_module.h"

namespace {

// Converts fractional note positions to tuned pitch by interpolating a 128-note table, and finds
// modulation slots by module and code.
constexpr tuning_table_t make_equal_table() {
  tuning_table_t t{};
  for (int n = 0; n < 128; ++n)
    t.semitone[n] = static_cast<uint8_t>(n);
  return t;
}

float tuned_note(const tuning_table_t& table, int n) {
  return static_cast<float>(table.semitone[n]) + static_cast<float>(table.fraction[n]) * (1.0f / 16384.0f);
}

} // namespace

constinit const tuning_table_t tuning_table_equal = make_equal_table();

float tuning_table_pitch(const tuning_table_t& table, float p) {
  // Written as a negated test so that NaN also becomes 0 before the cast to int.
  if (!(p > 0.0f))
    p = 0.0f;
  if (p > 127.0f)
    p = 127.0f;
  const int h = static_cast<int>(p);
  const float lower = tuned_note(table, h);
  // Note 127 has no upper neighbour, so it interpolates with itself.
  const float upper = h > 126 ? lower : tuned_note(table, h + 1);
  return lower + (upper - lower) * (p - static_cast<float>(h));
}

// The first matching slot without a target wins; the pointer refers into `slots` and is valid only
// as long as it.
const float* synth_dsp_slot_extra_target(const synth_dsp_slot_table_t& slots, uint8_t module_index, uint8_t code) {
  for (size_t j = 0; j < synth_dsp_slot_count; ++j) {
    if (!slots.target[j] && slots.module[j] == module_index && slots.code[j] == code)
      return &slots.value[j];
  }
  return nullptr;
}

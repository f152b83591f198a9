// Tuning and slot-table lookups shared by the voice and its modules.

#include "engine/voice/synth_dsp_module.h"

namespace {

constexpr tuning_table_t make_equal_table() {
  // The empty braces zero every fraction, so the loop sets only semitones and note 69 reads
  // exactly 69.0.
  tuning_table_t t{};
  for (int n = 0; n < 128; ++n)
    t.semitone[n] = static_cast<uint8_t>(n);
  return t;
}

} // namespace

constinit const tuning_table_t tuning_table_equal = make_equal_table();

const float* synth_dsp_slot_extra_target(const synth_dsp_slot_table_t& slots, uint8_t module_index, uint8_t code) {
  for (size_t j = 0; j < synth_dsp_slot_count; ++j) {
    // A cleared slot also has a null target and code 0, so only its module 0x40 keeps it from
    // matching extra target 0.
    if (!slots.target[j] && slots.module[j] == module_index && slots.code[j] == code)
      return &slots.value[j];
  }
  return nullptr;
}

#pragma once
// Edits of a patch: every change of patch bytes is a transaction. Applying one clamps the value to
// its type, keeps references consistent when a module kind changes or slots move, and records per
// slot what changed so that views and host parameters refresh only what moved.

#include "patch/metapatch.h"

#include <cstdint>

inline constexpr uint8_t patch_transaction_kind_replace_all = 1;
inline constexpr uint8_t patch_transaction_kind_set = 2;
inline constexpr uint8_t patch_transaction_kind_reset = 3;
inline constexpr uint8_t patch_transaction_kind_move = 4;
inline constexpr uint8_t patch_transaction_kind_swap = 5;

// One edit request, copied by value. Fields a kind does not use are zero.
struct patch_transaction_t {
  uint8_t kind;
  uint8_t section; // kinds 2-5
  uint8_t slot;    // kinds 2, 3: the slot; kinds 4, 5: the first slot ("from")
  uint8_t param;   // kinds 2, 3: the parameter index; kinds 4, 5: the second slot ("to")
  uint8_t value;   // kind 2
  const uint8_t* source; // kind 1: the 960 parameter bytes to copy
};

constexpr patch_transaction_t patch_transaction_replace_all(const uint8_t* source) {
  return {patch_transaction_kind_replace_all, 0, 0, 0, 0, source};
}
constexpr patch_transaction_t patch_transaction_set(metapatch_param_coords_t c, uint8_t value) {
  return {patch_transaction_kind_set, c.section, c.slot, c.param, value, nullptr};
}
constexpr patch_transaction_t patch_transaction_reset(metapatch_param_coords_t c) {
  return {patch_transaction_kind_reset, c.section, c.slot, c.param, 0, nullptr};
}
constexpr patch_transaction_t patch_transaction_move(uint8_t section, uint8_t from, uint8_t to) {
  return {patch_transaction_kind_move, section, from, to, 0, nullptr};
}
constexpr patch_transaction_t patch_transaction_swap(uint8_t section, uint8_t a, uint8_t b) {
  return {patch_transaction_kind_swap, section, a, b, 0, nullptr};
}

// The change code of one slot: 0..31 the one parameter that changed, 32 nothing, 33 the whole slot
// or several of its parameters.
using patch_update_module_t = uint8_t;
inline constexpr patch_update_module_t patch_update_unchanged = 32;
inline constexpr patch_update_module_t patch_update_whole_slot = 33;

// One change code per flat slot index. A new record has every code at 32.
struct patch_update_t {
  patch_update_module_t code[patch_flat_slot_count];

  constexpr patch_update_t() : patch_update_t(patch_update_unchanged) {}
  explicit constexpr patch_update_t(patch_update_module_t fill) : code{} {
    for (patch_update_module_t& c : code)
      c = fill;
  }
};
static_assert(sizeof(patch_update_t) == patch_flat_slot_count);

// Sets every code to 32.
void patch_update_init(patch_update_t& update);

// Merges a change into one code: 32 takes the change; a code equal to a parameter change keeps it;
// anything else becomes 33. A change of 32 leaves the code as it is.
constexpr patch_update_module_t patch_update_merge_code(patch_update_module_t code, patch_update_module_t change) {
  if (change == patch_update_unchanged || code == change)
    return code;
  if (code == patch_update_unchanged && change < patch_update_unchanged)
    return change;
  return patch_update_whole_slot;
}

// Merges every code of `change` into `update`.
void patch_update_merge(patch_update_t& update, const patch_update_t& change);

// Applies n transactions in order to the 960 parameter bytes at `data`, merging their codes into
// `update`. Kinds other than 1-5 and transactions that do not apply change nothing.
void patch_transaction_process(uint8_t* data, const patch_transaction_t* t, uint64_t n, patch_update_t& update);

// Stores `value`, clamped to the parameter's type, at the coordinates, with the consequences a
// module-kind change or a mapping's destination has on other slots.
void metapatch_set_param_value(uint8_t* data, const metapatch_param_coords_t* c, uint8_t value,
                               patch_update_t& update);

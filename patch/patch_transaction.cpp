// Transactions on the 960 parameter bytes and the change codes they leave.

#include "patch/patch_transaction.h"

#include "patch/metapatch_modules.h"

#include <algorithm>
#include <cstring>

namespace {

namespace mapping_param = metapatch_mappings_mapping_param;

// The output of modulator slot s is value source 12 + s.
constexpr uint8_t value_source_mod1 = 12;

// Reference tables cover every 7-bit byte; a byte with bit 7 set (a kind or value this catalogue
// does not list) refers to nothing and is never rewritten.
constexpr uint8_t byte_values = 128;
constexpr uint8_t max_slot_count = 32;
constexpr uint8_t max_slot_size = 32;

uint8_t* slot_bytes(uint8_t* data, uint8_t section, uint8_t slot) {
  return metapatch_module_param(data, {section, slot});
}

uint8_t* mapping_bytes(uint8_t* data, uint8_t mapping) {
  return slot_bytes(data, patch_section_mappings, mapping);
}

void merge(patch_update_t& update, uint8_t section, uint8_t slot, patch_update_module_t change) {
  patch_update_module_t& code = update.code[metapatch.flat_index[section * 32 + slot]];
  code = patch_update_merge_code(code, change);
}

bool slot_exists(uint8_t section, uint8_t slot) {
  return section < patch_section_count && slot < metapatch_section[section].slot_count;
}

// The module in the slot a destination module number names, or null when the number names no slot
// (a damaged byte above 63) or the slot is empty.
const metapatch_module_t* module_at_number(const uint8_t* data, uint8_t number) {
  if (number >= patch_flat_slot_count)
    return nullptr;
  const metapatch_slot_ref_t ref = metapatch.destination_slots[number];
  return metapatch_module(data, {ref.section, ref.slot});
}

// The catalogue record that a set or reset at these coordinates writes through, or null when the
// coordinates address no byte. Byte 0 of a typed slot selects the kind whatever the slot holds now,
// so a slot whose kind this catalogue does not list can still be given a new one.
const metapatch_param_t* settable_param(const uint8_t* data, const metapatch_param_coords_t& c) {
  if (!slot_exists(c.section, c.slot))
    return nullptr;
  const metapatch_module_t* module = metapatch_module(data, {c.section, c.slot});
  if (module && c.param < module->param_count)
    return &module->params[c.param];
  const metapatch_section_t& section = metapatch_section[c.section];
  if (section.typed && c.param == 0)
    return &section.modules[0].params[0];
  return nullptr;
}

uint8_t clamp_to_type(uint8_t value, const metapatch_type_t* type) {
  value = std::min<uint8_t>(value, 127);
  if (!type)
    return value;
  if (type->representation == metapatch_repr_enumerated && type->value_count > 0)
    return static_cast<uint8_t>(std::min<uint64_t>(value, type->value_count - 1));
  if (type->representation == metapatch_repr_range)
    return std::clamp(value, type->minimum, type->maximum);
  return value;
}

uint64_t param_count(const metapatch_module_t* module) { return module ? module->param_count : 0; }
uint64_t target_count(const metapatch_module_t* module) { return module ? module->target_count : 0; }

// Where a mapping's target position t in the old module's target list points in the new module's.
uint8_t retarget(uint8_t t, const metapatch_module_t* from, const metapatch_module_t* to) {
  const uint64_t to_targets = target_count(to);
  if (t >= target_count(from))
    return t < to_targets ? t : metapatch_no_target;
  const uint8_t entry = from->targets[t];
  if (entry >= metapatch_extra_target_base) {
    // An extra target is found again by its position in the new module's extra-target list.
    const uint64_t k = entry - metapatch_extra_target_base;
    if (!to || k >= to->extra_target_count)
      return metapatch_no_target;
    for (uint64_t i = 0; i < to_targets; ++i) {
      if (to->targets[i] == entry)
        return static_cast<uint8_t>(i);
    }
    return metapatch_no_target;
  }
  if (t < to_targets && to->targets[t] < to->param_count)
    return t;
  return metapatch_no_target;
}

// After byte 0 of a typed slot changed from module `from` to the module now named there: defaults
// for the parameters whose type differs, and mappings aimed at the slot re-targeted.
void change_module_kind(uint8_t* data, uint8_t section, uint8_t slot, const metapatch_module_t* from,
                        patch_update_t& update) {
  const metapatch_module_t* to = metapatch_module(data, {section, slot});
  uint8_t* bytes = slot_bytes(data, section, slot);
  for (uint64_t i = 1; i < param_count(to); ++i) {
    if (i >= param_count(from) || from->params[i].type != to->params[i].type)
      bytes[i] = to->params[i].default_value;
  }
  merge(update, section, slot, patch_update_whole_slot);

  const uint8_t number = metapatch.destination_number[section * 32 + slot];
  for (uint8_t m = 0; m < patch_mapping_slot_count; ++m) {
    uint8_t* mapping = mapping_bytes(data, m);
    if (mapping[mapping_param::source] == 0 || mapping[mapping_param::destination_module] != number)
      continue;
    mapping[mapping_param::destination_param] = retarget(mapping[mapping_param::destination_param], from, to);
    merge(update, patch_section_mappings, m, patch_update_whole_slot);
  }
}

// Keeps a mapping's destination pointing at something that exists.
void recheck_destination(uint8_t* mapping, const uint8_t* data) {
  const metapatch_module_t* module = module_at_number(data, mapping[mapping_param::destination_module]);
  if (!module) {
    mapping[mapping_param::destination_module] = 0;
    mapping[mapping_param::destination_param] = 0;
  } else if (module->target_count == 0) {
    mapping[mapping_param::destination_param] = 0;
  } else if (mapping[mapping_param::destination_param] >= module->target_count) {
    mapping[mapping_param::destination_param] = static_cast<uint8_t>(module->target_count - 1);
  }
}

// Rewrites a reference byte through a renumbering table; records whether it changed.
bool renumber(uint8_t& byte, const uint8_t* renumbered, uint8_t table_size) {
  if (byte >= table_size || renumbered[byte] == byte)
    return false;
  byte = renumbered[byte];
  return true;
}

// After the contents of the slots of a section were permuted (old slot s now lies at moved_to[s]),
// makes every destination module number and, for modulators, every value source follow its slot.
void follow_moved_slots(uint8_t* data, uint8_t section, const uint8_t* moved_to, patch_update_t& update) {
  const uint8_t slot_count = metapatch_section[section].slot_count;

  uint8_t module_number[patch_flat_slot_count];
  for (uint8_t n = 0; n < patch_flat_slot_count; ++n)
    module_number[n] = n;
  const uint8_t* section_numbers = &metapatch.destination_number[section * 32];
  for (uint8_t s = 0; s < slot_count; ++s)
    module_number[section_numbers[s]] = section_numbers[moved_to[s]];
  for (uint8_t m = 0; m < patch_mapping_slot_count; ++m) {
    if (renumber(mapping_bytes(data, m)[mapping_param::destination_module], module_number, patch_flat_slot_count))
      merge(update, patch_section_mappings, m, patch_update_whole_slot);
  }

  if (section != patch_section_mod)
    return;
  uint8_t value_source[byte_values];
  for (uint8_t v = 0; v < byte_values; ++v)
    value_source[v] = v;
  for (uint8_t s = 0; s < slot_count; ++s)
    value_source[value_source_mod1 + s] = static_cast<uint8_t>(value_source_mod1 + moved_to[s]);
  for (uint8_t s = 0; s < slot_count; ++s) {
    const metapatch_module_t* module = metapatch_module(data, {section, s});
    if (!module)
      continue;
    uint8_t* bytes = slot_bytes(data, section, s);
    for (uint8_t i = 0; i < module->param_count; ++i) {
      const metapatch_type_t* type = module->params[i].type;
      if (type && type->type_class == metapatch_class_value_source && renumber(bytes[i], value_source, byte_values))
        merge(update, section, s, i);
    }
  }
  for (uint8_t m = 0; m < patch_mapping_slot_count; ++m) {
    uint8_t* mapping = mapping_bytes(data, m);
    const bool source_changed = renumber(mapping[mapping_param::source], value_source, byte_values);
    const bool sidechain_changed = renumber(mapping[mapping_param::sidechain], value_source, byte_values);
    if (source_changed || sidechain_changed)
      merge(update, patch_section_mappings, m, patch_update_whole_slot);
  }
}

bool reorderable_pair(uint8_t section, uint8_t a, uint8_t b) {
  return section < patch_section_count && a != b && metapatch_section[section].reorderable &&
         a < metapatch_section[section].slot_count && b < metapatch_section[section].slot_count;
}

void move_slot(uint8_t* data, uint8_t section, uint8_t from, uint8_t to, patch_update_t& update) {
  if (!reorderable_pair(section, from, to))
    return;
  const uint8_t size = metapatch_section[section].slot_size;
  uint8_t saved[max_slot_size];
  std::memcpy(saved, slot_bytes(data, section, from), size);
  if (from < to)
    std::memmove(slot_bytes(data, section, from), slot_bytes(data, section, from + 1), size * (to - from));
  else
    std::memmove(slot_bytes(data, section, to + 1), slot_bytes(data, section, to), size * (from - to));
  std::memcpy(slot_bytes(data, section, to), saved, size);

  // The slot at `from` lands on `to`; those in between shift one place toward `from`.
  uint8_t moved_to[max_slot_count];
  for (uint8_t s = 0; s < max_slot_count; ++s)
    moved_to[s] = s;
  const uint8_t low = std::min(from, to);
  const uint8_t high = std::max(from, to);
  for (uint8_t s = low; s <= high; ++s) {
    moved_to[s] = from < to ? static_cast<uint8_t>(s - 1) : static_cast<uint8_t>(s + 1);
    merge(update, section, s, patch_update_whole_slot);
  }
  moved_to[from] = to;
  follow_moved_slots(data, section, moved_to, update);
}

void swap_slots(uint8_t* data, uint8_t section, uint8_t a, uint8_t b, patch_update_t& update) {
  if (!reorderable_pair(section, a, b))
    return;
  std::swap_ranges(slot_bytes(data, section, a), slot_bytes(data, section, a) + metapatch_section[section].slot_size,
                   slot_bytes(data, section, b));
  merge(update, section, a, patch_update_whole_slot);
  merge(update, section, b, patch_update_whole_slot);

  uint8_t moved_to[max_slot_count];
  for (uint8_t s = 0; s < max_slot_count; ++s)
    moved_to[s] = s;
  moved_to[a] = b;
  moved_to[b] = a;
  follow_moved_slots(data, section, moved_to, update);
}

} // namespace

void patch_update_init(patch_update_t& update) { update = patch_update_t{}; }

void patch_update_merge(patch_update_t& update, const patch_update_t& change) {
  for (uint8_t i = 0; i < patch_flat_slot_count; ++i)
    update.code[i] = patch_update_merge_code(update.code[i], change.code[i]);
}

void metapatch_set_param_value(uint8_t* data, const metapatch_param_coords_t* c, uint8_t value,
                               patch_update_t& update) {
  if (!c)
    return;
  const metapatch_param_t* param = settable_param(data, *c);
  if (!param)
    return;
  uint8_t& byte = slot_bytes(data, c->section, c->slot)[c->param];
  if (byte == value)
    return;
  const metapatch_module_t* former = metapatch_module(data, {c->section, c->slot});
  byte = clamp_to_type(value, param->type);

  if (metapatch_section[c->section].typed && c->param == 0) {
    change_module_kind(data, c->section, c->slot, former, update);
  } else if (c->section == patch_section_mappings && c->param <= mapping_param::destination_param) {
    merge(update, c->section, c->slot, patch_update_whole_slot);
    if (c->param != mapping_param::source)
      recheck_destination(slot_bytes(data, c->section, c->slot), data);
  } else {
    merge(update, c->section, c->slot, c->param);
  }
}

void patch_transaction_process(uint8_t* data, const patch_transaction_t* t, uint64_t n, patch_update_t& update) {
  if (!data || !t)
    return;
  for (uint64_t i = 0; i < n; ++i) {
    const patch_transaction_t& tx = t[i];
    const metapatch_param_coords_t c{tx.section, tx.slot, tx.param};
    switch (tx.kind) {
    case patch_transaction_kind_replace_all:
      if (!tx.source)
        break;
      std::memmove(data, tx.source, patch_param_bytes);
      update = patch_update_t(patch_update_whole_slot);
      break;
    case patch_transaction_kind_set:
      metapatch_set_param_value(data, &c, tx.value, update);
      break;
    case patch_transaction_kind_reset:
      if (const metapatch_param_t* param = settable_param(data, c))
        metapatch_set_param_value(data, &c, param->default_value, update);
      break;
    case patch_transaction_kind_move:
      move_slot(data, tx.section, tx.slot, tx.param, update);
      break;
    case patch_transaction_kind_swap:
      swap_slots(data, tx.section, tx.slot, tx.param, update);
      break;
    default:
      break;
    }
  }
}

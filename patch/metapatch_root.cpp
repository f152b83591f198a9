// The catalogue's root: sections, slot numberings and editor pages, and parameter access by coordinates.

#include "patch/metapatch.h"
#include "patch/metapatch_types.h"

namespace {

// Must agree with the slot counts in metapatch_section. They add up to 64, so flat numbers run
// from 0 to 63.
constexpr uint8_t section_slot_counts[patch_section_count] = {8, 3, 5, 16, 32};

// Destination module numbers follow the flat order except in the general section, where the
// arpeggiator (slot 5) is shown after the two matrices (slots 6 and 7).
constexpr uint8_t destination_number_of(uint8_t section, uint8_t slot, uint8_t flat) {
  // The general section comes first, so flat equals slot there. Slots 5, 6 and 7 become 7, 5 and
  // 6, which is still one number per slot.
  if (section == patch_section_general) {
    if (slot == 5)
      return 7;
    if (slot == 6)
      return 5;
    if (slot == 7)
      return 6;
  }
  return flat;
}

// Modulator slot 2, for example, gets flat number 8 + 3 + 5 + 2 = 18 and cell 3 * 32 + 2 = 98. Its
// destination number is also 18, which equals page 2 * 8 + position 2.
constexpr metapatch_root_t make_root() {
  metapatch_root_t root{};
  root.version = 1;
  root.sections = metapatch_section;
  root.pages = metapatch_presentation_section;
  root.module_list_values = metapatch_type_module_list_value;
  uint8_t flat = 0;
  for (uint8_t section = 0; section < patch_section_count; ++section) {
    for (uint8_t slot = 0; slot < section_slot_counts[section]; ++slot, ++flat) {
      // A stride of 32, the largest slot count, keeps the cells of different sections apart.
      const int cell = section * 32 + slot;
      root.flat_slots[flat] = {section, slot};
      root.flat_index[cell] = flat;
      const uint8_t number = destination_number_of(section, slot, flat);
      root.destination_number[cell] = number;
      root.destination_slots[number] = {section, slot};
    }
  }
  // The 64 page places name each slot once; a slot left out would keep the zeroed position of page
  // 0, cell 0.
  for (uint8_t page = 0; page < 8; ++page) {
    for (uint8_t position = 0; position < 8; ++position) {
      const metapatch_slot_ref_t ref = metapatch_presentation_section[page].slots[position];
      root.page_position[ref.section * 32 + ref.slot] = {page, position};
    }
  }
  return root;
}

} // namespace

constinit const metapatch_section_t metapatch_section[patch_section_count] = {
    {"general", "General", metapatch_section_general_module, 8, 8, patch_general_slot_size, 0, 0},
    {"osc", "Oscillators", metapatch_section_osc_module, 61, 3, patch_osc_slot_size, 1, 1},
    {"fx", "Effects", metapatch_section_fx_module, 36, 5, patch_fx_slot_size, 1, 1},
    {"mod", "Modulators", metapatch_section_mod_module, 48, 16, patch_mod_slot_size, 1, 1},
    {"mappings", "Mappings", metapatch_section_mappings_module, 1, 32, patch_mapping_slot_size, 0, 1},
};

// constexpr, not only constinit: the root's tables below are computed from it at compile time.
constexpr metapatch_presentation_section_t metapatch_presentation_section[8] = {
    {"General", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 6}, {0, 7}, {0, 5}}, 8},
    {"Oscillators / Effects", {{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}, 8},
    {"Modulators 1 to 8", {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}}, 8},
    {"Modulators 9 to 16", {{3, 8}, {3, 9}, {3, 10}, {3, 11}, {3, 12}, {3, 13}, {3, 14}, {3, 15}}, 8},
    {"Mappings 1 to 8", {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {4, 7}}, 8},
    {"Mappings 9 to 16", {{4, 8}, {4, 9}, {4, 10}, {4, 11}, {4, 12}, {4, 13}, {4, 14}, {4, 15}}, 8},
    {"Mappings 17 to 24", {{4, 16}, {4, 17}, {4, 18}, {4, 19}, {4, 20}, {4, 21}, {4, 22}, {4, 23}}, 8},
    {"Mappings 25 to 32", {{4, 24}, {4, 25}, {4, 26}, {4, 27}, {4, 28}, {4, 29}, {4, 30}, {4, 31}}, 8},
};

// Has to stay below the page table, whose values make_root reads during compilation.
constinit const metapatch_root_t metapatch = make_root();

// Gives the slot's first byte. Nothing is range-checked, so section and slot must be valid.
uint8_t* metapatch_module_param(uint8_t* data, metapatch_module_coords_t c) {
  return data + patch_section_offset[c.section] + metapatch_section[c.section].slot_size * c.slot;
}

const metapatch_module_t* metapatch_module(const uint8_t* data, metapatch_module_coords_t c) {
  const metapatch_section_t& section = metapatch_section[c.section];
  uint8_t ordinal = 0;
  // A typed slot names its module in byte 0. Otherwise the slot number picks the module, or module
  // 0 serves every slot when the section has just one.
  if (section.typed)
    ordinal = data[patch_section_offset[c.section] + section.slot_size * c.slot];
  else if (section.module_count > 1)
    ordinal = c.slot;
  // Catches an unknown type byte, such as 61 in an oscillator slot, where ordinals end at 60.
  if (ordinal >= section.module_count)
    return nullptr;
  return &section.modules[ordinal];
}

const metapatch_param_t* metapatch_param(uint8_t* data, metapatch_param_coords_t c) {
  const metapatch_module_t* module = metapatch_module(data, {c.section, c.slot});
  if (!module || c.param >= module->param_count)
    return nullptr;
  return &module->params[c.param];
}

// Adding c.param works because a record's index is its byte in the slot. Null means an unknown
// module or parameter.
uint8_t* patch_param(uint8_t* data, metapatch_param_coords_t c) {
  if (!metapatch_param(data, c))
    return nullptr;
  return metapatch_module_param(data, {c.section, c.slot}) + c.param;
}

// Results 1 and 2 mean the same for both bus types, 3 means no bus, and 0 is also the answer when
// parameter 1 is not a bus.
int metapatch_fx_universal_bus_type(uint8_t* data, uint64_t fx_slot) {
  const uint8_t slot = static_cast<uint8_t>(fx_slot & 0xFF);
  const uint8_t* bytes = data + patch_section_offset[patch_section_fx] + patch_fx_slot_size * slot;
  const uint8_t ordinal = bytes[0];
  if (ordinal >= metapatch_section[patch_section_fx].module_count)
    return 3;
  const metapatch_module_t& module = metapatch_section_fx_module[ordinal];
  if (module.param_count < 2)
    return 3;
  const metapatch_type_t* type = module.params[1].type;
  // A bus byte outside its type (a damaged or foreign file) selects no bus.
  if (type == &metapatch_type_bus)
    return bytes[1] < 2 ? bytes[1] + 1 : 3;
  // The plain bus adds one to its byte, while this type already counts from 0 to 2 on the common
  // scale.
  if (type == &metapatch_type_bus_with_both)
    return bytes[1] < 3 ? bytes[1] : 3;
  return 0;
}

// Byte 0 equal to zero marks a free slot. A full table returns the slot count, which is not a
// valid slot, so callers must test for it.
uint64_t metapatch_first_unassigned_mapping_slot(uint8_t* data) {
  for (uint64_t i = 0; i < patch_mapping_slot_count; ++i) {
    if (data[patch_section_offset[patch_section_mappings] + patch_mapping_slot_size * i] == 0)
      return i;
  }
  return patch_mapping_slot_count;
}

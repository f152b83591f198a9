#pragma once
// The catalogue: constant tables that give every patch byte its key, names, value type, range,
// default, text, cost and file identifier. Built at compile time, never written.

#include "patch/patch.h"

#include <cstddef>
#include <cstdint>

struct metapatch_type_t;
struct metapatch_module_t;

// Writes the text of byte v (at most size - 1 characters, zero-terminated); returns what snprintf returns.
using metapatch_format_fn = int (*)(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords,
                                    uint8_t* patch);

struct metapatch_type_ordinal_value_format_data_t {
  char text[64];
  char description[64];
  uint8_t keep_catalogue_text; // 1 on entry: use the catalogue's name and description
  uint8_t available;           // 1 on entry; 0 hides the value from menus
};

using metapatch_ordinal_format_fn = void (*)(metapatch_type_ordinal_value_format_data_t& out, uint8_t ordinal,
                                             const metapatch_type_t* type, uint8_t* patch);

// Replaces a module's fixed cost where the cost depends on the slot's settings.
using metapatch_cost_hook_fn = float (*)(uint8_t* slot, const metapatch_module_t* module);

// Value representations.
inline constexpr uint8_t metapatch_repr_continuous = 0;
inline constexpr uint8_t metapatch_repr_range = 1;
inline constexpr uint8_t metapatch_repr_enumerated = 2;

// Value classes (the role of a value).
inline constexpr uint8_t metapatch_class_plain = 0;
inline constexpr uint8_t metapatch_class_module_type = 1;
inline constexpr uint8_t metapatch_class_choice = 2;
inline constexpr uint8_t metapatch_class_bus = 3;
inline constexpr uint8_t metapatch_class_color = 4;
inline constexpr uint8_t metapatch_class_bus_with_both = 5;
inline constexpr uint8_t metapatch_class_trigger_source = 10;
inline constexpr uint8_t metapatch_class_value_source = 11;
inline constexpr uint8_t metapatch_class_pitch_source = 12;
inline constexpr uint8_t metapatch_class_gate_source = 13;
inline constexpr uint8_t metapatch_class_dry_wet = 19;
inline constexpr uint8_t metapatch_class_macro = 20;
inline constexpr uint8_t metapatch_class_polyphony_mode = 21;

// Reference kinds of an enumerated value.
inline constexpr uint8_t metapatch_ref_none = 0x00;
inline constexpr uint8_t metapatch_ref_param = 0x01;         // the value is that parameter (macro1..macro14)
inline constexpr uint8_t metapatch_ref_module_output = 0x10; // the value is that slot's output (velenv, mod1..mod16)

inline constexpr uint8_t metapatch_no_category = 255;
inline constexpr uint8_t metapatch_no_stable_id = 255;
inline constexpr uint8_t metapatch_empty_cell = 32;       // layout entry of an empty display position
inline constexpr uint8_t metapatch_extra_target_base = 32; // target entries 32 + k are extra target k
inline constexpr uint8_t metapatch_no_target = 127;        // destination_param of a mapping that reaches nothing

struct metapatch_category_t {
  const char* key;
  const char* name;
  const void* reserved; // always null
  const char* description;
  uint8_t members[128];
  uint64_t member_count;
};

struct metapatch_type_ordinal_value_t {
  const char* key;
  const char* name;
  const char* short_name;
  const char* description;
  uint8_t category;   // metapatch_no_category: listed at the top level of a menu
  uint8_t none_module; // 1 only on the value `none` of the three module-type enumerations
  uint8_t separator;  // 1 when a menu draws a separator before the value
  uint8_t ordinal;
  uint8_t ref_section;
  uint8_t ref_slot;
  uint8_t ref_param;
  uint8_t ref_kind; // metapatch_ref_*
  uint8_t stable_id;
};

struct metapatch_type_t {
  const char* key;
  metapatch_format_fn format; // null for enumerated and range types
  const metapatch_category_t* categories;
  uint64_t category_count;
  metapatch_ordinal_format_fn ordinal_format; // only value_source has one
  uint8_t modulatable;
  uint8_t bipolar;
  uint8_t minimum;
  uint8_t maximum;
  uint8_t type_class;     // metapatch_class_*
  uint8_t representation; // metapatch_repr_*
  const metapatch_type_ordinal_value_t* values;
  uint64_t value_count;
  const uint8_t* stable_id_inverse; // 128 entries, 0x80 for an unused id; null where ids are never converted
  uint8_t neutral;
};

struct metapatch_group_t {
  const char* name;
  uint8_t first;
  uint8_t count;
};

struct metapatch_extra_target_t {
  const char* key;
  const char* name;
  const char* short_name;
  const char* description;
  const metapatch_type_t* type;
};

struct metapatch_param_t {
  const char* key;
  const char* name;
  const char* short_name;
  const char* description;
  uint8_t randomisable;
  uint8_t position; // display cell 0..31
  uint8_t module;   // ordinal of the owning module
  uint8_t index;    // the parameter's own index = byte in the slot
  const metapatch_type_t* type;
  uint8_t default_value;
};

struct metapatch_module_t {
  const char* key;
  const char* name;
  const char* short_name;
  const char* description;
  const metapatch_group_t* groups;
  uint64_t group_count;
  uint8_t flag; // 1 on the LFO and envelope modulators; read by nothing in the patch model
  float cost;   // percent of the hardware's per-voice budget
  metapatch_cost_hook_fn cost_hook;
  const uint8_t* layout; // 32 entries: display position -> parameter index, metapatch_empty_cell when empty
  uint8_t section;
  uint8_t ordinal;
  uint8_t reserved; // always 0
  uint8_t stable_id;
  const metapatch_param_t* params;
  uint64_t param_count;
  const uint8_t* targets; // menu order; < 32 parameter index, 32 + k extra target k
  uint64_t target_count;
  const metapatch_extra_target_t* extra_targets;
  uint64_t extra_target_count;
};

struct metapatch_section_t {
  const char* key;
  const char* name;
  const metapatch_module_t* modules;
  uint8_t module_count;
  uint8_t slot_count;
  uint8_t slot_size;
  uint8_t typed;
  uint8_t reorderable;
};

struct metapatch_slot_ref_t {
  uint8_t section;
  uint8_t slot;
};

struct metapatch_page_position_t {
  uint8_t page;
  uint8_t position;
};

struct metapatch_presentation_section_t {
  const char* name;
  metapatch_slot_ref_t slots[8];
  uint8_t count;
};

struct metapatch_root_t {
  uint64_t version; // highest version byte the record and bank readers accept
  const metapatch_section_t* sections;
  metapatch_slot_ref_t flat_slots[patch_flat_slot_count]; // flat slot index -> (section, slot)
  uint8_t flat_index[5 * 32];                            // [section * 32 + slot] -> flat slot index
  const metapatch_presentation_section_t* pages;
  metapatch_page_position_t page_position[5 * 32]; // [section * 32 + slot] -> (page, position)
  const metapatch_type_ordinal_value_t* module_list_values;
  metapatch_slot_ref_t destination_slots[patch_flat_slot_count]; // destination module number -> (section, slot)
  uint8_t destination_number[5 * 32];                            // [section * 32 + slot] -> destination number
};

extern const metapatch_root_t metapatch;
extern const metapatch_section_t metapatch_section[patch_section_count];
extern const metapatch_presentation_section_t metapatch_presentation_section[8];

extern const metapatch_module_t metapatch_section_general_module[8];
extern const metapatch_module_t metapatch_section_osc_module[61];
extern const metapatch_module_t metapatch_section_fx_module[36];
extern const metapatch_module_t metapatch_section_mod_module[48];
extern const metapatch_module_t metapatch_section_mappings_module[1];

// Parameter access by coordinates.
uint8_t* patch_param(uint8_t* data, metapatch_param_coords_t c);
const metapatch_param_t* metapatch_param(uint8_t* data, metapatch_param_coords_t c);
uint8_t* metapatch_module_param(uint8_t* data, metapatch_module_coords_t c);
// The module governing a slot, or null when the slot's kind byte is out of range.
const metapatch_module_t* metapatch_module(const uint8_t* data, metapatch_module_coords_t c);
int metapatch_fx_universal_bus_type(uint8_t* data, uint64_t fx_slot);
uint64_t metapatch_first_unassigned_mapping_slot(uint8_t* data);

#pragma once
// The patch record: 960 bytes of 7-bit parameters in fixed module slots, then a name.

#include <cstddef>
#include <cstdint>

inline constexpr size_t patch_param_bytes = 960;
inline constexpr size_t patch_name_size = 17;    // 16 characters and the terminating zero
inline constexpr size_t patch_name_offset = 961; // offset of the name in patch_t

inline constexpr uint8_t patch_section_general = 0;
inline constexpr uint8_t patch_section_osc = 1;
inline constexpr uint8_t patch_section_fx = 2;
inline constexpr uint8_t patch_section_mod = 3;
inline constexpr uint8_t patch_section_mappings = 4;
inline constexpr uint8_t patch_section_count = 5;

inline constexpr uint16_t patch_section_offset[patch_section_count] = {0, 128, 188, 288, 608};

// Sizes of the sections' slots, repeated here as constants for code that needs them at compile time.
inline constexpr uint8_t patch_general_slot_size = 16;
inline constexpr uint8_t patch_osc_slot_size = 20;
inline constexpr uint8_t patch_fx_slot_size = 20;
inline constexpr uint8_t patch_mod_slot_size = 20;
inline constexpr uint8_t patch_mapping_slot_size = 11;
inline constexpr uint8_t patch_osc_slot_count = 3;
inline constexpr uint8_t patch_fx_slot_count = 5;
inline constexpr uint8_t patch_mod_slot_count = 16;
inline constexpr uint8_t patch_mapping_slot_count = 32;
inline constexpr uint8_t patch_flat_slot_count = 64;

// A typed slot whose kind a file named but the catalogue does not list holds this byte.
inline constexpr uint8_t patch_absent_value = 0x80;

struct patch_t {
  uint8_t data[patch_param_bytes]; // general, osc, fx, mod, mappings
  uint8_t reserved;                // always 0, never serialised
  char name[patch_name_size];      // zero-terminated; name[16] is always 0
};
static_assert(sizeof(patch_t) == 978);
static_assert(offsetof(patch_t, name) == patch_name_offset);

struct metapatch_param_coords_t {
  uint8_t section;
  uint8_t slot;
  uint8_t param;
};

// Two bytes, passed by value: section in the low byte, slot in the high byte.
struct metapatch_module_coords_t {
  uint8_t section;
  uint8_t slot;
};
static_assert(sizeof(metapatch_module_coords_t) == 2);

// The default patch and the identity of a patch in the bank list.

#include "patch/patch_default.h"

#include "patch/metapatch.h"
#include "patch/metapatch_modules.h"

#include <cstring>

namespace {

constexpr char empty_name[] = "(empty)";

namespace sine = metapatch_osc_sine_param;
namespace mapping_param = metapatch_mappings_mapping_param;

// Value sources and destination module numbers the default mappings use.
constexpr uint8_t source_expression = 1;
constexpr uint8_t source_ctrl1 = 2;
constexpr uint8_t source_ctrl2 = 3;
constexpr uint8_t source_mod1 = 12;
constexpr uint8_t destination_general = 0;
constexpr uint8_t destination_macros = 5;

// Byte offsets in the patch of the bytes the default patch sets and the identity rule reads.
constexpr uint16_t osc_offset = patch_section_offset[patch_section_osc];
constexpr uint16_t fx_offset = patch_section_offset[patch_section_fx];
constexpr uint16_t mod_offset = patch_section_offset[patch_section_mod];
constexpr uint16_t mapping_offset = patch_section_offset[patch_section_mappings];
constexpr uint16_t general_color = metapatch_general_general_param::color;

void set_mapping(uint8_t* data, uint8_t index, uint8_t source, uint8_t destination_module,
                 uint8_t destination_param, uint8_t amount) {
  uint8_t* bytes = data + mapping_offset + patch_mapping_slot_size * index;
  bytes[mapping_param::source] = source;
  bytes[mapping_param::destination_module] = destination_module;
  bytes[mapping_param::destination_param] = destination_param;
  bytes[mapping_param::amount] = amount;
}

} // namespace

void metapatch_init(uint8_t* data) {
  if (!data)
    return;
  for (uint8_t section = 0; section < patch_section_count; ++section) {
    for (uint8_t slot = 0; slot < metapatch_section[section].slot_count; ++slot) {
      const metapatch_module_t* module = metapatch_module(data, {section, slot});
      if (!module || module->param_count == 0)
        continue;
      uint8_t* bytes = metapatch_module_param(data, {section, slot});
      // Byte 0 first: in a typed slot it selects the module whose defaults follow.
      bytes[0] = module->params[0].default_value;
      module = metapatch_module(data, {section, slot});
      if (!module)
        continue;
      for (uint64_t i = 0; i < module->param_count; ++i)
        bytes[i] = module->params[i].default_value;
    }
  }
}

patch_t patch_default() {
  patch_t patch;
  std::memset(&patch, 0, sizeof(patch));
  std::memcpy(patch.name, empty_name, sizeof(empty_name));
  uint8_t* data = patch.data;
  metapatch_init(data);

  // The first oscillator: a sine on the controller's pitch, untransposed.
  data[osc_offset + sine::type] = metapatch_osc::sine;
  data[osc_offset + sine::pitch_source] = 1; // the controller's pitch
  data[osc_offset + sine::semitone] = 64;
  data[osc_offset + sine::fine] = 64;

  data[mod_offset + metapatch_mod_lfo_simple_param::type] = metapatch_mod::lfo_simple;
  data[mod_offset + metapatch_mod_lfo_simple_param::rate] = 64;

  // Expression to the patch's expression (extra target 0 of `general`), control A to the matrix
  // morph (target 0 of `macros`), and control B to the fine pitch (target 3 of `general`) with a
  // zero amount that the LFO on the sidechain opens up: a vibrato on demand.
  set_mapping(data, 0, source_expression, destination_general, 0, 127);
  set_mapping(data, 1, source_ctrl1, destination_macros, 0, 127);
  set_mapping(data, 2, source_ctrl2, destination_general, 3, 64);
  data[mapping_offset + 2 * patch_mapping_slot_size + mapping_param::sidechain] = source_mod1;
  data[mapping_offset + 2 * patch_mapping_slot_size + mapping_param::sidechain_amount] = 70;
  return patch;
}

bool patch_is_empty(const patch_t& patch) {
  const uint8_t* data = patch.data;
  const uint8_t mod1_kind = data[mod_offset];
  const uint8_t mapping2_source = data[mapping_offset + patch_mapping_slot_size + mapping_param::source];
  return std::memcmp(patch.name, empty_name, sizeof(empty_name)) == 0 && data[general_color] == 0 &&
         data[osc_offset] == metapatch_osc::sine && data[osc_offset + patch_osc_slot_size] == 0 &&
         data[fx_offset] == 0 && data[mod_offset + patch_mod_slot_size] == 0 &&
         (mod1_kind == 0 || mod1_kind == metapatch_mod::lfo_simple) &&
         (mapping2_source == 0 || mapping2_source == source_ctrl1 || mapping2_source == source_ctrl2) &&
         data[mapping_offset + 3 * patch_mapping_slot_size + mapping_param::source] == 0;
}

patch_metadata_t patch_metadata(const patch_t& patch) {
  patch_metadata_t metadata{};
  // The name field may come from anywhere; never read past its 16 characters.
  for (size_t i = 0; i < patch_name_size - 1 && patch.name[i] != 0; ++i)
    metadata.name[i] = patch.name[i];
  metadata.color = patch.data[general_color];
  return metadata;
}

#pragma once
// Seeded random patches for the record and bank tests: every parameter byte a valid value of its
// type (module kinds, enumerated ordinals, ranges), bytes beyond a module's parameters random, now
// and then a typed slot holding a kind the catalogue does not list.

#include "patch/metapatch.h"

#include <cstdint>
#include <cstring>
#include <random>

inline uint8_t random_value_of(const metapatch_type_t& type, std::mt19937& rng) {
  if (type.representation == metapatch_repr_enumerated && type.values != nullptr) {
    return static_cast<uint8_t>(rng() % type.value_count);
  }
  if (type.representation == metapatch_repr_continuous) {
    return static_cast<uint8_t>(rng() % 128);
  }
  return static_cast<uint8_t>(type.minimum + rng() % (type.maximum - type.minimum + 1u));
}

inline patch_t random_record_patch(std::mt19937& rng) {
  patch_t patch{};
  for (uint8_t section = 0; section < patch_section_count; ++section) {
    const metapatch_section_t& sec = metapatch_section[section];
    for (uint8_t slot = 0; slot < sec.slot_count; ++slot) {
      uint8_t* bytes = metapatch_module_param(patch.data, {section, slot});
      for (uint8_t k = 0; k < sec.slot_size; ++k) {
        bytes[k] = static_cast<uint8_t>(rng() % 128);
      }
      size_t first = 0;
      if (sec.typed) {
        const bool unlisted = rng() % 50 == 0;
        bytes[0] = static_cast<uint8_t>(unlisted ? sec.module_count + rng() % (128u - sec.module_count)
                                                 : rng() % sec.module_count);
        first = 1;
      }
      const metapatch_module_t* module = metapatch_module(patch.data, {section, slot});
      for (size_t k = first; module != nullptr && k < module->param_count; ++k) {
        bytes[k] = random_value_of(*module->params[k].type, rng);
      }
    }
  }
  // Names of 0..16 bytes, sometimes with the two-byte "°".
  const size_t length = rng() % 17;
  for (size_t k = 0; k < length; ++k) {
    if (k + 1 < length && rng() % 8 == 0) {
      patch.name[k] = static_cast<char>(0xC2);
      patch.name[++k] = static_cast<char>(0xB0);
    } else {
      patch.name[k] = static_cast<char>(' ' + rng() % 95);
    }
  }
  return patch;
}

// What a write and read give back: bytes beyond each module's parameters are 0, and a typed slot of
// an unlisted kind, written as absent bytes, comes back empty (`none`, all zeros).
inline patch_t record_round_trip_of(const patch_t& patch) {
  patch_t expected = patch;
  for (uint8_t section = 0; section < patch_section_count; ++section) {
    const metapatch_section_t& sec = metapatch_section[section];
    for (uint8_t slot = 0; slot < sec.slot_count; ++slot) {
      uint8_t* bytes = metapatch_module_param(expected.data, {section, slot});
      const metapatch_module_t* module = metapatch_module(expected.data, {section, slot});
      if (module == nullptr) {
        std::memset(bytes, 0, sec.slot_size);
      } else {
        std::memset(bytes + module->param_count, 0, sec.slot_size - module->param_count);
      }
    }
  }
  return expected;
}

inline bool same_data_and_name(const patch_t& a, const patch_t& b) {
  return std::memcmp(a.data, b.data, sizeof a.data) == 0 && std::memcmp(a.name, b.name, sizeof a.name) == 0;
}

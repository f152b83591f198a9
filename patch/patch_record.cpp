#include "patch/patch_record.h"

#include "patch/metapatch.h"

#include <cstring>

namespace {

constexpr uint8_t record_version = 1;
constexpr size_t name_offset = patch_record_body_offset;
constexpr size_t data_offset = patch_record_body_offset + patch_name_size;
constexpr size_t name_max_length = patch_name_size - 1;

bool stores_stable_id(const metapatch_type_t& type) {
  return type.representation == metapatch_repr_enumerated && type.values != nullptr;
}

uint8_t write_value(const metapatch_type_t& type, uint8_t value) {
  if (!stores_stable_id(type)) {
    return value;
  }
  return value < type.value_count ? type.values[value].stable_id : patch_absent_value;
}

// A byte with bit 7 set was absent in the writer's catalogue: the parameter takes its default.
// A stable id that no value of the type has becomes 0x80.
uint8_t read_value(const metapatch_param_t& param, uint8_t stored) {
  if (stored & 0x80) {
    return param.default_value;
  }
  const metapatch_type_t& type = *param.type;
  if (type.representation == metapatch_repr_enumerated && type.stable_id_inverse != nullptr) {
    return type.stable_id_inverse[stored];
  }
  return stored;
}

size_t slot_offset(uint8_t section, uint8_t slot) {
  return patch_section_offset[section] + size_t{metapatch_section[section].slot_size} * slot;
}

void write_slot(const uint8_t* data, uint8_t section, uint8_t slot, uint8_t* out) {
  const size_t size = metapatch_section[section].slot_size;
  const uint8_t* in = data + slot_offset(section, slot);
  const metapatch_module_t* module = metapatch_module(data, {section, slot});
  size_t k = 0;
  if (module != nullptr) {
    for (; k < module->param_count; ++k) {
      out[k] = write_value(*module->params[k].type, in[k]);
    }
  }
  std::memset(out + k, patch_absent_value, size - k);
}

void read_slot(uint8_t* data, uint8_t section, uint8_t slot) {
  const metapatch_section_t& sec = metapatch_section[section];
  uint8_t* bytes = data + slot_offset(section, slot);
  size_t first = 0;
  if (sec.typed) {
    // Byte 0 picks the module: decode it before asking which module governs the slot.
    bytes[0] = read_value(sec.modules[0].params[0], bytes[0]);
    first = 1;
  }
  const metapatch_module_t* module = metapatch_module(data, {section, slot});
  if (module == nullptr) {
    // An unknown kind: byte 0 keeps 0x80 and the slot is empty.
    std::memset(bytes + 1, 0, sec.slot_size - 1u);
    return;
  }
  size_t k = first;
  for (; k < module->param_count; ++k) {
    bytes[k] = read_value(module->params[k], bytes[k]);
  }
  std::memset(bytes + k, 0, sec.slot_size - k);
}

// Copies a name, up to its first zero or 16 bytes, into a 17-byte field zero-filled to its end.
// The bytes travel as they are, well-formed UTF-8 or not: only display converts them.
void copy_name(char* field, const uint8_t* name) {
  std::memset(field, 0, patch_name_size);
  for (size_t k = 0; k < name_max_length && name[k] != 0; ++k) {
    field[k] = static_cast<char>(name[k]);
  }
}

bool is_continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 character at s[0..available), or 0 when it is malformed or cut off.
size_t utf8_character_length(const uint8_t* s, size_t available) {
  const uint8_t lead = s[0];
  if (lead < 0x80) {
    return 1;
  }
  // After some leads the second byte's range narrows: no overlong forms, no surrogates, nothing
  // above U+10FFFF.
  size_t length = 0;
  uint8_t second_low = 0x80;
  uint8_t second_high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    second_low = lead == 0xE0 ? 0xA0 : 0x80;
    second_high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    second_low = lead == 0xF0 ? 0x90 : 0x80;
    second_high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  if (length > available || s[1] < second_low || s[1] > second_high) {
    return 0;
  }
  for (size_t k = 2; k < length; ++k) {
    if (!is_continuation(s[k])) {
      return 0;
    }
  }
  return length;
}

} // namespace

size_t patch_name_valid_length(const uint8_t* s, size_t max) {
  size_t length = 0;
  while (length < max && s[length] != 0) {
    const size_t character = utf8_character_length(s + length, max - length);
    if (character == 0) {
      break;
    }
    length += character;
  }
  return length;
}

size_t patch_name_display(const uint8_t* s, size_t max, char* out) {
  static constexpr char replacement[] = "\xEF\xBF\xBD"; // U+FFFD
  size_t length = 0;
  size_t k = 0;
  while (k < max && s[k] != 0) {
    const size_t character = utf8_character_length(s + k, max - k);
    if (character == 0) {
      std::memcpy(out + length, replacement, 3);
      length += 3;
      ++k;
    } else {
      std::memcpy(out + length, s + k, character);
      length += character;
      k += character;
    }
  }
  out[length] = 0;
  return length;
}

size_t patch_write(const patch_t& patch, uint8_t* out) {
  out[0] = patch_record_magic;
  out[1] = record_version;
  copy_name(reinterpret_cast<char*>(out + name_offset), reinterpret_cast<const uint8_t*>(patch.name));
  for (uint8_t section = 0; section < patch_section_count; ++section) {
    for (uint8_t slot = 0; slot < metapatch_section[section].slot_count; ++slot) {
      write_slot(patch.data, section, slot, out + data_offset + slot_offset(section, slot));
    }
  }
  std::memset(out + data_offset + patch_param_bytes, patch_absent_value,
              patch_record_size - data_offset - patch_param_bytes);
  return patch_record_size;
}

size_t patch_read_body(const uint8_t*& cursor, const uint8_t* end, patch_t& patch) {
  if (end < cursor || static_cast<size_t>(end - cursor) < patch_record_body_size) {
    return 0;
  }
  copy_name(patch.name, cursor);
  std::memcpy(patch.data, cursor + patch_name_size, patch_param_bytes);
  for (uint8_t section = 0; section < patch_section_count; ++section) {
    for (uint8_t slot = 0; slot < metapatch_section[section].slot_count; ++slot) {
      read_slot(patch.data, section, slot);
    }
  }
  cursor += patch_record_body_size;
  return patch_record_body_size;
}

bool patch_read(patch_t& patch, const uint8_t* in, size_t size) {
  if (size < patch_record_size || in[0] != patch_record_magic || in[1] > metapatch.version) {
    return false;
  }
  const uint8_t* cursor = in + patch_record_body_offset;
  return patch_read_body(cursor, in + size, patch) == patch_record_body_size;
}

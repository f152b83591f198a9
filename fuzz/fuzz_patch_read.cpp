// Reads arbitrary bytes as a patch record and as a record body through a bounded cursor. A patch
// that was read holds only values of the catalogue (or 0x80 for what it does not list) and the name
// bytes of the record as they stand, and one more write and read changes nothing further.

#include "patch/metapatch.h"
#include "patch/patch_record.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

void check_patch(const patch_t& patch) {
  const size_t name_length = std::strlen(patch.name);
  check(name_length < patch_name_size);
  for (uint8_t section = 0; section < patch_section_count; ++section) {
    const metapatch_section_t& sec = metapatch_section[section];
    for (uint8_t slot = 0; slot < sec.slot_count; ++slot) {
      const uint8_t* bytes = patch.data + patch_section_offset[section] + sec.slot_size * slot;
      const metapatch_module_t* module = metapatch_module(patch.data, {section, slot});
      const size_t used = module != nullptr ? module->param_count : 1;
      for (size_t k = 0; k < sec.slot_size; ++k) {
        check(bytes[k] < 0x80 || bytes[k] == patch_absent_value);
        check(k < used || bytes[k] == 0);
      }
      for (size_t k = 0; module != nullptr && k < module->param_count; ++k) {
        const metapatch_type_t& type = *module->params[k].type;
        if (type.representation == metapatch_repr_enumerated && type.stable_id_inverse != nullptr) {
          check(bytes[k] < type.value_count || bytes[k] == patch_absent_value);
        }
      }
    }
  }
}

void check_settles(const patch_t& patch) {
  uint8_t record[patch_record_size];
  patch_t once{};
  patch_write(patch, record);
  check(patch_read(once, record, sizeof record));
  patch_t twice{};
  patch_write(once, record);
  check(patch_read(twice, record, sizeof record));
  check(std::memcmp(&once, &twice, sizeof once) == 0);
}

} // namespace

// Reads the input as it stands, then (so that short inputs reach the decoding of every slot) as the
// body (name field and parameter bytes) of a record with a good header, the rest of it absent.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint8_t padded[patch_record_size];
  std::memset(padded, patch_absent_value, sizeof padded);
  padded[0] = patch_record_magic;
  padded[1] = 1;
  std::memset(padded + 2, 0, patch_name_size);
  const size_t copied = size < sizeof padded - 2 ? size : sizeof padded - 2;
  std::memcpy(padded + 2, data, copied);
  patch_t whole{};
  check(patch_read(whole, padded, sizeof padded));
  check(std::strncmp(whole.name, reinterpret_cast<const char*>(padded + 2), patch_name_size - 1) == 0);
  check_patch(whole);
  check_settles(whole);

  patch_t patch{};
  if (patch_read(patch, data, size)) {
    check(size >= patch_record_size);
    check_patch(patch);
    check_settles(patch);
  } else {
    const patch_t untouched{};
    check(std::memcmp(&patch, &untouched, sizeof patch) == 0);
  }

  patch_t body{};
  const uint8_t* cursor = data;
  const size_t read = patch_read_body(cursor, data + size, body);
  check(read == 0 || read == patch_record_body_size);
  check(cursor == data + read);
  if (read != 0) {
    check_patch(body);
  }
  return 0;
}

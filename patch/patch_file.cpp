/*
 * Sorts file names by their ending and turns a file's bytes, already in memory, into a bank or a
 * patch. Both readers check the size before any parsing, then leave the format to the bank or
 * sysex reader.
 */
#include "patch/patch_file.h"

#include "patch/patch_default.h"
#include "patch/patch_sysex.h"

#include <algorithm>
#include <cstring>

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

template <size_t n> bool ends_with(const char* name, size_t length, const char (&suffix)[n]) {
  // n counts the terminating zero, so ".velororu-bank" gives 15 - 1 = 14. Only the name is
  // lowered: suffixes must be lower case.
  constexpr size_t suffix_length = n - 1;
  return length >= suffix_length &&
         std::equal(name + length - suffix_length, name + length, suffix, [](char a, char b) { return lower(a) == b; });
}

} // namespace

patch_file_kind_t patch_file_kind(const char* name, size_t length) {
  if (ends_with(name, length, patch_file_bank_extension)) {
    return patch_file_kind_bank;
  }
  // ".velororu-patch.syx" ends with ".syx" as well.
  if (ends_with(name, length, patch_file_patch_extension) || ends_with(name, length, patch_file_sysex_extension)) {
    return patch_file_kind_patch;
  }
  return patch_file_kind_none;
}

bool patch_file_read_bank(const uint8_t* data, size_t size, patch_t* bank) {
  if (size < patch_file_bank_size_min || size > patch_file_size_max) {
    return false;
  }
  // Read aside first: a file that holds no bank leaves the caller's bank as it was.
  patch_t read[patch_bank_capacity];
  const size_t count = patch_bank_read(read, data, size);
  if (count == 0) {
    return false;
  }
  const patch_t empty = patch_default();
  // patch_bank_read leaves entries from count on unwritten; with count 3, this fills 3..199 before
  // all 200 are copied out.
  std::fill(read + count, read + patch_bank_capacity, empty);
  std::copy(read, read + patch_bank_capacity, bank);
  return true;
}

bool patch_file_read_patch(const uint8_t* data, size_t size, patch_t& patch) {
  return size <= patch_file_size_max && patch_sysex_read_file(data, size, patch);
}

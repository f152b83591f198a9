// Reads arbitrary bytes as a bank image, and as a bank file the way an import does. Patches beyond
// the count read stay as they were; a bank file either fills all 200 slots, those after the patches
// it holds with the default patch, or leaves the bank untouched.

#include "patch/patch_bank.h"
#include "patch/patch_default.h"
#include "patch/patch_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

patch_t bank[patch_bank_capacity];
patch_t marker;

void check_bank_file(const uint8_t* data, size_t size, size_t read) {
  for (patch_t& patch : bank) {
    patch = marker;
  }
  const bool taken = patch_file_read_bank(data, size, bank);
  check(taken == (read > 0 && size >= patch_file_bank_size_min && size <= patch_file_size_max));
  const patch_t empty = patch_default();
  for (size_t i = 0; i < patch_bank_capacity; ++i) {
    if (!taken) {
      check(std::memcmp(&bank[i], &marker, sizeof marker) == 0);
    } else if (i >= read) {
      check(std::memcmp(&bank[i], &empty, sizeof empty) == 0);
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::memset(&marker, 0xA5, sizeof marker);
  for (patch_t& patch : bank) {
    patch = marker;
  }
  const size_t read = patch_bank_read(bank, data, size);
  check(read <= patch_bank_capacity);
  for (size_t i = read; i < patch_bank_capacity; ++i) {
    check(std::memcmp(&bank[i], &marker, sizeof marker) == 0);
  }
  check_bank_file(data, size, read);
  return 0;
}

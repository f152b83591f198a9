// Reads arbitrary bytes as a bank image. Patches beyond the count read stay as they were.

#include "patch/patch_bank.h"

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
  return 0;
}

// Decodes arbitrary streams. The first byte picks a small output capacity, so that the cut at the
// capacity is exercised; its output must be a prefix of the output of the full decode. Whatever a
// stream decodes to must survive the encoder and decoder unchanged.

#include "patch/heatshrink.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr size_t full_capacity = 4096;

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  const size_t small_capacity = data[0];
  const uint8_t* stream = data + 1;
  const size_t stream_size = size - 1;

  // Buffers of exactly the capacity given, so that any write past it is seen.
  const auto full = std::make_unique<uint8_t[]>(full_capacity);
  const size_t decoded = heatshrink_decode(stream, stream_size, full.get(), full_capacity);
  check(decoded <= full_capacity);

  const auto small = std::make_unique<uint8_t[]>(small_capacity);
  const size_t cut = heatshrink_decode(stream, stream_size, small.get(), small_capacity);
  check(cut == (decoded < small_capacity ? decoded : small_capacity));
  check(std::memcmp(small.get(), full.get(), cut) == 0);

  const size_t bound = heatshrink_encode_bound(decoded);
  const auto packed = std::make_unique<uint8_t[]>(bound);
  const size_t packed_size = heatshrink_encode(full.get(), decoded, packed.get(), bound);
  check(decoded == 0 || packed_size > 0);
  // Room for more than the original: the re-encoded stream must not decode to anything extra.
  const auto again = std::make_unique<uint8_t[]>(decoded + heatshrink_max_copy);
  check(heatshrink_decode(packed.get(), packed_size, again.get(), decoded + heatshrink_max_copy) == decoded);
  check(std::memcmp(again.get(), full.get(), decoded) == 0);
  return 0;
}

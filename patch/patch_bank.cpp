#include "patch/patch_bank.h"

#include "patch/heatshrink.h"
#include "patch/metapatch.h"
#include "patch/patch_record.h"

namespace {

constexpr uint8_t bank_version = 1;
constexpr size_t length_size = 2;

// A compressed entry never needs more than the limit: a stream of literals only is 9/8 of the record.
static_assert(heatshrink_encode_bound(patch_record_size) <= patch_bank_entry_max);

// The lengths of a compressed image add up to at most 200 entries of 1026 bytes.
constexpr int64_t length_budget = int64_t{patch_bank_capacity} * (length_size + patch_record_size);

constexpr size_t uncompressed_image_size = patch_bank_header_size + patch_bank_capacity * patch_record_body_size;

size_t read_uncompressed(patch_t* patches, const uint8_t* image, size_t size) {
  if (size < uncompressed_image_size) {
    return 0;
  }
  const uint8_t* cursor = image + patch_bank_header_size;
  for (size_t i = 0; i < patch_bank_capacity; ++i) {
    patch_read_body(cursor, image + size, patches[i]);
  }
  return patch_bank_capacity;
}

size_t read_compressed(patch_t* patches, const uint8_t* image, size_t size) {
  uint8_t record[patch_bank_entry_max];
  size_t position = patch_bank_header_size;
  int64_t budget = length_budget;
  for (size_t i = 0; i < patch_bank_capacity; ++i) {
    if (size - position < length_size) {
      return i;
    }
    // The length is signed: a negative one ends the image like a zero one.
    const auto length = static_cast<int16_t>(image[position] | (image[position + 1] << 8));
    if (length <= 0 || length > budget || static_cast<size_t>(length) > size - position - length_size) {
      return i;
    }
    const size_t entry_size = static_cast<size_t>(length);
    const size_t decoded = heatshrink_decode(image + position + length_size, entry_size, record, sizeof record);
    // patch_read refuses an output shorter than a whole record, so no byte that was not
    // decompressed is ever read.
    if (!patch_read(patches[i], record, decoded)) {
      return i;
    }
    position += length_size + entry_size;
    budget -= static_cast<int64_t>(length_size + entry_size);
  }
  return patch_bank_capacity;
}

} // namespace

size_t patch_bank_write(const patch_t* patches, uint64_t n, uint8_t* out) {
  const uint64_t count = n < patch_bank_capacity ? n : patch_bank_capacity;
  out[0] = patch_bank_magic;
  out[1] = bank_version;
  size_t position = patch_bank_header_size;
  uint8_t record[patch_record_size];
  for (uint64_t i = 0; i < count; ++i) {
    patch_write(patches[i], record);
    const size_t length = heatshrink_encode(record, sizeof record, out + position + length_size, patch_bank_entry_max);
    out[position] = static_cast<uint8_t>(length & 0xFF);
    out[position + 1] = static_cast<uint8_t>(length >> 8);
    position += length_size + length;
  }
  return position;
}

size_t patch_bank_read(patch_t* patches, const uint8_t* image, size_t size) {
  if (size < patch_bank_header_size || image[1] > metapatch.version) {
    return 0;
  }
  if (image[0] == patch_bank_magic_uncompressed) {
    return read_uncompressed(patches, image, size);
  }
  if (image[0] == patch_bank_magic) {
    return read_compressed(patches, image, size);
  }
  return 0;
}

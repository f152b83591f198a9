#include "patch/factory_bank.h"
#include "patch/factory_bank_make.h"
#include "patch/heatshrink.h"
#include "patch/patch_bank.h"
#include "patch/patch_default.h"
#include "patch/patch_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

namespace {

// The committed data is what the generator makes today: a change to the catalogue, the record
// format or the random patch recipe shows up here until the data is regenerated
// (cmake --build <build> --target factory_bank).
TEST(FactoryBank, IsWhatTheGeneratorMakes) {
  std::vector<uint8_t> image(patch_bank_write_bound(factory_bank_patch_count));
  const size_t size = factory_bank_make_image(image.data(), image.size());
  ASSERT_GT(size, 0u);
  ASSERT_EQ(factory_bank_data_size, size + factory_bank_padding);
  EXPECT_EQ(std::memcmp(factory_bank_data, image.data(), size), 0);
  for (size_t i = size; i < factory_bank_data_size; ++i)
    EXPECT_EQ(factory_bank_data[i], 0) << "byte " << i;
}

TEST(FactoryBank, EveryEntryDecompressesToAWholeRecord) {
  ASSERT_GE(factory_bank_data_size, 2u);
  EXPECT_EQ(factory_bank_data[0], 'b');
  EXPECT_EQ(factory_bank_data[1], 1);
  size_t position = 2;
  uint8_t record[patch_bank_entry_max];
  for (size_t i = 0; i < factory_bank_patch_count; ++i) {
    ASSERT_LE(position + 2, factory_bank_data_size) << "entry " << i;
    const size_t length = factory_bank_data[position] | (factory_bank_data[position + 1] << 8);
    ASSERT_GT(length, 0u) << "entry " << i;
    ASSERT_LE(position + 2 + length, factory_bank_data_size) << "entry " << i;
    const size_t decoded = heatshrink_decode(factory_bank_data + position + 2, length, record, sizeof(record));
    ASSERT_EQ(decoded, patch_record_size) << "entry " << i;
    EXPECT_EQ(record[0], 'P') << "entry " << i;
    EXPECT_EQ(record[1], 1) << "entry " << i;
    position += 2 + length;
  }
  // The image ends after its 200 entries; only the zero bytes follow.
  EXPECT_EQ(position + factory_bank_padding, factory_bank_data_size);
}

TEST(FactoryBank, ReadsAsTwoHundredPatches) {
  std::vector<patch_t> patches(factory_bank_patch_count);
  ASSERT_EQ(patch_bank_read(patches.data(), factory_bank_data, factory_bank_data_size), 200u);

  std::set<uint8_t> colours;
  for (size_t i = 0; i < patches.size(); ++i) {
    const patch_metadata_t metadata = patch_metadata(patches[i]);
    EXPECT_GT(std::strlen(metadata.name), 0u) << "slot " << i;
    EXPECT_LE(std::strlen(metadata.name), factory_bank_name_max) << "slot " << i;
    colours.insert(metadata.color);
    // The empty slots, and only they, read as the default patch.
    EXPECT_EQ(patch_is_empty(patches[i]), i >= factory_bank_first_empty_slot) << "slot " << i;
  }
  EXPECT_EQ(colours.size(), 9u);

  // Slot 1 is the default sound with a new name, a longer release and more reverb.
  const patch_t defaults = patch_default();
  EXPECT_STREQ(patches[0].name, "Soft Sine");
  EXPECT_EQ(std::memcmp(patches[0].data + 128, defaults.data + 128, patch_param_bytes - 128), 0);
  EXPECT_EQ(patches[0].data[64 + 1], 40); // reverb send
}

} // namespace

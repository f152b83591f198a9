/*
 * Exercises patch_bank_write and patch_bank_read on images held in memory. A compressed image is
 * 'b', a version byte and then entries, where an entry is a two-byte length, low byte first, and
 * the heatshrink stream of one patch record. An uncompressed image is 'B', a version byte and 200
 * record bodies. Images come from the writer or are put together by hand, are often damaged, and
 * are then read into a bank whose slots were marked beforehand. Comparing the returned count with
 * the marks left over shows whether a rejected entry changed its slot.
 */
#include "patch/patch_bank.h"

#include "patch/heatshrink.h"
#include "patch/patch_record.h"
#include "record_test_patches.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using bytes_t = std::vector<uint8_t>;

// One generator runs through the whole list, so the patches vary within it while the seed fixes
// the sequence they are drawn from.
std::vector<patch_t> random_patches(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<patch_t> patches;
  for (size_t i = 0; i < n; ++i) {
    patches.push_back(random_record_patch(rng));
  }
  return patches;
}

bytes_t write_bank(const std::vector<patch_t>& patches) {
  bytes_t image(patch_bank_write_bound(patches.size()));
  // The buffer starts at the worst-case size and shrinks to what was written, because the tests
  // take image.size() as the end of the data.
  image.resize(patch_bank_write(patches.data(), patches.size(), image.data()));
  return image;
}

// 200 patches marked by name, to see which ones a read touched.
std::vector<patch_t> marked_bank() {
  std::vector<patch_t> bank(patch_bank_capacity);
  for (patch_t& patch : bank) {
    std::strcpy(patch.name, "untouched");
  }
  return bank;
}

// The bank needs patch_bank_capacity slots whatever the image holds, since the reader is given no
// slot count.
size_t read_bank(const bytes_t& image, std::vector<patch_t>& bank) {
  return patch_bank_read(bank.data(), image.data(), image.size());
}

size_t count_untouched(const std::vector<patch_t>& bank) {
  size_t n = 0;
  for (const patch_t& patch : bank) {
    n += std::string(patch.name) == "untouched" ? 1 : 0;
  }
  return n;
}

// Stored names keep their bytes through a bank, well-formed UTF-8 or not.
TEST(patch_bank, names_keep_their_bytes) {
  // The third name is 16 bytes long and ends in a UTF-8 lead byte with nothing after it; the last
  // one is well-formed.
  const std::string names[] = {"Caf\xE9 Pad", "AB\xFF\xFE", "ABCDEFGHIJKLMNO\xC2", "Pad 15\xC2\xB0"};
  std::vector<patch_t> patches = random_patches(std::size(names), 1108);
  for (size_t i = 0; i < patches.size(); ++i) {
    // Clearing the field first removes the random name and leaves the zero that ends the string
    // when it is compared below.
    std::memset(patches[i].name, 0, sizeof patches[i].name);
    std::memcpy(patches[i].name, names[i].data(), names[i].size());
  }
  std::vector<patch_t> bank = marked_bank();
  ASSERT_EQ(read_bank(write_bank(patches), bank), patches.size());
  for (size_t i = 0; i < patches.size(); ++i) {
    EXPECT_EQ(std::string(bank[i].name), names[i]) << i;
  }
}

TEST(patch_bank, full_bank_round_trips) {
  const std::vector<patch_t> patches = random_patches(patch_bank_capacity, 1107);
  const bytes_t image = write_bank(patches);
  ASSERT_EQ(image[0], 'b');
  ASSERT_EQ(image[1], 1);

  std::vector<patch_t> bank = marked_bank();
  ASSERT_EQ(read_bank(image, bank), patch_bank_capacity);
  for (size_t i = 0; i < patch_bank_capacity; ++i) {
    // The expected value has been through a record itself, because a record may normalise some
    // values of a random patch.
    EXPECT_TRUE(same_data_and_name(bank[i], record_round_trip_of(patches[i]))) << "patch " << i;
  }
}

TEST(patch_bank, writer_stops_at_200_and_writes_no_closing_length) {
  const std::vector<patch_t> patches = random_patches(patch_bank_capacity + 5, 7);
  // The bound is taken for all 205 patches, so running out of room can't be what stops the writer
  // at 200.
  bytes_t image(patch_bank_write_bound(patches.size()));
  const size_t size = patch_bank_write(patches.data(), patches.size(), image.data());
  const bytes_t exact = write_bank({patches.begin(), patches.begin() + patch_bank_capacity});
  EXPECT_EQ(size, exact.size());

  // Walking the lengths covers the image exactly.
  size_t position = 2;
  for (size_t i = 0; i < patch_bank_capacity; ++i) {
    // Steps over the length and its stream: length bytes 0x2C 0x01 mean 44 + 256 = 300, so
    // position moves on by 302. A closing length would leave two bytes uncounted at the end.
    position += 2 + size_t{exact[position]} + size_t{exact[position + 1]} * 256;
  }
  EXPECT_EQ(position, exact.size());
}

// Builds one entry the way the bank stores it, from raw bytes of any content, so that tests can
// compress records the writer would never produce.
bytes_t entry_of(const bytes_t& raw) {
  bytes_t stream(heatshrink_encode_bound(raw.size()));
  stream.resize(heatshrink_encode(raw.data(), raw.size(), stream.data(), stream.size()));
  bytes_t entry = {static_cast<uint8_t>(stream.size() & 0xFF), static_cast<uint8_t>(stream.size() >> 8)};
  entry.insert(entry.end(), stream.begin(), stream.end());
  return entry;
}

bytes_t record_bytes(const patch_t& patch) {
  bytes_t record(patch_record_size);
  patch_write(patch, record.data());
  return record;
}

struct entry_case {
  const char* what;
  bytes_t tail;
  size_t read; // entries read after the good ones before it
};

TEST(patch_bank, stops_at_bad_or_missing_entries) {
  const bytes_t good = entry_of(record_bytes(random_patches(1, 3)[0]));
  bytes_t short_record = record_bytes(patch_t{});
  // The record is cut before compression, so the stream itself is sound and the fault only shows
  // in the decompressed size.
  short_record.resize(500);
  bytes_t wrong_magic = record_bytes(patch_t{});
  wrong_magic[0] = 'p';
  bytes_t wrong_version = record_bytes(patch_t{});
  wrong_version[1] = 2;

  // Lengths are signed 16-bit values: 0xFF 0xFF is -1 and 0x00 0x80 is -32768. In "length past the
  // end", 16 bytes are promised and two follow. The good entry at the end proves that the
  // hand-built image can be read at all.
  const entry_case cases[] = {
      {"end of data", {}, 0},
      {"half a length", {0x05}, 0},
      {"length 0", {0x00, 0x00}, 0},
      {"length -1", {0xFF, 0xFF}, 0},
      {"length -32768", {0x00, 0x80}, 0},
      {"length past the end", {0x10, 0x00, 0xFF, 0xFF}, 0},
      {"one byte of stream", {0x01, 0x00, 0xFF}, 0},
      {"decompresses to 500 bytes", entry_of(short_record), 0},
      {"record magic 'p'", entry_of(wrong_magic), 0},
      {"record version 2", entry_of(wrong_version), 0},
      {"good entry", good, 1},
  };
  // Each tail is tried as the first entry and after a good one, which must still be read: the good
  // tail then gives 1 + 1 = 2.
  for (size_t before = 0; before <= 1; ++before) {
    for (const entry_case& c : cases) {
      bytes_t image = {'b', 1};
      for (size_t i = 0; i < before; ++i) {
        image.insert(image.end(), good.begin(), good.end());
      }
      image.insert(image.end(), c.tail.begin(), c.tail.end());
      std::vector<patch_t> bank = marked_bank();
      const size_t read = read_bank(image, bank);
      EXPECT_EQ(read, before + c.read) << c.what << " after " << before;
      EXPECT_EQ(count_untouched(bank), patch_bank_capacity - read) << c.what;
    }
  }
}

TEST(patch_bank, refuses_bad_headers) {
  // Only the two header bytes change between cases, so the three entries behind them can't be the
  // reason for a refusal.
  const bytes_t image = write_bank(random_patches(3, 9));
  struct header_case {
    const char* what;
    uint8_t magic;
    uint8_t version;
    size_t read;
  };
  const header_case cases[] = {
      {"good", 'b', 1, 3}, {"version 0", 'b', 0, 3}, {"version 2", 'b', 2, 0}, {"magic 'x'", 'x', 1, 0},
      {"magic 'P'", 'P', 1, 0},
  };
  for (const header_case& c : cases) {
    bytes_t copy = image;
    copy[0] = c.magic;
    copy[1] = c.version;
    std::vector<patch_t> bank = marked_bank();
    EXPECT_EQ(read_bank(copy, bank), c.read) << c.what;
    EXPECT_EQ(count_untouched(bank), patch_bank_capacity - c.read) << c.what;
  }
  std::vector<patch_t> bank = marked_bank();
  // The buffer still holds the whole image; only the size passed in says that the header is
  // incomplete.
  EXPECT_EQ(patch_bank_read(bank.data(), image.data(), 1), 0u);
  EXPECT_EQ(patch_bank_read(bank.data(), image.data(), 0), 0u);
}

TEST(patch_bank, truncated_images_read_the_whole_entries_before_the_cut) {
  const bytes_t image = write_bank(random_patches(3, 11));
  std::vector<size_t> entry_ends;
  // Collects the offset just past each entry, starting after the two header bytes.
  for (size_t position = 2; position < image.size();) {
    position += 2 + size_t{image[position]} + size_t{image[position + 1]} * 256;
    entry_ends.push_back(position);
  }
  ASSERT_EQ(entry_ends.size(), 3u);
  for (size_t cut = 0; cut <= image.size(); ++cut) {
    // A copy of exactly `cut` bytes, so that the sanitizers see any read past it.
    const bytes_t truncated(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(cut));
    size_t whole = 0;
    // An entry counts once its last byte is inside the cut: a cut at entry_ends[0] gives 1, one
    // byte less gives 0. Cuts inside the header give 0 as well.
    while (whole < entry_ends.size() && entry_ends[whole] <= cut) {
      ++whole;
    }
    std::vector<patch_t> bank = marked_bank();
    ASSERT_EQ(read_bank(truncated, bank), whole) << "cut at " << cut;
  }
}

TEST(patch_bank, lengths_beyond_the_budget_stop_reading) {
  // Entries padded to 32,000 bytes: the zero bits after the stream only add output past the record.
  bytes_t entry = entry_of(record_bytes(random_patches(1, 5)[0]));
  entry.resize(2 + 32000, 0);
  // 32000 is 0x7D00, stored as 0x00 0x7D. It stays below 32768, so the signed length is still
  // positive.
  entry[0] = 32000 & 0xFF;
  entry[1] = 32000 >> 8;
  bytes_t image = {'b', 1};
  // All seven entries lie completely inside the image, so a count of six can't come from reaching
  // the end of the data.
  for (int i = 0; i < 7; ++i) {
    image.insert(image.end(), entry.begin(), entry.end());
  }
  // Six entries use 192,012 of the 205,200 bytes; the seventh no longer fits.
  std::vector<patch_t> bank = marked_bank();
  EXPECT_EQ(read_bank(image, bank), 6u);
}

bytes_t uncompressed_image(const std::vector<patch_t>& patches, uint8_t version) {
  bytes_t image = {'B', version};
  for (const patch_t& patch : patches) {
    const bytes_t record = record_bytes(patch);
    // Skips the record's own magic and version; the image has one header for all bodies.
    image.insert(image.end(), record.begin() + 2, record.begin() + 2 + patch_record_body_size);
  }
  return image;
}

TEST(patch_bank, reads_uncompressed_images_of_200_bodies) {
  const std::vector<patch_t> patches = random_patches(patch_bank_capacity, 13);
  for (uint8_t version : {0, 1}) {
    const bytes_t image = uncompressed_image(patches, version);
    std::vector<patch_t> bank = marked_bank();
    ASSERT_EQ(read_bank(image, bank), patch_bank_capacity);
    for (size_t i = 0; i < patch_bank_capacity; ++i) {
      EXPECT_TRUE(same_data_and_name(bank[i], record_round_trip_of(patches[i]))) << "patch " << i;
    }
  }

  bytes_t short_image = uncompressed_image(patches, 1);
  // One missing byte refuses the whole image, whereas a truncated compressed image still gives its
  // whole entries.
  short_image.pop_back();
  std::vector<patch_t> bank = marked_bank();
  EXPECT_EQ(read_bank(short_image, bank), 0u);
  EXPECT_EQ(count_untouched(bank), patch_bank_capacity);

  bytes_t newer = uncompressed_image(patches, 1);
  newer[1] = 2;
  EXPECT_EQ(read_bank(newer, bank), 0u);

  // Any content reads: 200 bodies of noise.
  std::mt19937 rng(17);
  bytes_t noise = {'B', 1};
  noise.resize(2 + patch_bank_capacity * patch_record_body_size);
  for (size_t k = 2; k < noise.size(); ++k) {
    noise[k] = static_cast<uint8_t>(rng());
  }
  EXPECT_EQ(read_bank(noise, bank), patch_bank_capacity);
}

TEST(patch_bank, garbage_images_read_partially_or_not_at_all) {
  std::mt19937 rng(99);
  const bytes_t good = write_bank(random_patches(4, 19));
  for (int trial = 0; trial < 2000; ++trial) {
    bytes_t image = good;
    // Overwrite a few random bytes after the header, sometimes cut the image.
    const int flips = 1 + static_cast<int>(rng() % 8);
    for (int f = 0; f < flips; ++f) {
      // The index starts at 2, which keeps the header valid and lets the damage reach lengths and
      // streams.
      image[2 + rng() % (image.size() - 2)] = static_cast<uint8_t>(rng());
    }
    if (rng() % 2 == 0) {
      // The new size can be anything from 0 to one less than the full size, so a cut may also fall
      // inside the header.
      image.resize(rng() % image.size());
    }
    std::vector<patch_t> bank = marked_bank();
    const size_t read = read_bank(image, bank);
    ASSERT_LE(read, 4u) << "trial " << trial;
    ASSERT_EQ(count_untouched(bank), patch_bank_capacity - read) << "trial " << trial;
  }
}

} // namespace

// Patch and bank files as the imports read them: kinds by name, size limits, default slots after
// a short bank, and no read past the end of the file's bytes (checked against a guard page).

#include "patch/patch_file.h"

#include "patch/patch_default.h"
#include "patch/patch_record.h"
#include "patch/patch_sysex.h"
#include "record_test_patches.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using bytes_t = std::vector<uint8_t>;

// The bytes placed so that they end right where an inaccessible page begins: a read past them
// faults at once, in any build.
class GuardedBytes {
public:
  // Rounds the size up to whole pages and adds one page as the guard. With 4096-byte pages, 5000
  // bytes take two pages plus the guard, 12288 in all, and data_ starts at 8192 - 5000 = 3192. For
  // empty input the guard is the only page and data_ points at it, so reading even one byte
  // faults.
  explicit GuardedBytes(const bytes_t& bytes) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t pages = (bytes.size() + page - 1) / page;
    mapped_ = (pages + 1) * page;
    base_ = static_cast<uint8_t*>(mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    EXPECT_NE(base_, MAP_FAILED);
    EXPECT_EQ(mprotect(base_ + pages * page, page, PROT_NONE), 0);
    data_ = base_ + pages * page - bytes.size();
    // An empty vector may return a null data(), which memcpy must not be given even for zero
    // bytes.
    if (!bytes.empty())
      std::memcpy(data_, bytes.data(), bytes.size());
    size_ = bytes.size();
  }
  // Unmaps the guard page together with the data, so pointers from data() are valid only while the
  // object lives.
  ~GuardedBytes() { munmap(base_, mapped_); }
  // A copy would hold the same mapping and unmap it a second time.
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;

  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

private:
  uint8_t* base_ = nullptr;
  uint8_t* data_ = nullptr;
  size_t mapped_ = 0;
  size_t size_ = 0;
};

std::vector<patch_t> named_patches(size_t n, const char* prefix) {
  // The seed is fixed, so lists of different lengths start with the same patches. The default-slot
  // test relies on this when it checks a four-patch bank against a list of three.
  std::mt19937 rng(7);
  std::vector<patch_t> patches;
  for (size_t i = 0; i < n; ++i) {
    patch_t patch = random_record_patch(rng);
    const std::string name = prefix + std::to_string(i);
    std::memset(patch.name, 0, sizeof patch.name);
    // Copies at most one byte less than the field, so the last byte stays zero and the name is
    // always terminated.
    std::memcpy(patch.name, name.data(), std::min(name.size(), sizeof patch.name - 1));
    patches.push_back(patch);
  }
  return patches;
}

bytes_t compressed_bank(const std::vector<patch_t>& patches) {
  bytes_t image(patch_bank_write_bound(patches.size()));
  image.resize(patch_bank_write(patches.data(), patches.size(), image.data()));
  return image;
}

// 'B', version 1, 200 record bodies.
bytes_t uncompressed_bank(const std::vector<patch_t>& patches) {
  bytes_t image{patch_bank_magic_uncompressed, 1};
  uint8_t record[patch_record_size];
  for (const patch_t& patch : patches) {
    patch_write(patch, record);
    // Leaves out the bytes before the body, since the bank's header stands in for those of the
    // single records.
    image.insert(image.end(), record + patch_record_body_offset,
                 record + patch_record_body_offset + patch_record_body_size);
  }
  return image;
}

// Turns a patch into its record bytes, so that two patches can be compared with == on vectors.
bytes_t record_of(const patch_t& patch) {
  bytes_t record(patch_record_size);
  patch_write(patch, record.data());
  return record;
}

// The patch as a record carries it (a random patch may hold values the record normalises).
bytes_t carried(const patch_t& patch) {
  patch_t back{};
  // Written, read back and written again: the result can be compared directly with record_of() of
  // a slot that was read from a bank.
  const bytes_t record = record_of(patch);
  EXPECT_TRUE(patch_read(back, record.data(), record.size()));
  return record_of(back);
}

std::vector<patch_t> marked_bank() {
  std::vector<patch_t> bank(patch_bank_capacity);
  for (patch_t& patch : bank)
    std::strcpy(patch.name, "untouched");
  return bank;
}

TEST(patch_file, kinds_follow_the_name_ending_in_any_case) {
  // The ending must come last and include its dot: ".syx" alone is a patch, "syx" is nothing, and
  // a bank ending followed by ".txt" doesn't count.
  const struct {
    const char* name;
    patch_file_kind_t kind;
  } cases[] = {
      {"My.velororu-bank", patch_file_kind_bank},
      {"MY.VELORORU-BANK", patch_file_kind_bank},
      {"Lead.velororu-patch", patch_file_kind_patch},
      {"Lead.velororu-patch.syx", patch_file_kind_patch},
      {"Patch.SYX", patch_file_kind_patch},
      {".syx", patch_file_kind_patch},
      {"syx", patch_file_kind_none},
      {"bank.velororu-bank.txt", patch_file_kind_none},
      {"Lead.velororu-patc", patch_file_kind_none},
      {"", patch_file_kind_none},
  };
  for (const auto& c : cases)
    EXPECT_EQ(patch_file_kind(c.name, std::strlen(c.name)), c.kind) << c.name;
}

TEST(patch_file, bank_files_are_refused_when_short_foreign_or_oversized) {
  const bytes_t full_uncompressed = uncompressed_bank(named_patches(patch_bank_capacity, "U"));
  // Has to be longer than 200 bytes, because the cases below take its first 199 and 200 bytes and
  // expect the entry to be incomplete.
  const bytes_t one_patch = compressed_bank(named_patches(1, "C"));
  bytes_t oversized = compressed_bank(named_patches(3, "O"));
  // One byte above the limit, with three good entries still at the front, so the size is what gets
  // it refused.
  oversized.resize(patch_file_size_max + 1, 0);
  bytes_t foreign = compressed_bank(named_patches(3, "F"));
  foreign[0] = 'x';
  const struct {
    const char* what;
    bytes_t bytes;
  } cases[] = {
      {"199 bytes of a good image", bytes_t(one_patch.begin(), one_patch.begin() + 199)},
      {"neither b nor B", foreign},
      {"'B' one byte short", bytes_t(full_uncompressed.begin(), full_uncompressed.end() - 1)},
      {"'B' header only", bytes_t(full_uncompressed.begin(), full_uncompressed.begin() + 200)},
      {"'b' whose first entry is cut", bytes_t(one_patch.begin(), one_patch.begin() + 200)},
      {"above 4 MiB", oversized},
      {"empty", {}},
  };
  for (const auto& c : cases) {
    const GuardedBytes file(c.bytes);
    std::vector<patch_t> bank = marked_bank();
    // Refusal has to leave the bank as it was: no slot is overwritten, not even with the default
    // patch.
    EXPECT_FALSE(patch_file_read_bank(file.data(), file.size(), bank.data())) << c.what;
    for (const patch_t& patch : bank)
      ASSERT_STREQ(patch.name, "untouched") << c.what;
  }
}

TEST(patch_file, bank_slots_after_those_read_become_the_default_patch) {
  const auto patches = named_patches(3, "P");
  const bytes_t image = compressed_bank(patches);
  // A smaller image would be refused for its size before any slot was filled.
  ASSERT_GE(image.size(), patch_file_bank_size_min);
  // A fourth entry cut off by the end of the file ends the bank after three.
  bytes_t cut = compressed_bank(named_patches(4, "P"));
  // Taking ten bytes off the end damages only the fourth entry, so both images must give the same
  // bank.
  cut.resize(cut.size() - 10);
  for (const bytes_t& bytes : {image, cut}) {
    const GuardedBytes file(bytes);
    std::vector<patch_t> bank = marked_bank();
    ASSERT_TRUE(patch_file_read_bank(file.data(), file.size(), bank.data()));
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(record_of(bank[i]), carried(patches[i])) << i;
    // Unlike patch_bank_read, which leaves unread slots alone, the file reader overwrites them, so
    // slots 3 to 199 must have lost their mark.
    const bytes_t empty = record_of(patch_default());
    for (size_t i = 3; i < patch_bank_capacity; ++i)
      ASSERT_EQ(record_of(bank[i]), empty) << i;
  }
}

TEST(patch_file, whole_uncompressed_bank_reads_all_200) {
  const auto patches = named_patches(patch_bank_capacity, "U");
  const GuardedBytes file(uncompressed_bank(patches));
  // 2 header bytes and 200 bodies of 977 bytes make 195,402; a changed body size shows up here
  // before the read is tested.
  ASSERT_EQ(file.size(), 2 + 200 * 977u);
  std::vector<patch_t> bank = marked_bank();
  ASSERT_TRUE(patch_file_read_bank(file.data(), file.size(), bank.data()));
  // The first and last names show that the slots keep the order of the file.
  EXPECT_STREQ(bank[0].name, "U0");
  EXPECT_STREQ(bank[199].name, "U199");
}

TEST(patch_file, patch_files_read_records_and_dumps_up_to_the_limit) {
  patch_t lead = patch_default();
  std::strcpy(lead.name, "Lead");
  const bytes_t record = record_of(lead);
  const auto dump_vector = QELDataFromPatch(lead);
  const bytes_t dump(dump_vector.begin(), dump_vector.end());
  bytes_t oversized = record;
  // One byte past the limit, while at_limit below is exactly as long as allowed, so the two cases
  // pin the boundary from both sides.
  oversized.resize(patch_file_size_max + 1, 0xF8);
  bytes_t at_limit = dump;
  // 0xF8 is a MIDI real-time byte, which may appear anywhere in a stream, so the padding doesn't
  // alter the dump.
  at_limit.resize(patch_file_size_max, 0xF8);
  const struct {
    const char* what;
    bytes_t bytes;
    bool read;
  } cases[] = {
      {"bare record", record, true},
      {"dump", dump, true},
      {"dump padded with real-time bytes to the limit", at_limit, true},
      {"record above the limit", oversized, false},
      {"record one byte short", bytes_t(record.begin(), record.end() - 1), false},
      {"dump cut inside its first message", bytes_t(dump.begin(), dump.begin() + 20), false},
      {"empty", {}, false},
  };
  for (const auto& c : cases) {
    const GuardedBytes file(c.bytes);
    patch_t patch{};
    // The mark shows whether a failed read has already changed the caller's patch; after a
    // successful one the name must be "Lead".
    std::strcpy(patch.name, "untouched");
    EXPECT_EQ(patch_file_read_patch(file.data(), file.size(), patch), c.read) << c.what;
    EXPECT_STREQ(patch.name, c.read ? "Lead" : "untouched") << c.what;
  }
}

} // namespace

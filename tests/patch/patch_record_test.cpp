/*
 * Pins the byte layout of the patch record and checks how patch_write and patch_read mirror each
 * other. Writing tests build a patch, pass it through `write` and inspect raw record bytes or read
 * the record back; reading tests start from `base_record`, overwrite chosen bytes and inspect the
 * resulting patch. A record holds a magic byte, a version byte, 17 name bytes, 960 patch bytes and
 * closing bytes of 0x80. Kinds and enumerated values travel as stable ids rather than in-memory
 * ordinals, and 0x80 in the record marks an absent byte.
 */
#include "patch/patch_record.h"

#include "patch/metapatch.h"
#include "patch/patch_default.h"
#include "record_test_patches.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>

namespace {

using record_t = std::array<uint8_t, patch_record_size>;

// 2 header bytes + 17 name bytes = 19, so patch byte 128 (oscillator 1's kind) sits at record byte
// 147.
constexpr size_t data_offset = 19; // record offset of patch byte 0

// A wrong size is reported with EXPECT, which does not stop the test, so the caller still gets the
// record and goes on to its own checks.
record_t write(const patch_t& patch) {
  record_t record{};
  EXPECT_EQ(patch_write(patch, record.data()), patch_record_size);
  return record;
}

// The copy stops one byte short of the field, so the zero from `patch{}` remains as terminator
// even for an overlong name.
patch_t named(const char* name) {
  patch_t patch{};
  std::strncpy(patch.name, name, sizeof patch.name - 1);
  return patch;
}

TEST(patch_record, writes_header_name_and_absent_bytes) {
  patch_t patch = named("Test");
  patch.data[128] = 34; // oscillator 1: sine, 4 parameters
  const record_t record = write(patch);

  EXPECT_EQ(record[0], 'P');
  EXPECT_EQ(record[1], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[2])), "Test");
  // "Test" fills record bytes 2 to 5; the rest of the name field is padded with 0, not with the
  // 0x80 used for absent patch bytes.
  for (size_t k = 6; k <= 18; ++k) {
    EXPECT_EQ(record[k], 0) << "name byte " << k;
  }
  // 979 = 19 + 960, the first byte after the patch bytes.
  for (size_t k = 979; k < patch_record_size; ++k) {
    EXPECT_EQ(record[k], 0x80) << "closing byte " << k;
  }
  // The sine's 4 parameters take slot bytes 0 to 3, its kind being byte 0; the other 16 of the
  // slot's 20 bytes belong to no parameter.
  for (size_t k = 4; k < 20; ++k) {
    EXPECT_EQ(record[data_offset + 128 + k], 0x80) << "sine slot byte " << k;
  }
  // Starts at 1 because byte 0 is the slot's kind, here `none`.
  for (size_t k = 1; k < 20; ++k) {
    EXPECT_EQ(record[data_offset + 148 + k], 0x80) << "empty oscillator 2 byte " << k;
  }
}

TEST(patch_record, default_patch_stores_stable_ids_and_reads_back_whole) {
  const patch_t patch = patch_default();
  const record_t record = write(patch);
  EXPECT_EQ(record[data_offset + 128], 14); // sine, ordinal 34
  EXPECT_EQ(record[data_offset + 608], 1);  // expression
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[2])), "(empty)");

  // The memcmp below spans the whole struct, including the reserved byte that patch_read does not
  // touch, so `back` has to start zeroed.
  patch_t back{};
  ASSERT_TRUE(patch_read(back, record.data(), record.size()));
  EXPECT_EQ(std::memcmp(&back, &patch, sizeof patch), 0);
}

// One patch byte in both its forms: `ordinal` is the value in patch.data, `stable_id` the byte
// expected in the record. Sine, for example, is 34 in memory and 14 in the record.
struct stable_id_case {
  const char* what;
  size_t offset; // patch byte
  uint8_t ordinal;
  uint8_t stable_id;
};

TEST(patch_record, stores_kinds_and_enumerated_values_by_stable_id) {
  // Offset 188 is the kind of effect 1 (128 + 3 x 20), and 608 to 617 lie in mapping 1, whose
  // sidechain is byte 9. The last two rows are plain numbers, which must pass through unchanged.
  const stable_id_case cases[] = {
      {"oscillator sine", 128, 34, 14},
      {"oscillator bow", 128, 1, 30},
      {"effect modal_resonator", 188, 1, 1},
      {"pitch_source poly_first", 129, 3, 5},
      {"pitch_source poly_lowest", 129, 6, 3},
      {"mapping source expression", 608, 1, 1},
      {"mapping source hold_pedal", 608, 8, 41},
      {"mapping sidechain mod1", 617, 12, 9},
      {"destination module number is its own id", 609, 5, 5},
      {"continuous mapping amount unchanged", 611, 99, 99},
  };
  for (const stable_id_case& c : cases) {
    patch_t patch{};
    patch.data[128] = 34; // sine, so that byte 129 is its pitch_source
    // Set after the sine, so that the rows with offset 128 replace the kind with their own.
    patch.data[c.offset] = c.ordinal;
    const record_t record = write(patch);
    EXPECT_EQ(record[data_offset + c.offset], c.stable_id) << c.what;

    patch_t back{};
    ASSERT_TRUE(patch_read(back, record.data(), record.size()));
    EXPECT_EQ(back.data[c.offset], c.ordinal) << c.what;
  }
}

// An unlisted kind makes its whole 20-byte slot absent, since the parameters cannot be interpreted
// without it; an unlisted source is checked for its own byte only. Source ordinals run from 0 to
// 46, so 47 is the first one outside.
TEST(patch_record, writes_an_unlisted_kind_or_ordinal_as_absent) {
  patch_t patch{};
  patch.data[148] = 100; // oscillator 2 kind beyond the 61 kinds
  patch.data[608] = 47;  // mapping 1 source beyond the 47 value sources
  const record_t record = write(patch);
  for (size_t k = 0; k < 20; ++k) {
    EXPECT_EQ(record[data_offset + 148 + k], 0x80) << "byte " << k;
  }
  EXPECT_EQ(record[data_offset + 608], 0x80);
}

// A record of the zero patch (every typed slot `none`) to modify byte by byte.
record_t base_record() { return write(patch_t{}); }

TEST(patch_record, absent_general_bytes_read_as_defaults) {
  record_t record = base_record();
  // Without this the record would carry the zero patch's own values, such as volume 0, and no
  // default would be used.
  std::memset(&record[data_offset], 0x80, 16);
  patch_t patch{};
  ASSERT_TRUE(patch_read(patch, record.data(), record.size()));
  // volume 127, colour grey, semitone 64, fine 64, glide time 0, glide type constant_time, tuning and
  // polyphony global; bytes 8..15 are not parameters of `general`.
  const uint8_t expected[16] = {127, 0, 64, 64, 0, 1, 0, 0};
  EXPECT_EQ(std::memcmp(patch.data, expected, sizeof expected), 0);
}

// Separates two cases: an id that is present but unknown reads as 0x80, while an absent byte reads
// as the parameter's default, or as `none` for a kind.
TEST(patch_record, unlisted_stable_ids_read_as_0x80) {
  record_t record = base_record();
  record[data_offset + 128] = 0x7F; // no oscillator kind has id 127
  // Non-zero filler, so that the check for zeros below proves the parameters of an unknown kind
  // are dropped rather than copied.
  std::memset(&record[data_offset + 129], 5, 19);
  record[data_offset + 148] = 14;   // sine
  record[data_offset + 149] = 0x7F; // no pitch source has id 127
  record[data_offset + 150] = 0x80; // absent: the default 64
  record[data_offset + 188] = 0x80; // an absent kind reads as `none`
  patch_t patch{};
  ASSERT_TRUE(patch_read(patch, record.data(), record.size()));

  EXPECT_EQ(patch.data[128], 0x80);
  for (size_t k = 129; k < 148; ++k) {
    EXPECT_EQ(patch.data[k], 0) << "byte " << k;
  }
  // With an unknown kind in the slot there is no module to look up, so not even parameter 0 has an
  // address.
  EXPECT_EQ(patch_param(patch.data, {patch_section_osc, 0, 0}), nullptr);
  EXPECT_EQ(patch.data[148], 34);
  EXPECT_EQ(patch.data[149], 0x80);
  EXPECT_EQ(patch.data[150], 64);
  EXPECT_EQ(patch.data[188], 0);
}

TEST(patch_record, refuses_bad_headers_and_short_input) {
  struct header_case {
    const char* what;
    uint8_t magic;
    uint8_t version;
    size_t size;
    bool accepted;
  };
  // Versions 0 and 1 are both accepted. In the two short rows the array itself is still full; only
  // the size passed to patch_read is smaller.
  const header_case cases[] = {
      {"version 1", 'P', 1, patch_record_size, true},
      {"version 0", 'P', 0, patch_record_size, true},
      {"version 2", 'P', 2, patch_record_size, false},
      {"lower-case magic", 'p', 1, patch_record_size, false},
      {"one byte short", 'P', 1, patch_record_size - 1, false},
      {"empty", 'P', 1, 0, false},
  };
  const patch_t original = named("Keep me");
  for (const header_case& c : cases) {
    record_t record = write(named("Other"));
    record[0] = c.magic;
    record[1] = c.version;
    patch_t patch = original;
    // Makes the patch differ from the record in its data as well as its name, so a partial read
    // before the refusal would show in the memcmp.
    patch.data[0] = 11;
    const patch_t before = patch;
    EXPECT_EQ(patch_read(patch, record.data(), c.size), c.accepted) << c.what;
    if (!c.accepted) {
      EXPECT_EQ(std::memcmp(&patch, &before, sizeof patch), 0) << c.what << ": patch touched";
    }
  }
}

TEST(patch_record, read_body_refuses_a_short_cursor) {
  const record_t record = write(named("Body"));
  patch_t patch{};
  // The body starts after the magic and version bytes, which patch_read_body does not look at.
  const uint8_t* cursor = record.data() + 2;
  // One byte too few returns 0 and leaves both cursor and patch as they were; the full size
  // returns the byte count and moves the cursor past the body.
  EXPECT_EQ(patch_read_body(cursor, cursor + patch_record_body_size - 1, patch), 0u);
  EXPECT_EQ(cursor, record.data() + 2);
  EXPECT_EQ(patch.name[0], 0);
  EXPECT_EQ(patch_read_body(cursor, cursor + patch_record_body_size, patch), patch_record_body_size);
  EXPECT_EQ(cursor, record.data() + 2 + patch_record_body_size);
  EXPECT_STREQ(patch.name, "Body");
}

// The reserved byte is not restored from the record: the caller's 0x5A must survive a successful
// read.
TEST(patch_record, leaves_the_reserved_byte) {
  const record_t record = write(named("R"));
  patch_t patch{};
  patch.reserved = 0x5A;
  ASSERT_TRUE(patch_read(patch, record.data(), record.size()));
  EXPECT_EQ(patch.reserved, 0x5A);
}

// The names are std::string, not char pointers, because a stored name may contain a zero, as in
// the 5-byte "AB\0CD".
struct name_case {
  const char* what;
  std::string stored;   // bytes of the name field, up to 17
  std::string expected; // the name as kept
};

// A name keeps its bytes, well-formed UTF-8 or not, up to its first zero or 16 bytes.
TEST(patch_record, names_keep_their_bytes_up_to_16_or_the_first_zero) {
  // Literals such as "\xB0" "CD" are split because a hex escape would otherwise swallow the C and
  // D as further digits. The rows cut mid-character are 17 bytes long, for example 15 letters plus
  // a 2-byte degree sign, and lose just the last byte.
  const name_case cases[] = {
      {"16 characters survive whole", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
      {"a 17th byte is never kept", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP"},
      {"a zero ends the name", std::string("AB\0CD", 5), "AB"},
      {"degree sign inside", "Pad 15\xC2\xB0 warm", "Pad 15\xC2\xB0 warm"},
      {"degree sign across the 16th byte", "ABCDEFGHIJKLMNO\xC2\xB0", "ABCDEFGHIJKLMNO\xC2"},
      {"degree sign ending at 16", "ABCDEFGHIJKLMN\xC2\xB0", "ABCDEFGHIJKLMN\xC2\xB0"},
      {"four-byte character across the 16th byte", "ABCDEFGHIJKLM\xF0\x9F\x8E\xB9", "ABCDEFGHIJKLM\xF0\x9F\x8E"},
      {"Latin-1 byte", "Caf\xE9 Pad", "Caf\xE9 Pad"},
      {"stray continuation byte", "AB\xB0" "CD", "AB\xB0" "CD"},
      {"overlong encoding", "AB\xC0\x80" "CD", "AB\xC0\x80" "CD"},
      {"surrogate", "AB\xED\xA0\x80" "CD", "AB\xED\xA0\x80" "CD"},
      {"beyond U+10FFFF", "AB\xF4\x90\x80\x80", "AB\xF4\x90\x80\x80"},
      {"invalid lead", "AB\xFF" "CD", "AB\xFF" "CD"},
  };
  for (const name_case& c : cases) {
    // Through a patch and patch_write.
    patch_t patch{};
    // Copies without adding a terminator: a 17-byte name fills the field, and patch_write has to
    // end it by itself.
    std::memcpy(patch.name, c.stored.data(), c.stored.size());
    const record_t record = write(patch);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[2])), c.expected) << "write: " << c.what;
    // Record byte 18 is the 17th name byte (2 + 16), which must be zero even when the stored name
    // had a character there.
    EXPECT_EQ(record[18], 0) << c.what;

    // Through a record's name field and patch_read.
    record_t raw = base_record();
    std::memcpy(&raw[2], c.stored.data(), c.stored.size());
    patch_t back{};
    ASSERT_TRUE(patch_read(back, raw.data(), raw.size()));
    EXPECT_EQ(std::string(back.name), c.expected) << "read: " << c.what;
    EXPECT_EQ(back.name[16], 0) << c.what;
  }
}

// Display shows every byte that does not start a well-formed character as U+FFFD; a rename still
// cuts at the last whole character.
TEST(patch_record, names_display_ill_formed_bytes_as_replacement_characters) {
  // `rename_length` counts the bytes before the first ill-formed one: "Caf\xE9 Pad" gives 3,
  // although "Pad" after it is well formed.
  const struct {
    std::string stored;
    std::string shown;
    size_t rename_length;
  } cases[] = {
      {"Lead", "Lead", 4},
      {"Caf\xE9 Pad", "Caf\xEF\xBF\xBD Pad", 3},
      {"Pad 15\xC2\xB0", "Pad 15\xC2\xB0", 8},
      {"ABCDEFGHIJKLMNO\xC2", "ABCDEFGHIJKLMNO\xEF\xBF\xBD", 15},
      {"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD", 0},
      {std::string(16, '\x80'), [] {
         // Each of the 16 stray bytes becomes a 3-byte U+FFFD, 48 bytes in total.
         std::string all;
         for (int k = 0; k < 16; ++k) all += "\xEF\xBF\xBD";
         return all;
       }(), 0},
  };
  for (const auto& c : cases) {
    patch_t patch{};
    std::memcpy(patch.name, c.stored.data(), c.stored.size());
    const auto* name = reinterpret_cast<const uint8_t*>(patch.name);
    // Must hold the longest expansion plus a terminator, as the last row turns 16 bytes into 48
    // and `shown` is then read as a C string.
    char shown[patch_name_display_size(patch_name_size - 1)];
    EXPECT_EQ(patch_name_display(name, patch_name_size - 1, shown), c.shown.size()) << c.stored;
    EXPECT_EQ(std::string(shown), c.shown);
    EXPECT_EQ(patch_name_valid_length(name, patch_name_size - 1), c.rename_length) << c.stored;
  }
}

// The fixed seed makes a failing trial number reproducible. The result is compared with
// record_round_trip_of(patch) rather than the patch, because a write can lose information: an
// unlisted kind such as 100 is stored as 0x80 and comes back as `none`.
TEST(patch_record, random_patches_round_trip) {
  std::mt19937 rng(1106);
  for (int trial = 0; trial < 10000; ++trial) {
    const patch_t patch = random_record_patch(rng);
    const record_t record = write(patch);
    patch_t back{};
    ASSERT_TRUE(patch_read(back, record.data(), record.size()));
    ASSERT_TRUE(same_data_and_name(back, record_round_trip_of(patch))) << "trial " << trial;
    // What was read comes back unchanged through a second write and read.
    const record_t again = write(back);
    patch_t twice{};
    ASSERT_TRUE(patch_read(twice, again.data(), again.size()));
    ASSERT_TRUE(same_data_and_name(twice, back)) << "trial " << trial;
  }
}

} // namespace

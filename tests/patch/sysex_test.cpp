/*
 * Checks the SysEx form of a patch from both ends. Patches are written as records, compressed and
 * cut into F0..F7 messages, then read back through patch_sysex_read_file or fed to
 * patch_sysex_reader one message at a time. Small helpers split a dump into messages and join them
 * again, so a test can alter, drop or insert messages in between. Equality is judged on the
 * written records. The remaining tests feed foreign, cut, oversized or wrong data and check what
 * the reader ignores, recovers from or refuses.
 */
#include "patch/patch_sysex.h"

#include "patch/dsp_random.h"
#include "patch/heatshrink.h"
#include "patch/patch_default.h"
#include "patch/patch_random.h"
#include "patch/patch_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using bytes_t = std::vector<uint8_t>;
using record_t = std::array<uint8_t, patch_record_size>;

// Gives a patch a comparable form: two patches count as equal here when patch_write produces the
// same bytes for both.
record_t record_of(const patch_t& patch) {
  record_t record{};
  patch_write(patch, record.data());
  return record;
}

// The messages of a dump, each from F0 to F7.
std::vector<bytes_t> messages_of(const bytes_t& dump) {
  std::vector<bytes_t> messages;
  for (uint8_t byte : dump) {
    if (byte == 0xF0) {
      // A new message opens at each F0, so the dump must begin with F0: back() below needs a
      // message to append to. Payload bytes stay below 0x80 and cannot be taken for a start.
      messages.emplace_back();
    }
    messages.back().push_back(byte);
  }
  return messages;
}

// Undoes messages_of, giving one file again after a test has changed single messages.
bytes_t joined(const std::vector<bytes_t>& messages) {
  bytes_t all;
  for (const bytes_t& m : messages) {
    all.insert(all.end(), m.begin(), m.end());
  }
  return all;
}

patch_t random_patch(uint64_t seed) {
  // Seeding comes before the random fill, so a failure can be repeated from the seed it prints.
  dsp_random_seed(seed);
  patch_t patch = patch_default();
  metapatch_init_random(patch.data);
  // The byte 0xE9 puts a character above 0x7F into the name, which the message format must carry
  // through its 7-bit payload. The space after it also ends the hex escape.
  std::snprintf(patch.name, sizeof patch.name, "Caf\xE9 %llu", static_cast<unsigned long long>(seed));
  return patch;
}

bool reads_as(const bytes_t& file, const patch_t& expected) {
  patch_t back{};
  // The record comparison runs only after a successful read, so a refused file gives false
  // whatever `expected` holds.
  return patch_sysex_read_file(file.data(), file.size(), back) && record_of(back) == record_of(expected);
}

// The messages a writer sends for a payload of `size` bytes.
std::vector<bytes_t> messages_for_payload(const bytes_t& payload) {
  // Filling the writer by hand skips compression, so the test decides the exact payload bytes. The
  // payload must fit in writer.compressed, as memcpy does not check it.
  patch_sysex_writer writer;
  std::memcpy(writer.compressed, payload.data(), payload.size());
  writer.size = payload.size();
  writer.position = 0;
  std::vector<bytes_t> messages;
  uint8_t out[patch_sysex_message_max];
  // A length of 0 ends the dump. `out` is reused for each message, hence the copy into the vector.
  while (const size_t length = writer.next_message(out)) {
    messages.emplace_back(out, out + length);
  }
  return messages;
}

TEST(patch_sysex, every_dump_starts_with_the_header_and_the_record_magic) {
  // Six header bytes, then the flags byte 0x01 (first, more to follow), then the payload. Its
  // first two bytes, 0x62 0x28, are the escaped form of 0xA8.
  const bytes_t start = {0xF0, 0x00, 0x59, 0x6B, 0x4C, 0x10, 0x01, 0x62, 0x28, 0x40};
  for (const patch_t& patch : {patch_default(), patch_t{}, random_patch(1), random_patch(2)}) {
    const bytes_t dump = QELDataFromPatch(patch);
    ASSERT_GE(dump.size(), start.size());
    EXPECT_TRUE(std::equal(start.begin(), start.end(), dump.begin()));
    for (const bytes_t& m : messages_of(dump)) {
      EXPECT_LE(m.size(), patch_sysex_message_max);
      EXPECT_EQ(m.back(), 0xF7);
      // Skips the framing F0 and F7, the two bytes of a message that may be 0x80 or above.
      for (size_t k = 1; k + 1 < m.size(); ++k) {
        EXPECT_LT(m[k], 0x80);
      }
    }
  }
}

TEST(patch_sysex, payload_is_cut_into_chunks_of_28_with_first_and_last_flags) {
  struct chunk_case {
    size_t payload;
    std::vector<std::pair<uint8_t, size_t>> messages; // flags, payload bytes
  };
  // Flag 1 marks the first message, 2 the last, 3 a message that is both and 0 one in the middle.
  // So 57 bytes go out as 28 + 28 + 1 with flags 1, 0, 2, while 56 bytes end on a full message
  // with no empty one after it.
  const chunk_case cases[] = {
      {1, {{3, 1}}},
      {28, {{3, 28}}},
      {29, {{1, 28}, {2, 1}}},
      {56, {{1, 28}, {2, 28}}},
      {57, {{1, 28}, {0, 28}, {2, 1}}},
  };
  for (const chunk_case& c : cases) {
    const std::vector<bytes_t> messages = messages_for_payload(bytes_t(c.payload, 0x11));
    ASSERT_EQ(messages.size(), c.messages.size()) << c.payload;
    for (size_t k = 0; k < messages.size(); ++k) {
      EXPECT_EQ(messages[k][6], c.messages[k].first) << c.payload << " message " << k;
      // The 8 are the seven bytes from F0 to the flags plus the closing F7. The filler 0x11 needs
      // no escape, so payload and message bytes match one to one.
      EXPECT_EQ(messages[k].size(), 8 + c.messages[k].second) << c.payload << " message " << k;
    }
  }
  // Every 0xFF needs an escape and takes two bytes in the message, so this is a full buffer at its
  // most expensive.
  EXPECT_EQ(messages_for_payload(bytes_t(patch_sysex_payload_capacity, 0xFF)).size(), 55u);
}

TEST(patch_sysex, escapes_keep_every_byte_below_0x80) {
  // 0x61 goes before a literal 0x61 or 0x62, and 0x62 before a byte from 0x80 up, sent less 0x80.
  // So 0xE1 becomes 0x62 0x61 and 0x80 becomes 0x62 0x00, while 0x60 and 0x7F pass unchanged.
  const bytes_t message = messages_for_payload({0x61, 0x62, 0xE1, 0x60, 0x7F, 0x80}).at(0);
  const bytes_t escaped(message.begin() + 7, message.end() - 1);
  EXPECT_EQ(escaped, (bytes_t{0x61, 0x61, 0x61, 0x62, 0x62, 0x61, 0x60, 0x7F, 0x62, 0x00}));
}

TEST(patch_sysex, random_patches_round_trip_byte_exact) {
  for (uint64_t seed = 1; seed <= 10000; ++seed) {
    const patch_t patch = random_patch(seed);
    const bytes_t dump = QELDataFromPatch(patch);
    ASSERT_FALSE(dump.empty()) << seed;
    ASSERT_TRUE(reads_as(dump, patch)) << "seed " << seed;
  }
}

TEST(patch_sysex, reads_a_bare_record) {
  const patch_t patch = random_patch(7);
  const record_t record = record_of(patch);
  // The same entry point must take a record with no framing and no compression.
  EXPECT_TRUE(reads_as(bytes_t(record.begin(), record.end()), patch));
}

TEST(patch_sysex, accepts_models_4c_to_4e_only) {
  const patch_t patch = random_patch(11);
  const struct {
    uint8_t model;
    bool read;
  } cases[] = {{0x4B, false}, {0x4C, true}, {0x4D, true}, {0x4E, true}, {0x4F, false}};
  for (const auto& c : cases) {
    std::vector<bytes_t> messages = messages_of(QELDataFromPatch(patch));
    for (bytes_t& m : messages) {
      // Byte 4 holds the model and is changed in every message, so the whole dump claims the same
      // one. The cases include the neighbours just outside the accepted range, 0x4B and 0x4F.
      m[4] = c.model;
    }
    EXPECT_EQ(reads_as(joined(messages), patch), c.read) << std::hex << int(c.model);
  }
}

TEST(patch_sysex, other_messages_and_realtime_bytes_between_are_ignored) {
  const patch_t patch = random_patch(12);
  const std::vector<bytes_t> messages = messages_of(QELDataFromPatch(patch));
  const bytes_t tuning_dump = {0xF0, 0x7E, 0x00, 0x08, 0x01, 0x00, 0x41, 0x42, 0xF7};
  // Differs from the dump's own header in one byte, 0x6C for 0x6B. Its flags byte 3 would start
  // and end a dump if the message were wrongly accepted.
  const bytes_t other_maker = {0xF0, 0x00, 0x59, 0x6C, 0x4C, 0x10, 0x03, 0x11, 0xF7};
  bytes_t file = {0x90, 0x3C, 0x64};
  for (const bytes_t& m : messages) {
    file.insert(file.end(), tuning_dump.begin(), tuning_dump.end());
    file.insert(file.end(), other_maker.begin(), other_maker.end());
    file.push_back(0xF8);
    // A real-time byte inside the dump's own message leaves it intact.
    file.insert(file.end(), m.begin(), m.begin() + 7);
    // Falls between the flags byte and the payload, so the reader must skip it without storing it.
    file.push_back(0xFE);
    file.insert(file.end(), m.begin() + 7, m.end());
  }
  EXPECT_TRUE(reads_as(file, patch));
}

TEST(patch_sysex, a_dump_without_last_flag_is_read_at_the_end_of_the_file) {
  const patch_t patch = random_patch(13);
  std::vector<bytes_t> messages = messages_of(QELDataFromPatch(patch));
  // Clears only the last flag, leaving a first flag in place should the dump be a single message.
  messages.back()[6] &= static_cast<uint8_t>(~patch_sysex_flag_last);
  EXPECT_TRUE(reads_as(joined(messages), patch));
}

TEST(patch_sysex, a_first_message_in_the_middle_starts_afresh) {
  const patch_t first = random_patch(14);
  const patch_t second = random_patch(15);
  std::vector<bytes_t> cut = messages_of(QELDataFromPatch(first));
  // The first dump now stops without a last flag. The first flag of the second must discard what
  // was collected, or both payloads would run together.
  cut.resize(cut.size() / 2);
  const std::vector<bytes_t> whole = messages_of(QELDataFromPatch(second));
  cut.insert(cut.end(), whole.begin(), whole.end());
  EXPECT_TRUE(reads_as(joined(cut), second));
}

// A message of `payload` unescaped bytes with the given flags.
bytes_t long_message(uint8_t flags, size_t payload) {
  // The filler 0x11 is never escaped, so `payload` is also the number of bytes the reader has to
  // store; 4088 of them make a message of 4096 bytes.
  bytes_t m = {0xF0, 0x00, 0x59, 0x6B, 0x4C, 0x10, flags};
  m.insert(m.end(), payload, 0x11);
  m.push_back(0xF7);
  return m;
}

TEST(patch_sysex, a_dump_outgrowing_the_buffer_is_dropped) {
  const patch_t patch = random_patch(16);
  const bytes_t dump = QELDataFromPatch(patch);
  struct overflow_case {
    const char* what;
    std::vector<bytes_t> before; // messages before the good dump
    bool read;
  };
  // The second case offers 60 × 28 = 1680 payload bytes. In both, the good dump that follows must
  // still be read, so an overflow may not block later first flags.
  const overflow_case cases[] = {
      {"one message of 4088 bytes", {long_message(1, 4088)}, true},
      {"a run of 60 messages without first flag", std::vector<bytes_t>(60, long_message(0, 28)), true},
  };
  for (const overflow_case& c : cases) {
    bytes_t file = joined(c.before);
    file.insert(file.end(), dump.begin(), dump.end());
    EXPECT_EQ(reads_as(file, patch), c.read) << c.what;
  }
  // The good dump's last message grown past the buffer: no patch, and nothing stored past it.
  std::vector<bytes_t> messages = messages_of(dump);
  const bytes_t tail = long_message(2, 4088);
  // Inserted before the closing F7, so the last message keeps its own header and flags and only
  // its payload grows.
  messages.back().insert(messages.back().end() - 1, tail.begin() + 7, tail.end() - 1);
  patch_t back{};
  const bytes_t file = joined(messages);
  EXPECT_FALSE(patch_sysex_read_file(file.data(), file.size(), back));

  patch_sysex_reader reader;
  const bytes_t huge = long_message(3, 4088);
  // process takes a message from its flags byte up to, but without, F7: 6 header bytes and 1 end
  // byte drop out, leaving 4096 - 7 = 4089. A count of 0 afterwards shows that the oversized
  // payload was discarded.
  EXPECT_FALSE(reader.process(huge.data() + 6, huge.size() - 7, back));
  EXPECT_EQ(reader.count, 0u);
}

TEST(patch_sysex, refuses_dumps_that_are_not_a_record) {
  patch_sysex_reader reader;
  patch_t back{};
  const patch_t untouched{};
  // Empty, a lone last flag, a dump of a record of the wrong kind.
  uint8_t wrong_kind[patch_record_size];
  patch_write(random_patch(17), wrong_kind);
  // Only the first record byte is spoilt and the compression stays valid, so the refusal has to
  // come from the record check.
  wrong_kind[0] = 'p';
  patch_sysex_writer writer;
  writer.size = heatshrink_encode(wrong_kind, sizeof wrong_kind, writer.compressed, sizeof writer.compressed);
  EXPECT_FALSE(reader.process(nullptr, 0, back));
  const uint8_t last = patch_sysex_flag_last;
  EXPECT_FALSE(reader.process(&last, 1, back));
  uint8_t out[patch_sysex_message_max];
  bool read = false;
  while (const size_t length = writer.next_message(out)) {
    // Each call overwrites `read`, so after the loop it holds the answer to the last message,
    // where the dump is complete.
    read = reader.process(out + 6, length - 7, back);
  }
  EXPECT_FALSE(read);
  // A refused dump must leave the caller's patch as it was, down to the last byte.
  EXPECT_EQ(std::memcmp(&back, &untouched, sizeof back), 0);
}

} // namespace

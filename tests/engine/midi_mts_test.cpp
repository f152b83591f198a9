// MIDI Tuning Standard messages handed to the processor's callbacks.

#include "tests/engine/poly_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace poly_test;

// Records what the two tuning callbacks receive, so a test can tell an ignored message (no entry)
// from a repeated one (two entries).
struct MidiTuningStandard : testing::Test {
  poly_rig rig;
  struct dump_t {
    uint64_t program;
    std::string name;
    uint8_t first;
    uint8_t last;
  };
  std::vector<dump_t> dumps;
  struct change_t {
    uint64_t program;
    std::vector<uint8_t> data;
  };
  std::vector<change_t> changes;

  MidiTuningStandard() {
    rig->tuning_bulk_dump_callback = [this](uint64_t program, const char* name, const uint8_t* data) {
      // Keeps only the ends of the tuning data: 128 keys of 3 bytes make 384, so index 383 is the
      // last. The name is read as a C string and has to arrive terminated.
      dumps.push_back({program, name, data[0], data[383]});
    };
    rig->tuning_single_note_callback = [this](uint64_t program, const uint8_t* data, uint64_t length) {
      // Copies the bytes, so the record does not depend on how long the callback's pointer stays
      // valid.
      changes.push_back({program, std::vector<uint8_t>(data, data + length)});
    };
  }

  // A bulk dump of `body` bytes between F0 and F7 (406 is the standard length).
  static std::vector<uint8_t> bulk_dump(uint8_t device, uint8_t program, size_t body = 406,
                                        const char* name = "Just") {
    std::vector<uint8_t> m(body + 2, 0);
    m[0] = 0xF0;
    const uint8_t head[] = {0x7E, device, 0x08, 0x01, program};
    // Both this loop and the next stop at the end of the body, so a very short body cannot
    // overwrite the closing F7 or run past the vector.
    for (size_t i = 0; i < sizeof(head) && i < body; ++i)
      m[1 + i] = head[i];
    // The name field is message bytes 6 to 21; a shorter name leaves zeros behind it.
    for (size_t i = 0; name[i] && i < 16 && 6 + i < body + 1; ++i)
      m[6 + i] = static_cast<uint8_t>(name[i]);
    // Each byte holds its own position modulo 128, which reveals a shifted read and keeps the top
    // bit clear so that no byte looks like a status.
    for (size_t i = 22; i < body + 1; ++i)
      m[i] = static_cast<uint8_t>(i & 0x7F);
    m.back() = 0xF7;
    return m;
  }
};

TEST_F(MidiTuningStandard, BulkDumpLength) {
  rig.send(bulk_dump(0x7F, 3, 405));
  EXPECT_TRUE(dumps.empty()) << "one byte short";
  rig.send(bulk_dump(0x7F, 3, 406));
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0].program, 3u);
  EXPECT_EQ(dumps[0].name, "Just");
  EXPECT_EQ(dumps[0].first, 22);          // byte 22 of the message is data byte 0
  EXPECT_EQ(dumps[0].last, (405) & 0x7F); // data byte 383 is message byte 405
  rig.send(bulk_dump(0x7F, 4, 500));
  EXPECT_EQ(dumps.size(), 2u) << "longer is accepted";
}

TEST_F(MidiTuningStandard, DeviceId) {
  // An own id of 127 takes messages for other ids too, and a message sent to 127 reaches a device
  // with another id. Otherwise the two must match.
  const struct {
    uint8_t own;
    uint8_t sent;
    bool accepted;
  } cases[] = {{127, 5, true}, {127, 127, true}, {3, 5, false}, {3, 3, true}, {3, 127, true}};
  for (const auto& c : cases) {
    dumps.clear();
    rig->set_device_id(c.own);
    rig.send(bulk_dump(c.sent, 0));
    EXPECT_EQ(dumps.size(), c.accepted ? 1u : 0u) << "own " << int(c.own) << " sent " << int(c.sent);
  }
}

// The name fills its field with no zero after it, and tuning byte 0x16 follows directly. A name
// read on past 16 characters would fail the comparison.
TEST_F(MidiTuningStandard, SixteenCharacterNameArrivesWhole) {
  rig.send(bulk_dump(0x7F, 0, 406, "ABCDEFGHIJKLMNOP"));
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0].name, "ABCDEFGHIJKLMNOP");
}

TEST_F(MidiTuningStandard, SingleNoteChangeIsRealTimeOnly) {
  // The callback's data starts after the program byte: one change, key 0x45, then its three tuning
  // bytes.
  const std::vector<uint8_t> change = {0xF0, 0x7F, 0x7F, 0x08, 0x02, 0x01, 0x01, 0x45, 0x45, 0x10, 0x00, 0xF7};
  rig.send(change);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].program, 1u);
  EXPECT_EQ(changes[0].data, (std::vector<uint8_t>{0x01, 0x45, 0x45, 0x10, 0x00}));
  std::vector<uint8_t> non_real_time = change;
  // 0x7E marks the message as non-real-time; the rest is unchanged, so this byte alone causes the
  // refusal.
  non_real_time[1] = 0x7E;
  rig.send(non_real_time);
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(MidiTuningStandard, ForeignAndShortMessagesAreIgnored) {
  rig.send({0xF0, 0x7F, 0x7F, 0x08, 0xF7});             // four bytes
  rig.send({0xF0, 0x7F, 0x7F, 0x04, 0x02, 0x01, 0xF7}); // not the tuning standard
  rig.send({0xF0, 0x7F, 0x7F, 0x08, 0x09, 0x01, 0xF7}); // unknown sub-id
  rig.send({0xF0, 0x00, 0x59, 0x6B, 0x4C, 0xF7});      // a manufacturer's message
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(dumps.empty());
}

TEST_F(MidiTuningStandard, StrayEndOfExclusiveDoesNotRepeatADump) {
  std::vector<uint8_t> m = bulk_dump(0x7F, 2);
  // One extra F7 follows the dump in the same send and another comes alone. Neither may deliver
  // the collected bytes again.
  m.push_back(0xF7);
  rig.send(m);
  rig.send({0xF7});
  EXPECT_EQ(dumps.size(), 1u);
}

TEST_F(MidiTuningStandard, LongestAcceptedSysexAndOneLonger) {
  // The filler 0x11 is a valid data byte, so length is the only thing under test. Five bytes of
  // head leave 8185 for the callback.
  std::vector<uint8_t> m(8192, 0x11);
  m[0] = 0xF0;
  const uint8_t head[] = {0x7F, 0x7F, 0x08, 0x02, 0x00};
  std::copy(std::begin(head), std::end(head), m.begin() + 1);
  m.back() = 0xF7; // 8190 bytes between F0 and F7
  rig.send(m);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].data.size(), 8190u - 5u);
  // Inserting inside the data keeps the head and the closing F7 in place, and the message is
  // dropped whole, not cut to the limit.
  m.insert(m.begin() + 10, 0x11); // 8191 bytes
  rig.send(m);
  EXPECT_EQ(changes.size(), 1u);
}

} // namespace

// The MIDI byte assembler and the registered-parameter parser.

#include "engine/midi/synth_midi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Feeds a stream and writes what completes: "90 3C 40" for a short message (its size in bytes),
// "sysex N" for a System Exclusive body of N bytes.
std::string events(synth_midi_parser& parser, const std::vector<uint8_t>& bytes) {
  std::string out;
  for (const uint8_t b : bytes) {
    // The message starts zeroed for each byte, so all that a completed message prints must come
    // from the parser's own memory. For 90 3C 40 3E 40 the second message still shows 90, although
    // that status was sent only once.
    midi_msg_t m{};
    char text[32];
    switch (parser.feed(b, m)) {
    case synth_midi_parser::result_t::message: {
      const size_t n = midi_msg_size(m.status);
      if (n == 3)
        std::snprintf(text, sizeof(text), "%02X %02X %02X", m.status, m.data1, m.data2);
      else if (n == 2)
        std::snprintf(text, sizeof(text), "%02X %02X", m.status, m.data1);
      else
        std::snprintf(text, sizeof(text), "%02X", m.status);
      break;
    }
    case synth_midi_parser::result_t::sysex:
      std::snprintf(text, sizeof(text), "sysex %zu", parser.sysex_size());
      break;
    case synth_midi_parser::result_t::none:
      // Goes on with the next byte and skips the append below, because text has not been written
      // for this one.
      continue;
    }
    out += out.empty() ? text : std::string(", ") + text;
  }
  return out;
}

struct stream_case {
  const char* what;
  std::vector<uint8_t> bytes;
  const char* expected;
};

class MidiParserStreams : public testing::TestWithParam<stream_case> {};

TEST_P(MidiParserStreams, ProduceTheirMessages) {
  // Each row gets a new parser, so running status or an unfinished sysex cannot leak into the next
  // row.
  synth_midi_parser parser;
  EXPECT_EQ(events(parser, GetParam().bytes), GetParam().expected) << GetParam().what;
}

// Real-time bytes, F8 and up, come out at once and leave the pending message alone: in 90 3C F8 40
// the clock is reported first and the last 40 still completes the note. A channel status drops
// what is pending, so 90 3C B0 07 64 gives only B0 07 64.
INSTANTIATE_TEST_SUITE_P(
    Table, MidiParserStreams,
    testing::Values(
        stream_case{"note-on", {0x90, 0x3C, 0x40}, "90 3C 40"},
        stream_case{"running status", {0x90, 0x3C, 0x40, 0x3E, 0x40}, "90 3C 40, 90 3E 40"},
        stream_case{"clock inside a note-on", {0x90, 0x3C, 0xF8, 0x40}, "F8, 90 3C 40"},
        stream_case{"active sensing between running notes", {0x90, 0x3C, 0x40, 0xFE, 0x3E, 0x41},
                    "90 3C 40, FE, 90 3E 41"},
        stream_case{"two-byte messages run on", {0xC0, 0x05, 0x06, 0xD1, 0x40}, "C0 05, C0 06, D1 40"},
        stream_case{"bend", {0xE0, 0x00, 0x40}, "E0 00 40"},
        stream_case{"data without a status", {0x3C, 0x40, 0x90, 0x3C, 0x40}, "90 3C 40"},
        stream_case{"a new status abandons a message", {0x90, 0x3C, 0xB0, 0x07, 0x64}, "B0 07 64"},
        stream_case{"start, continue, stop", {0xFA, 0xFB, 0xFC}, "FA, FB, FC"},
        stream_case{"sysex", {0xF0, 0x7E, 0x01, 0x02, 0xF7}, "sysex 3"},
        stream_case{"empty sysex", {0xF0, 0xF7}, "sysex 0"},
        stream_case{"clock inside a sysex", {0xF0, 0x7E, 0xF8, 0x01, 0xF7}, "F8, sysex 2"},
        stream_case{"a stray F7 after a sysex is not a second sysex", {0xF0, 0x7E, 0x01, 0xF7, 0xF7}, "sysex 2"},
        stream_case{"data after a sysex belongs to nothing", {0xF0, 0x7E, 0xF7, 0x01, 0x02, 0xF7}, "sysex 1"},
        stream_case{"a stray F7 ends running status", {0x90, 0x3C, 0x40, 0xF7, 0x3E, 0x40}, "90 3C 40"},
        stream_case{"a sysex ends running status", {0x90, 0x3C, 0x40, 0xF0, 0xF7, 0x3E, 0x40}, "90 3C 40, sysex 0"},
        stream_case{"song position, then no running on", {0xF2, 0x01, 0x02, 0x03, 0x04}, "F2 01 02"},
        stream_case{"song select", {0xF3, 0x05}, "F3 05"},
        stream_case{"tune request", {0xF6, 0x40}, "F6"},
        stream_case{"a sysex broken off by a note", {0xF0, 0x7E, 0x01, 0x90, 0x3C, 0x40, 0xF7}, "90 3C 40"}));

std::vector<uint8_t> sysex_of(size_t body) {
  // Two bytes more than the body, for the F0 and F7 around it. The filler 0x11 is below 0x80, so
  // it counts as data and not as a status.
  std::vector<uint8_t> bytes(body + 2, 0x11);
  bytes.front() = 0xF0;
  bytes.back() = 0xF7;
  return bytes;
}

TEST(MidiParser, SysexUpTo8190BytesIsDeliveredWhole) {
  synth_midi_parser parser;
  EXPECT_EQ(events(parser, sysex_of(8190)), "sysex 8190");
  // Index 8189 is the last byte of the body. It is read before the parser is fed again.
  EXPECT_EQ(parser.sysex_data()[8189], 0x11);
  // The parser is ready for the next message.
  EXPECT_EQ(events(parser, {0x90, 0x3C, 0x40}), "90 3C 40");
}

TEST(MidiParser, LongerSysexIsDroppedWhole) {
  // 8191 is the first length over the limit; 20000 passes it more than twice, so a store that
  // wrapped round or started over would show up as an event.
  for (const size_t body : {size_t{8191}, size_t{8192}, size_t{20000}}) {
    synth_midi_parser parser;
    EXPECT_EQ(events(parser, sysex_of(body)), "") << body;
    // The extra F7 comes first to show that the dropped sysex is closed: it must not deliver a
    // late, shortened body.
    EXPECT_EQ(events(parser, {0xF7, 0x90, 0x3C, 0x40}), "90 3C 40") << body;
  }
}

TEST(MidiParser, MessageSizes) {
  // F0 and F7 give 0 because a sysex has no fixed length. For channel messages the low four bits
  // are the channel and do not change the size: C7 has the size of C0.
  const struct {
    uint8_t status;
    size_t size;
  } cases[] = {{0x80, 3}, {0x9F, 3}, {0xA3, 3}, {0xB0, 3}, {0xC7, 2}, {0xD0, 2}, {0xEF, 3}, {0xF0, 0},
               {0xF1, 2}, {0xF2, 3}, {0xF3, 2}, {0xF4, 1}, {0xF5, 1}, {0xF6, 1}, {0xF7, 0}, {0xF8, 1},
               {0xFA, 1}, {0xFF, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(midi_msg_size(c.status), c.size) << std::hex << int(c.status);
}

TEST(MidiRpnParser, CompletesOnDataEntryOfASetNumber) {
  midi_rpn_parser_generic<false, false> rpn;
  EXPECT_FALSE(rpn.process(6, 10)) << "no number yet";
  EXPECT_FALSE(rpn.process(101, 0));
  EXPECT_FALSE(rpn.process(6, 10)) << "only half a number";
  EXPECT_FALSE(rpn.process(100, 6));
  // The two refused data entries left no value behind. 0xFF lies outside the 7-bit range, so it
  // cannot be taken for received data.
  EXPECT_EQ(rpn.data_msb, 0xFF);
  EXPECT_TRUE(rpn.process(6, 15));
  EXPECT_EQ(rpn.msb, 0);
  EXPECT_EQ(rpn.lsb, 6);
  EXPECT_EQ(rpn.data_msb, 15);
  EXPECT_TRUE(rpn.process(6, 0)) << "data entry repeats for the same number";
  EXPECT_FALSE(rpn.process(38, 5)) << "data LSB not handled";
  EXPECT_FALSE(rpn.process(99, 1)) << "NRPN not handled";
  // The refused controller 99 carried 1, so a 0 here shows that it did not overwrite the selected
  // number.
  EXPECT_EQ(rpn.msb, 0);
}

TEST(MidiRpnParser, NullParameterCompletesNothing) {
  midi_rpn_parser_generic<false, false> rpn;
  // 127 in both halves is the MIDI null parameter, which deselects the current number.
  rpn.process(101, 127);
  rpn.process(100, 127);
  EXPECT_FALSE(rpn.process(6, 1));
}

TEST(MidiRpnParser, NrpnAndDataLsbWhenAsked) {
  midi_rpn_parser_generic<true, true> rpn;
  rpn.process(99, 3);
  rpn.process(98, 4);
  EXPECT_TRUE(rpn.nrpn);
  // Choosing a number leaves the data LSB at 0, so a sender that uses only controller 6 yields a
  // complete value.
  EXPECT_EQ(rpn.data_lsb, 0);
  EXPECT_TRUE(rpn.process(6, 20));
  EXPECT_TRUE(rpn.process(38, 21));
  EXPECT_EQ(rpn.data_msb, 20);
  EXPECT_EQ(rpn.data_lsb, 21);
  rpn.process(101, 0);
  // Controller 101 alone switches back to registered numbers, before its other half arrives.
  EXPECT_FALSE(rpn.nrpn);
}

} // namespace

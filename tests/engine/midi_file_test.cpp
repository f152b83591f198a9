// Standard MIDI files: timing from tempo maps and SMPTE divisions, merged tracks, running
// status, System Exclusive packets, and the refusal of malformed files.

#include "engine/midi/midi_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bytes_t = std::vector<uint8_t>;

// Numbers in the file are big-endian. The chunk length is always 6, and the high bytes of format
// and track count are written as 0, so both arguments must stay below 256.
bytes_t header(uint16_t format, uint16_t tracks, uint16_t division) {
  return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, static_cast<uint8_t>(format), 0, static_cast<uint8_t>(tracks),
          static_cast<uint8_t>(division >> 8), static_cast<uint8_t>(division & 0xFF)};
}

// The length is taken from the body, so a track built here is never cut short by its own header. A
// case that needs a wrong length has to spell out its chunk by hand. No end-of-track event is
// added.
bytes_t track(const bytes_t& body) {
  const size_t n = body.size();
  bytes_t t = {'M', 'T', 'r', 'k', static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
               static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
  t.insert(t.end(), body.begin(), body.end());
  return t;
}

bytes_t cat(std::initializer_list<bytes_t> parts) {
  bytes_t out;
  for (const bytes_t& p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

// "time:hex hex ..." for every event.
std::string describe(const midi_file_t& f) {
  // Events hold an offset and a size into the shared f.bytes, so the text shows the stored
  // message. A running-status event therefore prints with its status byte. %g drops trailing
  // zeros, so 500.0 prints as "500".
  std::string out;
  char text[16];
  for (const midi_file_event_t& e : f.events) {
    std::snprintf(text, sizeof(text), "%g:", e.time_ms);
    out += out.empty() ? text : std::string(" | ") + text;
    for (uint32_t i = 0; i < e.size; ++i) {
      std::snprintf(text, sizeof(text), i ? " %02X" : "%02X", f.bytes[e.offset + i]);
      out += text;
    }
  }
  return out;
}

// For an empty vector data() may be null, so the "empty" case can hand the reader a null pointer
// with size 0.
midi_file_status_t read(const bytes_t& data, midi_file_t& f) { return midi_file_read(data.data(), data.size(), f); }

// Delta times are variable-length: 0x83 0x60 is 3 * 128 + 96 = 480 ticks, one quarter. The first
// quarter runs at the default 500 ms, the second at 1000 ms after the tempo event, which puts the
// controller at 1500 ms.
TEST(MidiFile, FormatZeroWithTempoAndRunningStatus) {
  // 480 ticks per quarter; tempo 120 BPM, then 60 BPM after one quarter.
  const bytes_t file = cat({header(0, 1, 480),
                            track({0x00, 0x90, 0x45, 0x7F,                          // note at 0
                                   0x83, 0x60, 0x45, 0x00,                          // running: off at 480
                                   0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,        // 1,000,000 us per quarter
                                   0x83, 0x60, 0xB0, 0x07, 0x64,                    // 960 ticks
                                   0x00, 0xF0, 0x03, 0x7E, 0x01, 0xF7,              // a sysex packet
                                   0x00, 0xFF, 0x2F, 0x00,                          // end of track
                                   0x00, 0x90, 0x30, 0x40})});                      // after the end: ignored
  midi_file_t f;
  ASSERT_EQ(read(file, f), midi_file_status_t::ok);
  // Tempo and end-of-track events steer the reader but are not listed. The System Exclusive event
  // loses its length byte 03 and keeps F0 and its content.
  EXPECT_EQ(describe(f), "0:90 45 7F | 500:90 45 00 | 1500:B0 07 64 | 1500:F0 7E 01 F7");
  EXPECT_EQ(f.length_ms, 1500.0);
}

// With 96 ticks per quarter of 500 ms, 0x60 ticks is 500 ms and 0x30 ticks is 250 ms. The events
// of the second track come first in time, so joining the tracks end to end would give the wrong
// order. The unknown chunk is passed over by its length and does not count as one of the two
// tracks.
TEST(MidiFile, FormatOneMergesTracksInOrder) {
  const bytes_t file = cat({header(1, 2, 96),
                            track({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x60, 0x80, 0x3C, 0x00}), // 500 ms/q
                            {'J', 'U', 'N', 'K', 0, 0, 0, 2, 1, 2},                                    // skipped
                            track({0x00, 0x91, 0x3C, 0x50, 0x30, 0x81, 0x3C, 0x00})});
  midi_file_t f;
  ASSERT_EQ(read(file, f), midi_file_status_t::ok);
  EXPECT_EQ(describe(f), "0:91 3C 50 | 250:81 3C 00 | 500:80 3C 00");
}

// A set top bit in the division means SMPTE time: the high byte is the negative frame rate, 256 -
// 25 = 231, and the low byte the ticks per frame. 25 * 40 is 1000 ticks per second whatever the
// tempo, so the delta 0x81 0x00, 128 ticks, is 128 ms.
TEST(MidiFile, SmpteDivision) {
  // 25 frames per second, 40 ticks per frame: one tick per millisecond.
  const bytes_t file = cat({header(0, 1, static_cast<uint16_t>((256 - 25) << 8 | 40)),
                            track({0x81, 0x00, 0xC0, 0x05})});
  midi_file_t f;
  ASSERT_EQ(read(file, f), midi_file_status_t::ok);
  EXPECT_EQ(describe(f), "128:C0 05");
}

TEST(MidiFile, MalformedFilesAreRefusedAndLeaveTheResultAlone) {
  // Three kinds of refusal after the signature check: a format or division that is not handled,
  // data that ends before a declared length or message is complete, and bytes that cannot stand
  // where they are. A delta time has at most four bytes, so a fourth byte with its top bit still
  // set is refused as truncated. The oversized track declares 256 bytes and brings one.
  const struct {
    const char* what;
    bytes_t data;
    midi_file_status_t status;
  } cases[] = {
      {"empty", {}, midi_file_status_t::not_a_midi_file},
      {"wrong magic", cat({{'R', 'I', 'F', 'F'}, bytes_t(10, 0)}), midi_file_status_t::not_a_midi_file},
      {"short header", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0}, midi_file_status_t::not_a_midi_file},
      {"format 2", cat({header(2, 1, 96), track({})}), midi_file_status_t::unsupported_format},
      {"division 0", cat({header(0, 1, 0), track({})}), midi_file_status_t::unsupported_format},
      {"missing track", header(1, 2, 96), midi_file_status_t::truncated},
      {"track longer than the file", cat({header(0, 1, 96), {'M', 'T', 'r', 'k', 0, 0, 1, 0, 0x00}}),
       midi_file_status_t::truncated},
      {"message cut off", cat({header(0, 1, 96), track({0x00, 0x90, 0x3C})}), midi_file_status_t::truncated},
      {"meta longer than the track", cat({header(0, 1, 96), track({0x00, 0xFF, 0x01, 0x10, 0x41})}),
       midi_file_status_t::truncated},
      {"five-byte delta", cat({header(0, 1, 96), track({0x81, 0x81, 0x81, 0x81, 0x01, 0xC0, 0x01})}),
       midi_file_status_t::truncated},
      {"data without running status", cat({header(0, 1, 96), track({0x00, 0x3C, 0x40})}),
       midi_file_status_t::bad_event},
      {"status inside a message", cat({header(0, 1, 96), track({0x00, 0x90, 0x3C, 0x90})}),
       midi_file_status_t::bad_event},
      {"real-time byte in a track", cat({header(0, 1, 96), track({0x00, 0xF8})}), midi_file_status_t::bad_event},
  };
  for (const auto& c : cases) {
    midi_file_t f;
    // 42 is a marker no reader would produce from these files. It must survive, which shows that
    // the result is written only once the whole file has been accepted, even when the error comes
    // late in a track.
    f.length_ms = 42.0;
    EXPECT_EQ(read(c.data, f), c.status) << c.what;
    EXPECT_EQ(f.length_ms, 42.0) << c.what;
    EXPECT_TRUE(f.events.empty()) << c.what;
  }
}

} // namespace

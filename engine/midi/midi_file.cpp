// Standard MIDI file reader.

#include "engine/midi/midi_file.h"

#include "engine/midi/synth_midi.h"

#include <algorithm>
#include <cstring>

namespace {

// Bounded big-endian reader over [p, end).
struct cursor_t {
  const uint8_t* p;
  const uint8_t* end;

  size_t left() const { return static_cast<size_t>(end - p); }
  // The fixed-size reads check the remaining length first, so a failed one leaves both the cursor
  // and the target unchanged.
  bool u8(uint8_t& v) {
    if (left() < 1)
      return false;
    v = *p++;
    return true;
  }
  bool u16(uint16_t& v) {
    if (left() < 2)
      return false;
    v = static_cast<uint16_t>(p[0] << 8 | p[1]);
    p += 2;
    return true;
  }
  bool u32(uint32_t& v) {
    if (left() < 4)
      return false;
    v = static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
    p += 4;
    return true;
  }
  // Variable-length quantity: at most four bytes, seven bits each.
  bool vlq(uint32_t& v) {
    // For example 0x81 0x48 gives 1 * 128 + 72 = 200. A fourth byte with its top bit still set
    // fails, and the bytes taken by then stay consumed.
    v = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b;
      if (!u8(b))
        return false;
      v = v << 7 | (b & 0x7F);
      if (!(b & 0x80))
        return true;
    }
    return false;
  }
};

// One message before sorting. It refers to its bytes by offset because the shared byte vector can
// reallocate while it grows.
struct raw_event_t {
  uint64_t tick;
  uint32_t track;
  uint32_t sequence;
  uint32_t offset;
  uint32_t size;
};

// The sequence keeps tempo changes on the same tick in reading order, so the one read last takes
// effect.
struct tempo_t {
  uint64_t tick;
  uint32_t us_per_quarter;
  uint32_t sequence;
};

constexpr uint32_t default_us_per_quarter = 500000; // 120 BPM

// Collects the events and tempo changes of all tracks in reading order, with ticks not yet
// converted to time.
struct reader_t {
  std::vector<uint8_t> bytes;
  std::vector<raw_event_t> events;
  std::vector<tempo_t> tempi;

  // Appends one message to the shared bytes; a nonzero lead is stored in front of it and counted
  // in its size, while 0 means no lead. The event limit is checked before anything is stored.
  midi_file_status_t add(uint64_t tick, uint32_t track, const uint8_t* b, size_t n, uint8_t lead = 0) {
    if (events.size() >= midi_file_max_events)
      return midi_file_status_t::too_many_events;
    const uint32_t offset = static_cast<uint32_t>(bytes.size());
    if (lead)
      bytes.push_back(lead);
    bytes.insert(bytes.end(), b, b + n);
    events.push_back({tick, track, static_cast<uint32_t>(events.size()), offset,
                      static_cast<uint32_t>(bytes.size() - offset)});
    return midi_file_status_t::ok;
  }

  // Parses one chunk. The cursor is a copy that ends with the chunk, so no read can run into the
  // next one, and ticks restart at 0 for each track. A chunk that ends without an end-of-track
  // event is accepted.
  midi_file_status_t track(cursor_t c, uint32_t index) {
    uint64_t tick = 0;
    uint8_t running = 0;
    while (c.left() > 0) {
      uint32_t delta;
      if (!c.vlq(delta))
        return midi_file_status_t::truncated;
      tick += delta;
      uint8_t status;
      if (!c.u8(status))
        return midi_file_status_t::truncated;
      uint8_t first_data = 0;
      bool have_first = false;
      // Running status: the byte just taken is already the first data byte, so it is kept for the
      // message loop. After 90 3C 40, the bytes 3E 40 following the next delta form a second 0x90
      // message.
      if (status < 0x80) {
        if (running == 0)
          return midi_file_status_t::bad_event;
        first_data = status;
        have_first = true;
        status = running;
      }

      if (status == 0xFF || status == 0xF0 || status == 0xF7) {
        // Meta events and System Exclusive packets cancel running status, so the next channel
        // message must carry its own status byte.
        running = 0;
        uint8_t type = 0;
        if (status == 0xFF && !c.u8(type))
          return midi_file_status_t::truncated;
        uint32_t length;
        if (!c.vlq(length))
          return midi_file_status_t::truncated;
        if (length > c.left())
          return midi_file_status_t::truncated;
        const uint8_t* payload = c.p;
        // The cursor passes the payload before the type is examined, so meta events that are not
        // handled are skipped.
        c.p += length;
        if (status == 0xFF) {
          if (type == 0x2F) // end of track
            return midi_file_status_t::ok;
          // The payload is a 24-bit big-endian number: 07 A1 20 is 500000 microseconds per
          // quarter. A tempo event of another length is ignored. Tempo changes from any track go
          // into the one list that times all tracks.
          if (type == 0x51 && length == 3)
            tempi.push_back({tick, static_cast<uint32_t>(payload[0] << 16 | payload[1] << 8 | payload[2]),
                             static_cast<uint32_t>(tempi.size())});
          continue;
        }
        // A System Exclusive packet keeps its 0xF0; an escape (0xF7) passes its bytes as they are.
        const midi_file_status_t s = add(tick, index, payload, length, status == 0xF0 ? uint8_t{0xF0} : uint8_t{0});
        if (s != midi_file_status_t::ok)
          return s;
        continue;
      }
      if (status >= 0xF0) // system common and real-time bytes have no place in a file
        return midi_file_status_t::bad_event;

      running = status;
      uint8_t m[3] = {status, 0, 0};
      // Only 0x80..0xEF gets here, so the size is 2 or 3 and fits m.
      const size_t n = midi_msg_size(status);
      for (size_t i = 1; i < n; ++i) {
        if (i == 1 && have_first) {
          m[1] = first_data;
          continue;
        }
        if (!c.u8(m[i]))
          return midi_file_status_t::truncated;
        if (m[i] >= 0x80)
          return midi_file_status_t::bad_event;
      }
      const midi_file_status_t s = add(tick, index, m, n);
      if (s != midi_file_status_t::ok)
        return s;
    }
    return midi_file_status_t::ok;
  }
};

} // namespace

// Works in three passes: parse the header and chunks into ticks, sort across tracks, then convert
// ticks to milliseconds. The result is built in a local and moved out last, so every early return
// leaves the caller's data alone.
midi_file_status_t midi_file_read(const uint8_t* data, size_t size, midi_file_t& out) {
  if (!data)
    return midi_file_status_t::not_a_midi_file;
  cursor_t c{data, data + size};
  uint32_t header_length = 0;
  if (c.left() < 8 || std::memcmp(c.p, "MThd", 4) != 0)
    return midi_file_status_t::not_a_midi_file;
  c.p += 4;
  // These header reads cannot fail, as the length checks around them have already ensured enough
  // bytes.
  c.u32(header_length);
  uint16_t format = 0, tracks = 0, division = 0;
  if (header_length < 6 || header_length > c.left())
    return midi_file_status_t::not_a_midi_file;
  // A header longer than 6 bytes is allowed; the extra bytes are skipped.
  const uint8_t* after_header = c.p + header_length;
  c.u16(format);
  c.u16(tracks);
  c.u16(division);
  c.p = after_header;
  if (format > 1 || (division & 0x7FFF) == 0)
    return midi_file_status_t::unsupported_format;

  // Milliseconds per tick: from the tempo for metrical time, fixed for SMPTE time.
  double smpte_ms_per_tick = 0.0;
  if (division & 0x8000) {
    // The high byte is a negative frame rate in two's complement: 0xE728 gives 25 frames of 40
    // ticks, which is 1 ms per tick.
    const int frames = -static_cast<int8_t>(division >> 8);
    const int ticks_per_frame = division & 0xFF;
    if (frames <= 0 || ticks_per_frame == 0)
      return midi_file_status_t::unsupported_format;
    // Rate 29 stands for 30-frame drop timecode, which runs at 29.97 frames per second.
    const double fps = frames == 29 ? 29.97 : static_cast<double>(frames);
    smpte_ms_per_tick = 1000.0 / (fps * ticks_per_frame);
  }

  reader_t r;
  uint32_t index = 0;
  // Only track chunks advance the index, and data after the last announced track is not looked at.
  while (index < tracks && c.left() > 0) {
    uint32_t length = 0;
    if (c.left() < 8)
      return midi_file_status_t::truncated;
    const bool is_track = std::memcmp(c.p, "MTrk", 4) == 0;
    c.p += 4;
    c.u32(length);
    if (length > c.left())
      return midi_file_status_t::truncated;
    const cursor_t chunk{c.p, c.p + length};
    c.p += length;
    if (!is_track) // chunks of unknown kinds are skipped
      continue;
    const midi_file_status_t s = r.track(chunk, index++);
    if (s != midi_file_status_t::ok)
      return s;
  }
  if (index < tracks)
    return midi_file_status_t::truncated;

  // Every event has its own sequence number, so the order is total and the sort deterministic.
  std::sort(r.events.begin(), r.events.end(), [](const raw_event_t& a, const raw_event_t& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.track != b.track ? a.track < b.track : a.sequence < b.sequence;
  });
  std::sort(r.tempi.begin(), r.tempi.end(), [](const tempo_t& a, const tempo_t& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.sequence < b.sequence;
  });

  midi_file_t result;
  result.bytes = std::move(r.bytes);
  result.events.reserve(r.events.size());
  // Tempo segments in ms: ticks x microseconds per quarter / (1000 x ticks per quarter).
  const double ms_divisor = 1000.0 * static_cast<double>(division);
  size_t next_tempo = 0;
  uint64_t segment_tick = 0;
  double segment_ms = 0.0;
  double us_per_quarter = default_us_per_quarter;
  for (const raw_event_t& e : r.events) {
    double ms;
    if (smpte_ms_per_tick > 0.0) {
      ms = static_cast<double>(e.tick) * smpte_ms_per_tick;
    } else {
      // Events come in tick order, so each tempo change is consumed once and closes the segment
      // before it. At 480 ticks per quarter, with 250000 set at tick 480, an event at tick 960
      // falls at 500 + 250 = 750 ms.
      while (next_tempo < r.tempi.size() && r.tempi[next_tempo].tick <= e.tick) {
        const tempo_t& t = r.tempi[next_tempo++];
        segment_ms += static_cast<double>(t.tick - segment_tick) * us_per_quarter / ms_divisor;
        segment_tick = t.tick;
        us_per_quarter = t.us_per_quarter;
      }
      ms = segment_ms + static_cast<double>(e.tick - segment_tick) * us_per_quarter / ms_divisor;
    }
    result.events.push_back({ms, e.offset, e.size});
    // The last event has the latest time, so its value remains; later tempo or end-of-track events
    // do not extend the length.
    result.length_ms = ms;
  }
  out = std::move(result);
  return midi_file_status_t::ok;
}

// Returns string literals, which the caller must not free; a value outside the enumeration yields
// the final text.
const char* midi_file_status_text(midi_file_status_t status) {
  switch (status) {
  case midi_file_status_t::ok:
    return "read";
  case midi_file_status_t::not_a_midi_file:
    return "not a standard MIDI file";
  case midi_file_status_t::unsupported_format:
    return "format 2 or a time division of zero is not supported";
  case midi_file_status_t::truncated:
    return "the file ends inside a chunk or message";
  case midi_file_status_t::bad_event:
    return "a track holds a malformed event";
  case midi_file_status_t::too_many_events:
    return "more than 2,000,000 events";
  }
  return "unknown";
}

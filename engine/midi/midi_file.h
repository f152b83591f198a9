#pragma once
// Standard MIDI files (formats 0 and 1) read into one time-ordered list of MIDI byte strings
// with their times in milliseconds, ready to be fed to the engine. Every read is bounded by the
// given size; a file that breaks the format is refused whole.

#include <cstddef>
#include <cstdint>
#include <vector>

struct midi_file_event_t {
  double time_ms;
  uint32_t offset; // into midi_file_t::bytes
  uint32_t size;
};

struct midi_file_t {
  std::vector<uint8_t> bytes;             // the messages, back to back
  std::vector<midi_file_event_t> events; // ordered by time, then by track, then by position
  double length_ms = 0.0;                // time of the last event
};

enum class midi_file_status_t : uint8_t {
  ok,
  not_a_midi_file,    // no "MThd" header of at least 6 bytes
  unsupported_format, // format 2, or a division of 0 ticks
  truncated,          // a chunk, a length or a message runs past the end of the data
  bad_event,          // a data byte where a status is needed, or a status inside a message
  too_many_events,
};

inline constexpr size_t midi_file_max_events = 2000000;

// Reads data[0..size) into `out` (replaced only on success).
midi_file_status_t midi_file_read(const uint8_t* data, size_t size, midi_file_t& out);

// A short English description of a status, for messages to the user.
const char* midi_file_status_text(midi_file_status_t status);

// Reads arbitrary bytes as a standard MIDI file. A refused file leaves the result as it was; a
// file that was read has events in time order with finite times from 0, whose messages tile the
// byte store exactly (no overlap, no gap, nothing outside), and its length at the last event.

#include "engine/midi/midi_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Something a refused read must not disturb.
  midi_file_t file;
  file.bytes = {0x90, 60, 100};
  file.events = {{12.5, 0, 3}};
  file.length_ms = 12.5;

  const midi_file_status_t status = midi_file_read(data, size, file);
  check(midi_file_status_text(status) != nullptr);
  if (status != midi_file_status_t::ok) {
    check(file.bytes == std::vector<uint8_t>{0x90, 60, 100} && file.events.size() == 1);
    check(file.events[0].time_ms == 12.5 && file.events[0].offset == 0 && file.events[0].size == 3);
    check(file.length_ms == 12.5);
    return 0;
  }

  check(file.events.size() <= midi_file_max_events);
  double previous = 0.0;
  std::vector<std::pair<uint32_t, uint32_t>> spans;
  spans.reserve(file.events.size());
  for (const midi_file_event_t& e : file.events) {
    check(std::isfinite(e.time_ms) && e.time_ms >= previous);
    previous = e.time_ms;
    check(e.offset <= file.bytes.size() && e.size <= file.bytes.size() - e.offset);
    spans.emplace_back(e.offset, e.size);
  }
  check(file.length_ms == (file.events.empty() ? 0.0 : file.events.back().time_ms));

  // Events of size 0 (empty escapes) may share an offset with the next message.
  std::sort(spans.begin(), spans.end());
  size_t end = 0;
  for (const auto& [offset, length] : spans) {
    check(offset == end);
    end += length;
  }
  check(end == file.bytes.size());
  return 0;
}

// MIDI Tuning Standard messages: the bulk tuning dump and the single-note tuning change, handed
// to the processor's callbacks. The engine itself changes no tuning here.

#include "engine/poly/synth_poly.h"

namespace {

constexpr uint8_t non_real_time = 0x7E;
constexpr uint8_t real_time = 0x7F;
constexpr uint8_t all_devices = 0x7F;
constexpr uint8_t midi_tuning_standard = 0x08;
constexpr uint8_t bulk_dump = 1;
constexpr uint8_t single_note_change = 2;

// Body layout (without 0xF0 and 0xF7): 0 realtime flag, 1 device, 2 sub-id 1, 3 sub-id 2,
// 4 tuning program, then for a bulk dump 16 name bytes, 128 x 3 data bytes and a checksum.
constexpr size_t name_offset = 5;
constexpr size_t name_length = 16;
constexpr size_t dump_data_offset = name_offset + name_length; // 21
constexpr size_t dump_size = dump_data_offset + 128 * 3 + 1;    // 406

} // namespace

void synth_poly::process_universal_sysex(const uint8_t* d, size_t length, uint32_t time) {
  (void)time;
  if (!d || length < 5)
    return;
  const uint8_t own = device_id();
  if (d[1] != all_devices && own != any_device && d[1] != own)
    return;
  if (d[2] != midi_tuning_standard)
    return;

  if (d[3] == single_note_change) {
    if (d[0] == real_time && tuning_single_note_callback)
      tuning_single_note_callback(d[4], d + name_offset, length - name_offset);
  } else if (d[3] == bulk_dump) {
    if (d[0] != non_real_time || length < dump_size || !tuning_bulk_dump_callback)
      return;
    char name[name_length + 1]{};
    for (size_t i = 0; i < name_length && d[name_offset + i] != 0; ++i)
      name[i] = static_cast<char>(d[name_offset + i]);
    tuning_bulk_dump_callback(d[4], name, d + dump_data_offset);
  }
}

#pragma once
// Finds a MIDI Tuning Standard bulk tuning dump in the bytes of a System Exclusive file.
//
// The dump: F0 7E <device> 08 01 <program> <16-character name> <128 x semitone, fraction high 7
// bits, fraction low 7 bits> <checksum> F7, 408 bytes in all. Device, program and checksum are not
// checked.

#include "processor/VelorTuning.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct VelorTuningBulkDump {
  std::string name; // the name field up to its first zero byte
  tuning_table_t table;
};

// Reads `size` bytes as a MIDI stream (real-time bytes ignored, a status byte starting a new
// message, System Exclusive messages collected up to 512 bytes) and returns the first message that
// is a bulk tuning dump, or nothing.
std::optional<VelorTuningBulkDump> VelorTuningFindBulkDump(const uint8_t* bytes, size_t size);

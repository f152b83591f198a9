/*
 * Scans raw MIDI bytes for the first MIDI Tuning Standard bulk dump and returns its name and key
 * table. Bytes collect in a fixed buffer until F7 closes a System Exclusive message; one that is
 * no dump is dropped and the scan goes on. A new status byte below F8 restarts the collection.
 */
#include "processor/VelorTuningDump.h"

#include <algorithm>

namespace {

constexpr size_t messageCapacity = 512;
constexpr size_t dumpSize = 408;
constexpr size_t nameOffset = 6;
constexpr size_t nameSize = 16;
constexpr size_t dataOffset = nameOffset + nameSize;
static_assert(dataOffset + tuning_mts_data_size + 2 == dumpSize); // the checksum and F7 close it

constexpr uint8_t sysExStart = 0xF0;
constexpr uint8_t sysExEnd = 0xF7;
constexpr uint8_t firstRealTime = 0xF8;
constexpr uint8_t universalNonRealTime = 0x7E;
constexpr uint8_t midiTuning = 0x08;
constexpr uint8_t bulkDumpReply = 0x01;

bool isBulkDump(const uint8_t* message, size_t length) {
  // Length comes first, since bytes beyond it are unset.
  return length == dumpSize && message[1] == universalNonRealTime && message[3] == midiTuning &&
         message[4] == bulkDumpReply;
}

} // namespace

std::optional<VelorTuningBulkDump> VelorTuningFindBulkDump(const uint8_t* bytes, size_t size) {
  uint8_t message[messageCapacity];
  size_t length = 0; // 0: no message started
  for (size_t i = 0; i < size; ++i) {
    const uint8_t byte = bytes[i];
    // Real-time bytes may fall inside a message and must not count towards its length.
    if (byte >= firstRealTime)
      continue;
    if (byte == sysExEnd && length > 0 && message[0] == sysExStart) {
      if (length < messageCapacity)
        message[length++] = byte;
      if (isBulkDump(message, length)) {
        const uint8_t* name = message + nameOffset;
        return VelorTuningBulkDump{std::string(name, std::find(name, name + nameSize, 0)),
                                   tuning_table_from_mts_dump_data(message + dataOffset)};
      }
      length = 0;
    } else if (byte >= 0x80) {
      message[0] = byte;
      length = 1;
    } else if (length > 0 && length < messageCapacity - 1) {
      // An overlong message stops growing at 511 bytes and closes at 512, so it cannot pass for a
      // 408-byte dump.
      message[length++] = byte; // leaves room for the closing F7
    }
  }
  return std::nullopt;
}

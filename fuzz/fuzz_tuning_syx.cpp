// Scans arbitrary bytes for a MIDI Tuning Standard bulk dump. A dump found has a name of at most 16
// characters of 7-bit data without zero bytes and a table of notes 0..127 with 14-bit fractions;
// whatever follows the bytes never changes which dump is found.

#include "fuzz/fuzz_tuning_check.h"
#include "processor/VelorTuningDump.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

using fuzz_tuning::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<VelorTuningBulkDump> dump = VelorTuningFindBulkDump(data, size);
  if (!dump)
    return 0;
  check(dump->name.size() <= 16);
  for (const char c : dump->name)
    check(c != 0 && static_cast<uint8_t>(c) < 0x80);
  fuzz_tuning::check_table(dump->table);

  // A second dump after the input is not taken.
  std::vector<uint8_t> longer(data, data + size);
  const uint8_t header[] = {0xF0, 0x7E, 0x00, 0x08, 0x01, 0x00};
  longer.insert(longer.end(), header, header + sizeof header);
  longer.resize(longer.size() + 400, 0x01);
  longer.push_back(0xF7);
  const std::optional<VelorTuningBulkDump> again = VelorTuningFindBulkDump(longer.data(), longer.size());
  check(again && again->name == dump->name && std::memcmp(&again->table, &dump->table, sizeof dump->table) == 0);
  return 0;
}

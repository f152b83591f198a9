// Reads arbitrary bytes as a patch file the way an import does (a bare record or a MIDI stream
// holding a dump), as its name (the kind of file it stands for), and as a sequence of dump
// messages fed straight to the reader. The reader never stores past its buffer, and a patch it
// returns travels through another dump as exactly as through its record.

#include "patch/patch_file.h"
#include "patch/patch_record.h"
#include "patch/patch_sysex.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// The dump carries the record exactly: reading it gives what reading the record itself gives.
void check_round_trip(const patch_t& patch) {
  const std::vector<uint8_t> dump = QELDataFromPatch(patch);
  check(!dump.empty());
  patch_t back{};
  check(patch_sysex_read_file(dump.data(), dump.size(), back));
  uint8_t record[patch_record_size];
  patch_write(patch, record);
  patch_t expected{};
  check(patch_read(expected, record, sizeof record));
  check(std::memcmp(&back, &expected, sizeof back) == 0);
}

} // namespace

// The input is also cut into messages at every 0xF7, each handed to one reader as it stands.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const patch_file_kind_t kind = patch_file_kind(reinterpret_cast<const char*>(data), size);
  check(kind == patch_file_kind_none || kind == patch_file_kind_bank || kind == patch_file_kind_patch);

  patch_t patch{};
  if (patch_file_read_patch(data, size, patch)) {
    check_round_trip(patch);
  } else {
    const patch_t untouched{};
    check(std::memcmp(&patch, &untouched, sizeof patch) == 0);
  }

  patch_sysex_reader reader;
  size_t start = 0;
  for (size_t k = 0; k <= size; ++k) {
    if (k == size || data[k] == 0xF7) {
      patch_t message_patch{};
      if (reader.process(data + start, k - start, message_patch)) {
        check_round_trip(message_patch);
      }
      check(reader.count <= sizeof reader.buffer);
      start = k + 1;
    }
  }
  return 0;
}

#pragma once
// Checks shared by the tuning readers' fuzz targets.

#include "processor/VelorTuning.h"

#include <cstdlib>

namespace fuzz_tuning {

inline void check(bool condition) {
  if (!condition)
    std::abort();
}

// Every key of a table lies on a MIDI note with a 14-bit fraction.
inline void check_table(const tuning_table_t& table) {
  for (size_t key = 0; key < tuning_key_count; ++key)
    check(table.semitone[key] <= 127 && table.fraction[key] < tuning_fraction_units);
}

// A Scala tuning's pitches are clamped to notes 1..127.
inline void check_scala_table(const tuning_table_t& table) {
  check_table(table);
  for (size_t key = 0; key < tuning_key_count; ++key) {
    check(table.semitone[key] >= 1);
    check(table.semitone[key] < 127 || table.fraction[key] == 0);
  }
}

} // namespace fuzz_tuning

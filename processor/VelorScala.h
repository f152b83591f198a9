#pragma once
// Scala scales (".scl") and keyboard mappings (".kbm"), and the frequencies of the 128 MIDI keys
// they give together: the operations the tuning import needs, written from the published file
// format.
//
// Scale file: lines starting with "!" are comments; the first other line is the description (it may
// be empty), the next the number of notes, then one pitch per note: cents when a '.' follows its
// leading digits, otherwise a ratio n/d or a whole number n (n/1). The 1/1 is implicit; the last
// pitch is the period. Anything after a valid pitch value on its line is ignored ("3/2fifth",
// "100.0c"); a line that does not start with one is refused.
//
// Mapping file: after the comments, one value per line: map size, first and last key to retune,
// the middle key (where mapping entry 0 lies), the reference key, its frequency in hertz, the scale
// degree that acts as the formal octave (0: the scale's period), then up to map-size entries, each a
// scale degree or "x" for an unmapped key; missing entries at the end are unmapped. A map size of 0
// maps key after key to degree after degree.
//
// Parsers and the tuning throw VelorScala::Error on bad input; nothing else here reports failure.

#include "processor/VelorTuning.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace VelorScala {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr size_t keyCount = 128;

struct Scale {
  std::string description;
  std::vector<double> cents; // the degrees above 1/1 in file order; the last is the period
};

struct KeyboardMapping {
  size_t mapSize = 0; // 0: linear, key after key to degree after degree
  int firstKey = 0;
  int lastKey = 127;
  int middleKey = 60;
  int referenceKey = 60;
  double referenceFrequency = 261.62556530059874; // hertz
  int64_t octaveDegree = 0;                       // 0: the scale's period
  std::vector<std::optional<int64_t>> entries;    // degree per position of the pattern, none for "x"
};

// Throw Error unless `text` is a whole scale or mapping file. A UTF-8 byte-order mark is skipped.
Scale parseSCLData(std::string_view text);
KeyboardMapping parseKBMData(std::string_view text);

// Twelve steps of 100 cents.
Scale standardScale();

// The frequency of every MIDI key under a scale and a mapping (the default mapping: degree 0 on key
// 60, 261.6256 Hz there, one degree per key). Keys that the mapping leaves unmapped (outside the
// retuned range, "x", or past the entries given) take a log-frequency interpolated linearly between
// the nearest mapped keys; beyond the last mapped key on either side they continue in steps of 100
// cents. Throws Error for a scale without notes, a mapping that names a degree past the scale, an
// unmapped reference key, or a mapping that maps no key at all.
class Tuning {
public:
  Tuning(const Scale& scale, const KeyboardMapping& mapping);
  explicit Tuning(const KeyboardMapping& mapping); // the standard scale under `mapping`

  double frequency(size_t key) const { return frequencies[key]; }
  bool isMapped(size_t key) const { return mapped[key]; }

  // Each key's frequency as a MIDI note, clamped to 1..127; a frequency that is not finite and
  // positive reads as note 1.
  tuning_table_t tuningTable() const;

private:
  double frequencies[keyCount];
  bool mapped[keyCount];
};

} // namespace VelorScala

// Reads arbitrary bytes as a Scala keyboard mapping, under the standard scale; or, when they hold a
// zero byte, the bytes before it as a scale and the rest as the mapping. Parsers refuse only with
// VelorScala::Error; a parsed mapping lies in its ranges; a built tuning sounds its reference key
// at the reference frequency and has a table of notes 1..127 with 14-bit fractions.

#include "fuzz/fuzz_tuning_check.h"
#include "processor/VelorScala.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

using fuzz_tuning::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<VelorScala::Scale> scale;
  VelorScala::KeyboardMapping mapping;
  try {
    const size_t split = text.find('\0');
    if (split != std::string_view::npos) {
      scale = VelorScala::parseSCLData(text.substr(0, split));
      text.remove_prefix(split + 1);
    }
    mapping = VelorScala::parseKBMData(text);
  } catch (const VelorScala::Error&) {
    return 0;
  }
  check(mapping.firstKey >= 0 && mapping.firstKey <= mapping.lastKey && mapping.lastKey <= 127);
  check(mapping.middleKey >= 0 && mapping.middleKey <= 127);
  check(mapping.referenceKey >= 0 && mapping.referenceKey <= 127);
  check(std::isfinite(mapping.referenceFrequency) && mapping.referenceFrequency > 0.0);
  check(mapping.entries.size() <= mapping.mapSize);

  try {
    const VelorScala::Tuning tuning = scale ? VelorScala::Tuning(*scale, mapping) : VelorScala::Tuning(mapping);
    const double reference = tuning.frequency(static_cast<size_t>(mapping.referenceKey));
    // The reference key is exact unless it lies outside the retuned range.
    if (tuning.isMapped(static_cast<size_t>(mapping.referenceKey)))
      check(std::fabs(reference / mapping.referenceFrequency - 1.0) < 1e-9);
    fuzz_tuning::check_scala_table(tuning.tuningTable());
  } catch (const VelorScala::Error&) {
  }
  return 0;
}

// Reads arbitrary bytes as a Scala scale. The parser either refuses with VelorScala::Error (no other
// exception) or gives finite degrees; a scale with notes always builds under the default mapping,
// which keeps key 60 at its 261.6 Hz, and its table holds notes 1..127 with 14-bit fractions.

#include "fuzz/fuzz_tuning_check.h"
#include "processor/VelorScala.h"

#include <cmath>
#include <cstdint>
#include <string_view>

using fuzz_tuning::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VelorScala::Scale scale;
  try {
    scale = VelorScala::parseSCLData(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const VelorScala::Error&) {
    return 0;
  }
  for (const double cents : scale.cents)
    check(std::isfinite(cents));

  const VelorScala::KeyboardMapping standard;
  try {
    const VelorScala::Tuning tuning(scale, standard);
    check(!scale.cents.empty());
    check(std::fabs(tuning.frequency(60) / standard.referenceFrequency - 1.0) < 1e-12);
    for (size_t key = 0; key < VelorScala::keyCount; ++key)
      check(tuning.isMapped(key));
    fuzz_tuning::check_scala_table(tuning.tuningTable());
  } catch (const VelorScala::Error&) {
    check(scale.cents.empty());
  }
  return 0;
}

#include "processor/VelorRandomPool.h"

#include "patch/dsp_random.h"

#include <juce_core/juce_core.h>

#include <mutex>

namespace {

juce::Random& poolGenerator() {
  static juce::Random generator(juce::Random::getSystemRandom().nextInt64());
  return generator;
}

uint64_t drawFromPoolGenerator() { return static_cast<uint64_t>(poolGenerator().nextInt64()); }

// Runs when the shared code is loaded, on the loading thread.
struct LoadTimeFill {
  LoadTimeFill() { VelorRandomPoolInstall(); }
};
const LoadTimeFill loadTimeFill;

} // namespace

void VelorRandomPoolInstall() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    poolGenerator(); // constructed here, so that a refill on the audio thread finds it ready
    dsp_random_set_generator(&drawFromPoolGenerator);
    dsp_random_fill();
  });
}

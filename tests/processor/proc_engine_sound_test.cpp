// The real engine through the processor at the host rates and block sizes hosts use: note 69 plays
// A4 at 440 Hz, cleanly, whatever the rate adapter has to do.

#include "patch/patch_default.h"
#include "processor/VelorProcessor.h"
#include "tests/processor/proc_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace proc_test;

constexpr size_t reverbBypassByte = 64; // general slot 4, parameter 0

struct Case {
  double rate;
  int block;
};

class EngineSound : public testing::TestWithParam<Case> {};

TEST_P(EngineSound, NoteA4SoundsAt440HzWithoutGlitches) {
  const auto [rate, block] = GetParam();
  auto processor = std::make_unique<VelorProcessor>();
  patch_t patch = patch_default();
  patch.data[reverbBypassByte] = 1; // dry sine
  processor->resetCurrentPatch(patch);
  processor->prepareToPlay(rate, block);

  juce::AudioBuffer<float> buffer(2, block);
  juce::MidiBuffer midi;
  const auto total = static_cast<size_t>(rate * 1.1);
  const auto from = static_cast<size_t>(rate * 0.6);
  std::vector<float> left;
  left.reserve(total);
  for (size_t done = 0; done < total; done += static_cast<size_t>(block)) {
    buffer.clear();
    if (done == 0)
      midi.addEvent(juce::MidiMessage::noteOn(1, 69, static_cast<juce::uint8>(127)), 0);
    processor->processBlock(buffer, midi);
    const float* l = buffer.getReadPointer(0);
    left.insert(left.end(), l, l + block);
  }
  const std::vector<float> x(left.begin() + static_cast<long>(from), left.begin() + static_cast<long>(total));

  ASSERT_TRUE(allFinite(left));
  const float amplitude = peak(x);
  ASSERT_GT(amplitude, 0.05f) << "the note sounds";
  EXPECT_NEAR(zeroCrossingHz(x, rate), 440.0, 0.44);
  const double w = 2.0 * M_PI * 440.0 / rate;
  const auto bound = static_cast<float>(1.5 * 4.0 * amplitude * std::pow(std::sin(w / 2.0), 2.0)) + 1e-4f;
  EXPECT_LT(largestSecondDifference(x), bound);
}

std::vector<Case> cases() {
  std::vector<Case> all;
  for (const double rate : {44100.0, 48000.0, 88200.0, 96000.0})
    for (const int block : {1, 17, 64, 512, 4096})
      all.push_back({rate, block});
  return all;
}

INSTANTIATE_TEST_SUITE_P(HostRatesAndBlocks, EngineSound, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::to_string(static_cast<int>(info.param.rate)) + "Hz_" +
                                  std::to_string(info.param.block);
                         });

} // namespace

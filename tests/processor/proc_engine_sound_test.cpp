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

// A bend range of 0 switches bending off: a full bend up leaves A4 where it is, in plain and in MPE
// mode (where the engine scales member-channel bends by the larger of the two ranges). A range of
// 2 shows that the bend reaches the note: 8191/8192 of two semitones up.
TEST(EngineSoundBend, RangeZeroLeavesThePitchAlone) {
  constexpr double rate = 48000.0;
  constexpr int block = 480;
  struct Case {
    bool mpe;
    uint8_t range;
    double hz;
  };
  for (const Case& c : {Case{false, 0, 440.0}, Case{true, 0, 440.0}, Case{false, 2, 493.87}}) {
    const bool mpe = c.mpe;
    SCOPED_TRACE(testing::Message() << (mpe ? "MPE" : "plain") << " range " << int{c.range});
    auto processor = std::make_unique<VelorProcessor>();
    patch_t patch = patch_default();
    patch.data[reverbBypassByte] = 1;
    processor->resetCurrentPatch(patch);
    processor->setMPE(mpe);
    processor->state.midiMapping.bend_range = c.range;
    processor->state.midiMapping.mpe_bend_range = c.range;
    processor->stateDidChange();
    processor->prepareToPlay(rate, block);

    juce::AudioBuffer<float> buffer(2, block);
    std::vector<float> left;
    for (int done = 0; done < static_cast<int>(rate * 1.1); done += block) {
      juce::MidiBuffer midi;
      if (done == 0) {
        // Master channel 1 and member channel 2 both bend fully up before the note.
        for (const int channel : {1, 2})
          midi.addEvent(juce::MidiMessage::pitchWheel(channel, 16383), 0);
        midi.addEvent(juce::MidiMessage::noteOn(mpe ? 2 : 1, 69, static_cast<juce::uint8>(127)), 0);
      }
      buffer.clear();
      processor->processBlock(buffer, midi);
      const float* l = buffer.getReadPointer(0);
      left.insert(left.end(), l, l + block);
    }
    ASSERT_TRUE(allFinite(left));
    const std::vector<float> x(left.begin() + static_cast<long>(rate * 0.6), left.end());
    ASSERT_GT(peak(x), 0.05f);
    EXPECT_NEAR(zeroCrossingHz(x, rate), c.hz, 0.5);
  }
}

INSTANTIATE_TEST_SUITE_P(HostRatesAndBlocks, EngineSound, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::to_string(static_cast<int>(info.param.rate)) + "Hz_" +
                                  std::to_string(info.param.block);
                         });

} // namespace

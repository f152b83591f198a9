#pragma once
// The built "Velor V.vst3" bundle loaded through the framework's VST3 hosting, for the tests that
// host it: a fixture with a loaded instance, and what the host should read of the factory bank.

#include "processor/QELAudioParameter.h"
#include "processor/VelorState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#ifndef VELOR_VST3_BUNDLE
#error "VELOR_VST3_BUNDLE must name the built bundle"
#endif

namespace proc_vst3 {

constexpr double rate = 44100.0;
constexpr int block = 441;

class HostedPlugin : public testing::Test {
protected:
  void SetUp() override {
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile(types, VELOR_VST3_BUNDLE);
    ASSERT_EQ(types.size(), 1) << VELOR_VST3_BUNDLE;
    description = *types[0];
    plugin = load();
    ASSERT_NE(plugin, nullptr);
  }

  std::unique_ptr<juce::AudioPluginInstance> load() {
    juce::String error;
    auto instance = format.createInstanceFromDescription(description, rate, block, error);
    EXPECT_TRUE(error.isEmpty()) << error;
    return instance;
  }

  juce::VST3PluginFormat format;
  juce::PluginDescription description;
  std::unique_ptr<juce::AudioPluginInstance> plugin;
};

constexpr int hostParameterCount = static_cast<int>(QELHostParameterCount);
constexpr int programParameter = hostParameterCount + 1; // after the wrapper's "Bypass"
constexpr double blockMs = 1000.0 * block / rate;

using HostValues = std::array<float, QELHostParameterCount>;

inline const std::vector<patch_t>& factoryBank() {
  static const std::vector<patch_t> bank = [] {
    std::vector<patch_t> patches(VelorBankSize);
    factory_bank_copy(patches.data());
    return patches;
  }();
  return bank;
}

// The plug-in's own parameter over a patch's bytes: what the host should read while it is current.
inline QELAudioParameter parameterOver(const patch_t& patch, int row) {
  static const QELParameterChangeCallback none;
  return QELAudioParameter(QELHostParameterTable[row], patch.data, none);
}

// A host value and a plug-in byte agree when they are less than half a step apart.
inline float halfStep(int row) {
  return 0.5f / static_cast<float>(parameterOver(factoryBank()[0], row).getNumSteps() - 1);
}

inline void processBlocks(juce::AudioPluginInstance& plugin, int count, juce::MidiBuffer midi = {}) {
  juce::AudioBuffer<float> buffer(2, block);
  for (int b = 0; b < count; ++b) {
    buffer.clear();
    plugin.processBlock(buffer, midi);
    midi.clear();
  }
}

} // namespace proc_vst3

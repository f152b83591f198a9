// A strict validator's state checks on the built bundle, in the orders in which the host's own
// program change reaches the plug-in inside them: after the host has saved, every parameter reads
// the saved value, and a restore wins over every change made before it.

#include "tests/processor/proc_vst3_host.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <thread>

namespace {

using namespace proc_vst3;

// A host that takes a while over each value the plug-in tells it from a thread of the plug-in's own,
// as on a loaded machine: the plug-in's message thread tells the host a value every few milliseconds.
struct SlowHost : juce::AudioProcessorParameter::Listener {
  void parameterValueChanged(int, float) override {
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  void parameterGestureChanged(int, bool) override {}
};

// A strict validator's parameter and state checks, in the order that shows how a host's program
// change reaches the plug-in: values, the program among them, set from another thread wait in the
// host until it next hands its changes over to the plug-in, at the latest as it saves or restores.
class StrictValidator {
public:
  explicit StrictValidator(juce::AudioPluginInstance& hostedPlugin) : plugin(hostedPlugin) {
    for (int row = 0; row < hostParameterCount; ++row)
      plugin.getParameters()[row]->addListener(&slowHost);
    plugin.prepareToPlay(rate, block);
  }

  ~StrictValidator() {
    plugin.releaseResources();
    for (int row = 0; row < hostParameterCount; ++row)
      plugin.getParameters()[row]->removeListener(&slowHost);
  }

  // A second of audio: the last restore's guard against host program changes has ended.
  void endTheRestoresGuard() { processBlocks(plugin, static_cast<int>(1100.0 / blockMs) + 1); }

  // The thread-safety check: half the parameters set from the host's message thread, the others
  // and the program from the validator's thread between blocks of audio.
  void setValuesFromTwoThreads() {
    const auto seed = static_cast<unsigned>(random());
    std::thread validator([this, seed] {
      std::mt19937 validatorRandom(seed);
      for (int b = 0; b < 5; ++b) {
        for (int row = 1; row < hostParameterCount; row += 2)
          parameter(row)->setValue(randomValue(validatorRandom, row));
        setProgram(validatorRandom);
        processBlocks(plugin, 1);
      }
    });
    for (int b = 0; b < 5; ++b)
      for (int row = 0; row < hostParameterCount; row += 2)
        parameter(row)->setValueNotifyingHost(randomValue(random, row));
    validator.join();
  }

  // A state of random values, saved.
  juce::MemoryBlock saveRandomValues() {
    for (int row = 0; row < hostParameterCount; ++row)
      parameter(row)->setValueNotifyingHost(randomValue(random, row));
    juce::MemoryBlock saved;
    plugin.getStateInformation(saved);
    return saved;
  }

  // The state check: every parameter (the wrapper's too) set from the validator's thread, and the
  // state saved before restored.
  void setEveryValueAndRestore(const juce::MemoryBlock& saved) {
    const auto seed = static_cast<unsigned>(random());
    std::thread validator([this, seed] {
      std::mt19937 validatorRandom(seed);
      for (int index = 0; index < plugin.getParameters().size(); ++index)
        if (index < hostParameterCount)
          parameter(index)->setValue(randomValue(validatorRandom, index));
        else if (index == programParameter)
          setProgram(validatorRandom);
        else
          parameter(index)->setValue(static_cast<float>(validatorRandom() % 1000) / 999.0f);
    });
    validator.join();
    plugin.setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
  }

  // The state restoration check: the state saved, every value read at once, one value set, the
  // state restored and every value read at once again. Empty when each reads what it read after
  // the save; else the first that does not.
  std::string checkStateRestoration() {
    juce::MemoryBlock saved;
    plugin.getStateInformation(saved);
    const HostValues afterSave = hostValues();
    const int changed = static_cast<int>(random() % hostParameterCount);
    parameter(changed)->setValue(randomValue(random, changed));
    plugin.setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
    const HostValues afterRestore = hostValues();
    for (int row = 0; row < hostParameterCount; ++row) {
      const size_t r = static_cast<size_t>(row);
      if (std::fabs(afterRestore[r] - afterSave[r]) > halfStep(row))
        return parameter(row)->getName(64).toStdString() + " reads " + std::to_string(afterRestore[r]) +
               " after the restore, " + std::to_string(afterSave[r]) + " after the save";
    }
    return {};
  }

private:
  juce::AudioProcessorParameter* parameter(int index) { return plugin.getParameters()[index]; }

  void setProgram(std::mt19937& threadRandom) {
    const int program = static_cast<int>(threadRandom() % VelorBankSize);
    parameter(programParameter)->setValue(static_cast<float>(program) / 199.0f);
  }

  static float randomValue(std::mt19937& threadRandom, int row) {
    const int last = parameterOver(factoryBank()[0], row).getNumSteps() - 1;
    return static_cast<float>(threadRandom() % static_cast<unsigned>(last + 1)) / static_cast<float>(last);
  }

  HostValues hostValues() {
    HostValues values{};
    for (int row = 0; row < hostParameterCount; ++row)
      values[static_cast<size_t>(row)] = parameter(row)->getValue();
    return values;
  }

  juce::AudioPluginInstance& plugin;
  std::mt19937 random{9};
  SlowHost slowHost;
};

// Where the validator's program change reaches the plug-in: in the save of its state restoration
// check, right after its thread-safety check; or in the restore of its state check, before the
// restored state.
enum class ProgramChangeArrives { asTheValidatorSaves, asTheValidatorRestores };

class StrictValidatorsStateChecks : public HostedPlugin, public testing::WithParamInterface<ProgramChangeArrives> {};

// After the save the host reads the new program's values, and the restore wins over the program
// and over the values the plug-in told the host of it meanwhile: every parameter reads after the
// restoration check's restore what it read after its save.
TEST_P(StrictValidatorsStateChecks, HostReadsBackAfterTheRestoreWhatItReadAfterTheSave) {
  constexpr int rounds = 20;
  StrictValidator validator(*plugin);
  const juce::MemoryBlock saved = validator.saveRandomValues();
  int failed = 0;
  std::string first;
  for (int round = 0; round < rounds; ++round) {
    validator.endTheRestoresGuard();
    if (GetParam() == ProgramChangeArrives::asTheValidatorSaves)
      validator.setValuesFromTwoThreads();
    else
      validator.setEveryValueAndRestore(saved);
    const std::string failure = validator.checkStateRestoration();
    if (!failure.empty() && failed++ == 0)
      first = "round " + std::to_string(round) + ": " + failure;
  }
  EXPECT_EQ(failed, 0) << "of " << rounds << " rounds; first " << first;
}

INSTANTIATE_TEST_SUITE_P(ProgramChanges, StrictValidatorsStateChecks,
                         testing::Values(ProgramChangeArrives::asTheValidatorSaves,
                                         ProgramChangeArrives::asTheValidatorRestores),
                         [](const testing::TestParamInfo<ProgramChangeArrives>& info) {
                           return info.param == ProgramChangeArrives::asTheValidatorSaves ? "AsTheValidatorSaves"
                                                                                         : "AsTheValidatorRestores";
                         });

} // namespace

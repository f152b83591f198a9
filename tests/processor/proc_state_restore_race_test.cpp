// State save and restore as a strict VST3 validator checks them, with host parameter changes
// arriving from another thread at any moment relative to the message thread's timer: a restore
// wins over every change made before it and each parameter reads back its restored value at once;
// a save holds every change already heard, also one the timer has not taken in yet.

#include "processor/VelorStateXML.h"
#include "tests/processor/proc_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace proc_test;

using HostBytes = uint8_t[QELHostParameterCount];

std::unique_ptr<VelorState_t> stateOf(const juce::MemoryBlock& blob) {
  auto state = std::make_unique<VelorState_t>();
  VelorStateResetToDefault(*state);
  EXPECT_TRUE(VelorStateReadBinary(blob.getData(), blob.getSize(), *state));
  return state;
}

// What a host does with a parameter change from its automation: the VST3 wrapper's
// setValueAndNotifyIfChanged.
void hostSets(juce::AudioProcessorParameter& parameter, float value) {
  if (parameter.getValue() != value)
    parameter.setValueNotifyingHost(value);
}

// A host thread sets `count` random parameters to random values, pausing a random while between
// them, while the message thread's timer fires at random moments. `hostBytes` receives the byte
// of each value the host set.
void automateWhileTheTimerRuns(VelorProcessor& processor, std::mt19937& random, int count, HostBytes& hostBytes) {
  std::atomic<bool> finished{false};
  const auto seed = static_cast<unsigned>(random());
  std::thread host([&] {
    std::mt19937 hostRandom(seed);
    for (int i = 0; i < count; ++i) {
      const size_t row = hostRandom() % QELHostParameterCount;
      QELAudioParameter& parameter = *processor.hostParameter(row);
      const float value = static_cast<float>(hostRandom() % 1001) / 1000.0f;
      hostSets(parameter, value);
      hostBytes[row] = parameter.byteOfValue(value);
      std::this_thread::sleep_for(std::chrono::microseconds(hostRandom() % 50));
    }
    finished.store(true, std::memory_order_release);
  });
  while (!finished.load(std::memory_order_acquire)) {
    if (random() % 3 == 0)
      processor.handleAudioThreadChanges();
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 50));
  }
  host.join();
  if (random() % 2 == 0)
    processor.handleAudioThreadChanges();
}

// The validator's round: host changes, save, other host changes, restore, read every parameter
// back; the saved values are the ones the host set before the save, so a read-back that matches
// them also shows that the save held them.
TEST(StateHandOverRace, RestoreWinsOverEveryHostChangeMadeBeforeIt) {
  constexpr int rounds = 1000;
  ProcessorRig rig;
  VelorProcessor& processor = *rig;

  std::atomic<bool> stop{false};
  std::thread audio([&] {
    while (!stop.load(std::memory_order_relaxed))
      rig.block();
  });

  std::mt19937 random(2024);
  int staleRounds = 0;
  int overwrittenRounds = 0;
  int firstFailingRound = -1;
  for (int round = 0; round < rounds; ++round) {
    HostBytes hostBytes{};
    for (size_t row = 0; row < QELHostParameterCount; ++row)
      hostBytes[row] = processor.hostParameter(row)->getByte();
    automateWhileTheTimerRuns(processor, random, 1 + static_cast<int>(random() % 12), hostBytes);
    juce::MemoryBlock saved;
    processor.getStateInformation(saved);
    HostBytes savedBytes{};
    std::memcpy(savedBytes, hostBytes, sizeof(savedBytes));

    automateWhileTheTimerRuns(processor, random, 1 + static_cast<int>(random() % 12), hostBytes);
    processor.setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));

    bool stale = false;
    for (size_t row = 0; row < QELHostParameterCount; ++row) {
      const QELAudioParameter& parameter = *processor.hostParameter(row);
      const float halfStep = 0.5f / static_cast<float>(parameter.getNumSteps() - 1);
      stale = stale || std::fabs(parameter.getValue() - parameter.valueOfByte(savedBytes[row])) > halfStep;
    }
    processor.handleAudioThreadChanges();
    bool overwritten = false;
    for (size_t row = 0; row < QELHostParameterCount; ++row) {
      const QELAudioParameter& parameter = *processor.hostParameter(row);
      overwritten = overwritten || processor.state.currentPatch.data[parameter.getByteOffset()] != savedBytes[row] ||
                    parameter.getByte() != savedBytes[row];
    }
    staleRounds += stale ? 1 : 0;
    overwrittenRounds += overwritten ? 1 : 0;
    if ((stale || overwritten) && firstFailingRound < 0)
      firstFailingRound = round;
  }
  stop = true;
  audio.join();

  EXPECT_EQ(staleRounds, 0) << "rounds with a parameter reading back another value than the restored one";
  EXPECT_EQ(overwrittenRounds, 0) << "rounds whose restored bytes the timer wrote over afterwards";
  EXPECT_EQ(firstFailingRound, -1);
}

// A change the message thread's timer has not taken in yet, and how it shows in a saved state.
struct HeardChange {
  const char* name;
  std::function<void(ProcessorRig&)> make;
  std::function<bool(const VelorState_t&)> holds;
};

std::vector<uint8_t> tunedKeySixty() {
  std::vector<uint8_t> entries = identityEntries();
  entries[3 * 60] = 0x40;
  return entries;
}

const HeardChange heardChanges[] = {
    {"MIDI program change", [](ProcessorRig& rig) { rig.play({0xC0, 5}); },
     [](const VelorState_t& state) { return state.bankIndex == 5; }},
    {"MIDI bulk tuning dump", [](ProcessorRig& rig) { rig.play(bulkDump(2, "Dumped", tunedKeySixty())); },
     [](const VelorState_t& state) {
       // The dump's name is padded with spaces, which the state document does not keep.
       return state.tunings[2].table.semitone[60] == 0x40 && std::strncmp(state.tunings[2].name, "Dumped", 6) == 0;
     }},
    {"MIDI single-note tuning change", [](ProcessorRig& rig) { rig.play({0xF0, 0x7F, 0x7F, 0x08, 0x02, 3, 1, 60, 61, 0, 0, 0xF7}); },
     [](const VelorState_t& state) { return state.tunings[3].table.semitone[60] == 61; }},
    {"host parameter from the host's thread",
     [](ProcessorRig& rig) { std::thread([&] { hostSets(*rig->hostParameter(2), 0.189f); }).join(); },
     [](const VelorState_t& state) { return state.currentPatch.data[6 * 16 + 2] == 24; }},
};

TEST(StateHandOverRace, SaveHoldsEveryChangeAlreadyHeard) {
  for (const HeardChange& change : heardChanges) {
    ProcessorRig rig;
    change.make(rig);
    juce::MemoryBlock saved;
    rig->getStateInformation(saved);
    EXPECT_TRUE(change.holds(*stateOf(saved))) << change.name;
    EXPECT_TRUE(change.holds(rig->state)) << change.name << ": the live state holds it as well";
  }
}

TEST(StateHandOverRace, RestoreWinsOverEveryChangeNotYetTakenIn) {
  for (const HeardChange& change : heardChanges) {
    ProcessorRig rig;
    juce::MemoryBlock saved;
    rig->getStateInformation(saved);
    const auto savedState = stateOf(saved);
    change.make(rig);
    rig->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
    rig->handleAudioThreadChanges();
    EXPECT_FALSE(change.holds(rig->state)) << change.name;
    EXPECT_EQ(std::memcmp(rig->state.currentPatch.data, savedState->currentPatch.data, patch_param_bytes), 0)
        << change.name;
    EXPECT_EQ(rig->state.bankIndex, savedState->bankIndex) << change.name;
  }
}

// The audio thread plays the restored patch from its next block, even though it switched to
// another patch on a program change that the message thread took in only with the restore.
TEST(StateHandOverRace, EnginePlaysTheRestoredPatchAfterAPendingProgramChange) {
  constexpr size_t rowPolyphonyMode = 33;
  constexpr uint8_t padSlot = 60; // a factory pad: "Polyphonic"
  ProcessorRig rig;
  rig->setPolyphonic(true);
  hostSets(*rig->hostParameter(rowPolyphonyMode), 1.0f); // "Monophonic" in the patch on show
  ASSERT_NE(rig->state.bank[padSlot].data[rig->hostParameter(rowPolyphonyMode)->getByteOffset()], 2);
  juce::MemoryBlock saved;
  rig->getStateInformation(saved);
  rig.block();
  ASSERT_FALSE(rig->synth.polyphonic());

  rig.play({0xC0, padSlot});
  ASSERT_TRUE(rig->synth.polyphonic()) << "the audio thread plays the pad's bank slot at once";
  rig->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
  rig.block();
  EXPECT_FALSE(rig->synth.polyphonic()) << "the restored patch plays";
  rig->handleAudioThreadChanges();
  rig.block();
  EXPECT_FALSE(rig->synth.polyphonic());
  EXPECT_EQ(rig->state.bankIndex, 0u);
}

} // namespace

// The built "Velor V.vst3" bundle loaded the way a host loads it, through the framework's VST3
// hosting: what the host sees, a note played through it, its state saved and restored, and the
// values the host reads back after program changes, restores and its own changes.

#include "processor/QELAudioParameter.h"
#include "processor/VelorSettings.h"
#include "processor/VelorState.h"
#include "tests/processor/proc_sound.h"
#include "tests/processor/proc_vst3_host.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace juce {
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

namespace {

using namespace proc_test;
using namespace proc_vst3;

TEST_F(HostedPlugin, DescribesItselfAsTheVelorVInstrument) {
  EXPECT_EQ(description.name, "Velor V");
  EXPECT_EQ(description.descriptiveName, "Velor V");
  EXPECT_TRUE(description.isInstrument);
  EXPECT_EQ(description.version, "1.3.1-beta.1");
  EXPECT_EQ(description.category, "Instrument|Synth|Fx");
  EXPECT_EQ(plugin->getName(), "Velor V");
  EXPECT_TRUE(plugin->acceptsMidi());
  EXPECT_FALSE(plugin->producesMidi());
}

TEST_F(HostedPlugin, HasStereoBuses) {
  ASSERT_EQ(plugin->getBusCount(false), 1);
  ASSERT_EQ(plugin->getBusCount(true), 1);
  EXPECT_EQ(plugin->getBus(false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
  EXPECT_EQ(plugin->getBus(true, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
  EXPECT_EQ(plugin->getBus(false, 0)->getName(), "Output");
}

TEST_F(HostedPlugin, ShowsItsThirtyFourParametersFirstAndTheWrappersAfter) {
  const auto& parameters = plugin->getParameters();
  // The wrapper adds "Bypass", "Program" and 16 channels x 130 controllers that it turns into MIDI.
  ASSERT_EQ(parameters.size(), 34 + 2 + 16 * 130);
  EXPECT_EQ(parameters[0]->getName(128), "Timbre");
  EXPECT_EQ(parameters[7]->getName(128), "Pitch (semitones)");
  EXPECT_EQ(parameters[16]->getName(128), "Timbre Alt");
  EXPECT_EQ(parameters[33]->getName(128), "Polyphony mode");
  EXPECT_EQ(parameters[34]->getName(128), "Bypass");
  EXPECT_EQ(parameters[35]->getName(128), "Program");
  EXPECT_TRUE(parameters[36]->getName(128).startsWith("MIDI CC "));
}

TEST_F(HostedPlugin, OffersTheTwoHundredBankSlotsAsPrograms) {
  EXPECT_EQ(plugin->getNumPrograms(), 200);
  EXPECT_EQ(plugin->getCurrentProgram(), 0);
  EXPECT_TRUE(plugin->getProgramName(0).isNotEmpty());
}

TEST_F(HostedPlugin, PlaysA4At440Hz) {
  plugin->setPlayConfigDetails(2, 2, rate, block);
  plugin->prepareToPlay(rate, block);
  juce::AudioBuffer<float> buffer(2, block);
  juce::MidiBuffer midi;
  std::vector<float> left;
  for (int b = 0; b < 120; ++b) {
    buffer.clear();
    midi.clear();
    if (b == 0)
      midi.addEvent(juce::MidiMessage::noteOn(1, 69, static_cast<juce::uint8>(127)), 0);
    plugin->processBlock(buffer, midi);
    if (b >= 70)
      left.insert(left.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + block);
  }
  plugin->releaseResources();
  ASSERT_TRUE(allFinite(left));
  ASSERT_GT(peak(left), 0.01f);
  // The factory's first patch need not be a plain sine, but its pitch is the note's.
  EXPECT_NEAR(zeroCrossingHz(left, rate), 440.0, 0.44);
}

// Resident memory of this process in bytes as the kernel reports it (VmRSS), 0 where it does not.
size_t residentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0)
      return static_cast<size_t>(std::stoull(line.substr(6))) * 1024;
  return 0;
}

// Sixteen notes held for half a second, so that every voice has played.
void playSixteenNotes(juce::AudioPluginInstance& instance) {
  instance.setPlayConfigDetails(2, 2, rate, block);
  instance.prepareToPlay(rate, block);
  juce::AudioBuffer<float> buffer(2, block);
  juce::MidiBuffer midi;
  for (int b = 0; b < 50; ++b) {
    buffer.clear();
    midi.clear();
    if (b == 0)
      for (int k = 0; k < 16; ++k)
        midi.addEvent(juce::MidiMessage::noteOn(1, 40 + 3 * k, static_cast<juce::uint8>(100)), 0);
    instance.processBlock(buffer, midi);
  }
}

// A host that has loaded the bundle pays for each further instance only what that instance keeps
// resident: its state, undo ring, engine and converters, prepared and playing all its voices. The
// undo ring's and the voices' memory stays untouched until written (about 8 MB in all here).
TEST_F(HostedPlugin, AddsLittleResidentMemoryPerInstance) {
  playSixteenNotes(*plugin);
  const size_t before = residentBytes();
  if (before == 0)
    GTEST_SKIP() << "no resident memory figure on this system";
  auto other = load();
  ASSERT_NE(other, nullptr);
  playSixteenNotes(*other);
  const size_t added = residentBytes() - before;
  std::cout << "resident memory added by one instance: " << added / 1024 << " KB\n";
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  EXPECT_LT(added, size_t{20} << 20);
#endif
  other->releaseResources();
  plugin->releaseResources();
}

TEST_F(HostedPlugin, StateSavedByOneInstanceRestoresInAnother) {
  plugin->setCurrentProgram(12);
  ASSERT_EQ(plugin->getCurrentProgram(), 12);
  juce::MemoryBlock saved;
  plugin->getStateInformation(saved);
  EXPECT_GT(saved.getSize(), 1000u);

  auto other = load();
  ASSERT_NE(other, nullptr);
  other->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
  EXPECT_EQ(other->getCurrentProgram(), 12);
  EXPECT_EQ(other->getProgramName(12), plugin->getProgramName(12));

  const char garbage[] = "not a state at all";
  other->setStateInformation(garbage, sizeof(garbage));
  EXPECT_EQ(other->getCurrentProgram(), 12) << "garbage changes nothing";
}

// What a strict host checks: repeated loading, every layout the plug-in accepts at every rate and
// block size, garbage state, and parameter changes from other threads while it processes.
TEST_F(HostedPlugin, StandsRepeatedLoadingAndUnloading) {
  for (int i = 0; i < 8; ++i) {
    plugin.reset();
    plugin = load();
    ASSERT_NE(plugin, nullptr);
  }
}

TEST_F(HostedPlugin, PlaysInEveryLayoutAtEveryRateAndBlockSize) {
  using Set = juce::AudioChannelSet;
  const Set outputs[] = {Set::stereo(), Set::mono()};
  const Set inputs[] = {Set::stereo(), Set::mono(), Set::disabled()};
  for (const Set& output : outputs) {
    for (const Set& input : inputs) {
      juce::AudioProcessor::BusesLayout layout;
      layout.outputBuses.add(output);
      layout.inputBuses.add(input);
      if (!plugin->checkBusesLayoutSupported(layout))
        continue;
      ASSERT_TRUE(plugin->setBusesLayout(layout)) << output.getDescription() << " " << input.getDescription();
      const int channels = std::max(plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels());
      for (const double r : {44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0}) {
        for (const int maximum : {1, 7, 64, 512, 4096}) {
          plugin->prepareToPlay(r, maximum);
          juce::AudioBuffer<float> buffer(channels, maximum);
          juce::MidiBuffer midi;
          std::mt19937 random(static_cast<unsigned>(r) + static_cast<unsigned>(maximum));
          const int total = static_cast<int>(r * 0.02) + maximum;
          for (int done = 0; done < total;) {
            const int n = 1 + static_cast<int>(random() % static_cast<unsigned>(maximum));
            juce::AudioBuffer<float> view(buffer.getArrayOfWritePointers(), channels, n);
            view.clear();
            midi.clear();
            if (done == 0)
              midi.addEvent(juce::MidiMessage::noteOn(1, 60, static_cast<juce::uint8>(100)), 0);
            plugin->processBlock(view, midi);
            for (int c = 0; c < channels; ++c)
              ASSERT_TRUE(sound::all_finite(view.getReadPointer(c), static_cast<size_t>(n))) << r << " Hz, " << maximum;
            done += n;
          }
          plugin->releaseResources();
        }
      }
    }
  }
}

TEST_F(HostedPlugin, KeepsProcessingThroughStateRestoresAndParameterChangesFromOtherThreads) {
  plugin->prepareToPlay(rate, block);
  juce::MemoryBlock saved;
  plugin->getStateInformation(saved);
  std::atomic<bool> stop{false};
  std::atomic<bool> finite{true};
  std::thread audio([&] {
    juce::AudioBuffer<float> buffer(2, block);
    juce::MidiBuffer midi;
    for (int b = 0; !stop; ++b) {
      buffer.clear();
      midi.clear();
      midi.addEvent(juce::MidiMessage::noteOn(1, 48 + b % 24, static_cast<juce::uint8>(100)), 0);
      midi.addEvent(juce::MidiMessage::noteOff(1, 48 + (b + 12) % 24), block / 2);
      plugin->processBlock(buffer, midi);
      if (!sound::all_finite(buffer.getReadPointer(0), block))
        finite = false;
    }
  });
  std::thread automation([&] {
    std::mt19937 random(3);
    const auto& parameters = plugin->getParameters();
    while (!stop) {
      auto* parameter = parameters[static_cast<int>(random() % 34)];
      parameter->setValueNotifyingHost(static_cast<float>(random() % 1000) / 999.0f);
    }
  });
  std::mt19937 random(5);
  for (int i = 0; i < 40; ++i) {
    std::vector<uint8_t> blob(static_cast<const uint8_t*>(saved.getData()),
                              static_cast<const uint8_t*>(saved.getData()) + saved.getSize());
    if (i % 2 == 1) {
      blob.resize(random() % blob.size());
      for (int flips = 0; flips < 16 && !blob.empty(); ++flips)
        blob[random() % blob.size()] = static_cast<uint8_t>(random());
    }
    plugin->setStateInformation(blob.data(), static_cast<int>(blob.size()));
    juce::MemoryBlock again;
    plugin->getStateInformation(again);
  }
  stop = true;
  audio.join();
  automation.join();
  plugin->releaseResources();
  EXPECT_TRUE(finite);
}

// A strict validator's state check through the wrapper: parameters set from another thread, the
// state saved, other values set, the state restored, every parameter read back. The plug-in's
// timer runs on a thread of its own here, at moments the host does not know.
TEST_F(HostedPlugin, RestoredStateWinsOverParameterChangesMadeBeforeIt) {
  constexpr int parameterCount = 34;
  constexpr int rounds = 100;
  const auto& parameters = plugin->getParameters();
  // Values the plug-in keeps exactly: whole steps of "Tuning" (10 values), "Polyphony mode" (3)
  // and the continuous parameters (128).
  const auto steps = [](int row) { return row == 32 ? 10 : row == 33 ? 3 : 128; };
  std::mt19937 random(7);
  const auto setRandomValuesFromAnotherThread = [&] {
    const auto seed = static_cast<unsigned>(random());
    std::thread host([&, seed] {
      std::mt19937 hostRandom(seed);
      for (int i = 1 + static_cast<int>(hostRandom() % 12); i > 0; --i) {
        const int row = static_cast<int>(hostRandom() % parameterCount);
        const int last = steps(row) - 1;
        parameters[row]->setValueNotifyingHost(static_cast<float>(hostRandom() % (last + 1)) / static_cast<float>(last));
        std::this_thread::sleep_for(std::chrono::microseconds(hostRandom() % 3000));
      }
    });
    host.join();
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 12000));
  };

  int staleRounds = 0;
  for (int round = 0; round < rounds; ++round) {
    setRandomValuesFromAnotherThread();
    juce::MemoryBlock saved;
    plugin->getStateInformation(saved);
    float savedValues[parameterCount];
    for (int row = 0; row < parameterCount; ++row)
      savedValues[row] = parameters[row]->getValue();

    setRandomValuesFromAnotherThread();
    plugin->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
    bool stale = false;
    for (int row = 0; row < parameterCount; ++row) {
      const float halfStep = 0.5f / static_cast<float>(steps(row) - 1);
      stale = stale || std::fabs(parameters[row]->getValue() - savedValues[row]) > halfStep;
    }
    staleRounds += stale ? 1 : 0;
  }
  EXPECT_EQ(staleRounds, 0) << "rounds with a parameter reading back another value than the restored one";
}

// What the host reads back -----------------------------------------------------------------------

HostValues hostValuesOf(const patch_t& patch) {
  HostValues values{};
  for (int row = 0; row < hostParameterCount; ++row)
    values[static_cast<size_t>(row)] = parameterOver(patch, row).getValue();
  return values;
}

// The host's pending messages; while an editor is open they include the plug-in's.
void deliverMessages() {
  for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue(true); ++i) {
  }
}

// A host's message thread runs on between its calls to the plug-in: it hands the values the
// plug-in told it from another thread to the plug-in's controller on a timer of its own.
void runHostMessageLoop(std::chrono::milliseconds duration) {
  const auto end = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < end) {
    deliverMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The plug-in tells the host from its message thread a moment after a change: waits (a few
// seconds at most) until every parameter reads its expected value, and describes those that do not.
std::string rowsNotReading(juce::AudioPluginInstance& plugin, const HostValues& expected) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    deliverMessages();
    std::string stale;
    for (int row = 0; row < hostParameterCount; ++row) {
      const float value = plugin.getParameters()[row]->getValue();
      const float want = expected[static_cast<size_t>(row)];
      if (std::fabs(value - want) > halfStep(row))
        stale += " " + plugin.getParameters()[row]->getName(64).toStdString() + " reads " + std::to_string(value) +
                 " for " + std::to_string(want) + ";";
    }
    if (stale.empty() || std::chrono::steady_clock::now() > deadline)
      return stale;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Change gestures the host hears, from whichever thread the plug-in sends them: with a gesture the
// host records a change as the user's automation.
struct GestureCounter : juce::AudioProcessorParameter::Listener {
  std::atomic<int> count{0};
  void parameterValueChanged(int, float) override {}
  void parameterGestureChanged(int, bool) override { ++count; }
};

// A program change however it comes, with a parameter of the old patch set by the host before it.
enum class ProgramPath { hostCall, programParameter, midi };

class HostReadsTheNewPatch : public HostedPlugin, public testing::WithParamInterface<ProgramPath> {};

TEST_P(HostReadsTheNewPatch, AfterAProgramChange) {
  constexpr int program = 42;
  plugin->prepareToPlay(rate, block);
  processBlocks(*plugin, 2);
  plugin->getParameters()[0]->setValueNotifyingHost(1.0f);
  processBlocks(*plugin, 2);
  const HostValues before = hostValuesOf(factoryBank()[0]);
  const HostValues after = hostValuesOf(factoryBank()[program]);
  int differing = 0;
  for (size_t row = 0; row < QELHostParameterCount; ++row)
    differing += std::fabs(before[row] - after[row]) > 1e-6f ? 1 : 0;
  ASSERT_GE(differing, 3) << "a program whose parameters differ from the first one's";
  GestureCounter gestures;
  for (int row = 0; row < hostParameterCount; ++row)
    plugin->getParameters()[row]->addListener(&gestures);

  switch (GetParam()) {
  case ProgramPath::hostCall:
    plugin->setCurrentProgram(program);
    break;
  case ProgramPath::programParameter:
    plugin->getParameters()[programParameter]->setValueNotifyingHost(static_cast<float>(program) / 199.0f);
    break;
  case ProgramPath::midi: {
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::programChange(1, program), 0);
    processBlocks(*plugin, 1, midi);
    break;
  }
  }
  EXPECT_EQ(rowsNotReading(*plugin, after), "");
  processBlocks(*plugin, 2);
  EXPECT_EQ(rowsNotReading(*plugin, after), "") << "the host's answer changes nothing back";
  EXPECT_EQ(gestures.count, 0) << "a program change is no edit of the user's";
  for (int row = 0; row < hostParameterCount; ++row)
    plugin->getParameters()[row]->removeListener(&gestures);
  plugin->releaseResources();
}

INSTANTIATE_TEST_SUITE_P(ProgramPaths, HostReadsTheNewPatch,
                         testing::Values(ProgramPath::hostCall, ProgramPath::programParameter, ProgramPath::midi));

// A strict validator's checks in a seeded random order: random parameter values, state saved and
// restored, program changes through the host's program call, the program parameter and MIDI, blocks
// processed in between; after each, every host parameter reads the value of the patch that should
// be current. Host program changes in the first second of audio after a restore are a host
// replaying its program parameter and change nothing.
class ValidatorSequence {
public:
  // `withEditor`: the plug-in's editor is opened and closed between the checks too.
  ValidatorSequence(juce::AudioPluginInstance& hostedPlugin, unsigned seed, bool withEditor = false)
      : plugin(hostedPlugin), random(seed), expected(hostValuesOf(factoryBank()[0])), editorSteps(withEditor) {
    for (int row = 0; row < hostParameterCount; ++row)
      plugin.getParameters()[row]->addListener(&gestures);
  }

  // Empty when every step left the host reading the expected values; else what went wrong first.
  std::string run(int steps) {
    plugin.prepareToPlay(rate, block);
    for (int step = 0; step < steps; ++step) {
      pluginTellsHost = false;
      const std::string what = performRandomStep();
      const std::string stale = rowsNotReading(plugin, expected);
      if (!stale.empty())
        return "step " + std::to_string(step) + ", " + what + ":" + stale;
      // Nobody edits in the editor here: a change gesture would be recorded as the user's automation.
      if (gestures.count > 0)
        return "step " + std::to_string(step) + ", " + what + ": the host saw a change gesture";
      if (pluginTellsHost)
        runHostMessageLoop(std::chrono::milliseconds(50));
    }
    editor.reset();
    deliverMessages();
    plugin.releaseResources();
    return {};
  }

  ~ValidatorSequence() {
    editor.reset();
    deliverMessages();
    for (int row = 0; row < hostParameterCount; ++row)
      plugin.getParameters()[row]->removeListener(&gestures);
  }

private:
  static constexpr double guardMs = 1000.0;
  static constexpr double guardMarginMs = 100.0;

  std::string performRandomStep() {
    if (editorSteps && random() % 4 == 0)
      return toggleEditor();
    switch (random() % 8) {
    case 0:
      return setRandomValues();
    case 1:
      save();
      return "state saved";
    case 2:
      return restore();
    case 3:
      return changeProgram(false);
    case 4:
      return changeProgram(true);
    case 5:
      return midiProgramChange();
    case 6:
      process(1 + static_cast<int>(random() % 5));
      return "a few blocks";
    default:
      process(static_cast<int>((guardMs + guardMarginMs) / blockMs) + 1);
      return "a second of blocks";
    }
  }

  std::string setRandomValues() {
    for (int i = 1 + static_cast<int>(random() % 12); i > 0; --i) {
      const int row = static_cast<int>(random() % hostParameterCount);
      const int last = parameterOver(factoryBank()[0], row).getNumSteps() - 1;
      const float value = static_cast<float>(random() % static_cast<unsigned>(last + 1)) / static_cast<float>(last);
      plugin.getParameters()[row]->setValueNotifyingHost(value);
      expected[static_cast<size_t>(row)] = value;
    }
    return "random values";
  }

  void save() {
    saved.emplace();
    plugin.getStateInformation(saved->bytes);
    saved->values = expected;
  }

  std::string restore() {
    if (!saved)
      save();
    plugin.setStateInformation(saved->bytes.getData(), static_cast<int>(saved->bytes.getSize()));
    expected = saved->values;
    audioSinceRestoreMs = 0.0;
    return "state restored";
  }

  std::string changeProgram(bool throughParameter) {
    const int program = static_cast<int>(random() % VelorBankSize);
    const bool guarded = audioSinceRestoreMs < guardMs - guardMarginMs;
    if (!guarded && audioSinceRestoreMs < guardMs + guardMarginMs) {
      process(static_cast<int>(2.0 * guardMarginMs / blockMs) + 1);
      return "blocks to the end of the restore's guard";
    }
    if (throughParameter)
      plugin.getParameters()[programParameter]->setValueNotifyingHost(static_cast<float>(program) / 199.0f);
    else
      plugin.setCurrentProgram(program);
    if (!guarded && program != currentProgram) {
      expected = hostValuesOf(factoryBank()[static_cast<size_t>(program)]);
      currentProgram = program;
      pluginTellsHost = true;
    }
    return std::string(throughParameter ? "program parameter " : "program call ") + std::to_string(program) +
           (guarded ? " right after a restore" : "");
  }

  std::string midiProgramChange() {
    const int program = static_cast<int>(random() % 128);
    // A save first: the host's own changes reach the patch before the program replaces it.
    juce::MemoryBlock state;
    plugin.getStateInformation(state);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::programChange(1, program), 0);
    processBlocks(plugin, 1, midi);
    audioSinceRestoreMs += blockMs;
    expected = hostValuesOf(factoryBank()[static_cast<size_t>(program)]);
    currentProgram = program;
    pluginTellsHost = true;
    return "MIDI program change " + std::to_string(program);
  }

  void process(int blocks) {
    processBlocks(plugin, blocks);
    audioSinceRestoreMs += blocks * blockMs;
  }

  // While its editor is open, the plug-in runs its timers on the host's message thread.
  std::string toggleEditor() {
    if (editor != nullptr) {
      editor.reset();
      deliverMessages();
      return "editor closed";
    }
    editor.reset(plugin.createEditorIfNeeded());
    if (editor == nullptr)
      return "no editor";
    editor->addToDesktop(0);
    editor->setVisible(true);
    deliverMessages();
    return "editor opened";
  }

  struct Saved {
    juce::MemoryBlock bytes;
    HostValues values;
  };

  juce::AudioPluginInstance& plugin;
  std::mt19937 random;
  HostValues expected;
  std::optional<Saved> saved;
  int currentProgram = 0;
  double audioSinceRestoreMs = 1.0e9;
  bool pluginTellsHost = false;
  const bool editorSteps;
  GestureCounter gestures;
  std::unique_ptr<juce::AudioProcessorEditor> editor;
};

TEST_F(HostedPlugin, HostReadsTheCurrentPatchThroughAStrictValidatorsRandomChecks) {
  constexpr int seeds = 20;
  int failed = 0;
  for (unsigned seed = 1; seed <= seeds; ++seed) {
    plugin = load();
    ASSERT_NE(plugin, nullptr);
    const std::string failure = ValidatorSequence(*plugin, seed).run(30);
    if (!failure.empty()) {
      ++failed;
      ADD_FAILURE() << "seed " << seed << ", " << failure;
    }
  }
  EXPECT_EQ(failed, 0) << "of " << seeds << " seeds";
}

// The same checks with the plug-in's editor opened and closed among them: while it is open, the
// plug-in's message thread is the host's, and the editor refreshes from every change.
TEST_F(HostedPlugin, HostReadsTheCurrentPatchWithTheEditorOpenAndClosed) {
  if (juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isEmpty())
    GTEST_SKIP() << "needs a display; ctest runs it on a virtual one";
  // The plug-in's settings file: software rendering on the virtual display, no first-run dialog.
  juce::PropertiesFile::Options options;
  options.applicationName = "VelorV";
  options.filenameSuffix = ".xml";
  options.folderName = VelorSettingsFolder().getFullPathName();
  juce::PropertiesFile settings(options);
  settings.setValue("UseSoftwareRenderer", true);
  settings.setValue("DidFirstRun", true);
  ASSERT_TRUE(settings.saveIfNeeded());

  constexpr int seeds = 5;
  int failed = 0;
  for (unsigned seed = 101; seed < 101 + seeds; ++seed) {
    plugin = load();
    ASSERT_NE(plugin, nullptr);
    std::string failure = ValidatorSequence(*plugin, seed, true).run(30);
    if (!failure.empty()) {
      ++failed;
      ADD_FAILURE() << "seed " << seed << ", " << failure;
    }
  }
  EXPECT_EQ(failed, 0) << "of " << seeds << " seeds";
}

} // namespace

// The processor as a host sees it: buses, programs, saved state, the clock from the host's
// position, the limits of what reaches the engine, and the hand-over of the state to the audio
// thread.

#include "processor/VelorSettings.h"
#include "processor/VelorStateXML.h"
#include "processor/VelorTripleBuffer.h"
#include "tests/processor/proc_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace proc_test;
using Set = juce::AudioChannelSet;

// A host transport that a test steers between blocks by setting its fields. The processor is
// handed a plain pointer to it, so each test takes it off again before it ends.
class FakePlayHead : public juce::AudioPlayHead {
public:
  juce::Optional<PositionInfo> getPosition() const override {
    // An empty result stands for a host that gives no position at all, which is a different case
    // from a position without a tempo.
    if (!answers)
      return {};
    PositionInfo info;
    info.setIsPlaying(playing);
    // Leaving the tempo unset keeps "no tempo" distinct from a tempo of 0 or NaN, which the tests
    // pass as values of their own.
    if (bpm)
      info.setBpm(*bpm);
    info.setPpqPosition(4.0);
    return info;
  }
  bool answers = true;
  bool playing = false;
  std::optional<double> bpm;
};

// Both states are taken by value, so zeroing the clock leaves the caller's states alone. The rest
// is compared byte for byte, which includes any padding.
bool sameExceptClock(VelorState_t a, VelorState_t b) {
  a.internalClock = b.internalClock = 0.0;
  return std::memcmp(&a, &b, sizeof(a)) == 0;
}

TEST(Processor, AnswersTheHostsQuestions) {
  const auto processor = std::make_unique<VelorProcessor>();
  EXPECT_EQ(processor->getName(), "Velor V");
  EXPECT_TRUE(processor->acceptsMidi());
  EXPECT_FALSE(processor->producesMidi());
  EXPECT_TRUE(processor->supportsMPE());
  EXPECT_FALSE(processor->isMidiEffect());
  EXPECT_FALSE(processor->hasEditor());
  EXPECT_EQ(processor->getTailLengthSeconds(), 0.0);
  ASSERT_EQ(processor->getBusCount(false), 1);
  ASSERT_EQ(processor->getBusCount(true), 1);
  EXPECT_EQ(processor->getBus(false, 0)->getName(), "Output");
  EXPECT_EQ(processor->getBus(true, 0)->getName(), "Input");
  EXPECT_EQ(processor->getBus(false, 0)->getCurrentLayout(), Set::stereo());
  EXPECT_EQ(processor->getBus(true, 0)->getCurrentLayout(), Set::stereo());
}

TEST(Processor, AcceptsMonoOrStereoOutputWhateverTheInput) {
  const auto processor = std::make_unique<VelorProcessor>();
  const struct {
    Set input, output;
    // The output alone decides: a 5.1 or disabled input passes, while a 5.1 or disabled output is
    // refused.
    bool supported;
  } cases[] = {{Set::stereo(), Set::stereo(), true},  {Set::stereo(), Set::mono(), true},
               {Set::create5point1(), Set::mono(), true}, {Set::disabled(), Set::stereo(), true},
               {Set::stereo(), Set::create5point1(), false}, {Set::stereo(), Set::disabled(), false}};
  for (const auto& c : cases) {
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(c.input);
    layout.outputBuses.add(c.output);
    EXPECT_EQ(processor->isBusesLayoutSupported(layout), c.supported)
        << c.input.getDescription() << " -> " << c.output.getDescription();
  }
}

TEST(Processor, ProgramsAreTheBankSlots) {
  const auto processor = std::make_unique<VelorProcessor>();
  EXPECT_EQ(processor->getNumPrograms(), 200);
  EXPECT_EQ(processor->getCurrentProgram(), 0);
  // Only the live patch is written here, so slot 0 in the bank keeps its old name and the two can
  // be told apart.
  std::strcpy(processor->state.currentPatch.name, "Edited live");
  EXPECT_EQ(processor->getProgramName(0), "Edited live") << "the live patch, not its bank slot";
  EXPECT_EQ(processor->getProgramName(3), juce::String::fromUTF8(processor->state.bank[3].name));
  // Valid programs are 0 to 199; the index just outside either end gives an empty name.
  EXPECT_EQ(processor->getProgramName(-1), juce::String());
  EXPECT_EQ(processor->getProgramName(200), juce::String());
  processor->changeProgramName(3, "Renamed");
  EXPECT_STREQ(processor->state.bank[3].name, "Renamed");
}

TEST(Processor, SettingsFileIsVelorVXmlInTheUsersConfigFolder) {
  const auto processor = std::make_unique<VelorProcessor>();
  const juce::File file = processor->settings.getUserSettings()->getFile();
  EXPECT_EQ(file.getFileName(), "VelorV.xml");
  EXPECT_EQ(file.getParentDirectory(), VelorSettingsFolder());
}

TEST(Processor, SavedStateRestoresIntoAFreshInstance) {
  juce::MemoryBlock saved;
  const auto source = std::make_unique<VelorProcessor>();
  // The changes touch separate parts of the state (patch, clock tempo, polyphony and a tuning
  // table), so a part lost on the way shows up in the comparison.
  source->setPatchIndex(12);
  source->setInternalClockTempo(93);
  source->setPolyphony(8);
  source->state.tunings[4].table.semitone[60] = 61;
  std::strcpy(source->state.tunings[4].name, "Shifted");
  source->getStateInformation(saved);
  const auto* bytes = static_cast<const uint8_t*>(saved.getData());
  EXPECT_EQ(juce::ByteOrder::littleEndianInt(bytes), 0x21324356u);

  const auto target = std::make_unique<VelorProcessor>();
  // The counter is attached before the restore so that it catches the broadcast, of which exactly
  // one is expected.
  BroadcastCounter patchChanged(target->currentPatchChanged);
  target->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
  EXPECT_TRUE(sameExceptClock(target->state, source->state));
  EXPECT_EQ(patchChanged.deliver(), 1);
  EXPECT_EQ(target->getUndoCount(), 0u) << "a restore pushes no undo step";
}

TEST(Processor, GarbageStateLeavesAValidState) {
  const auto processor = std::make_unique<VelorProcessor>();
  juce::MemoryBlock saved;
  processor->getStateInformation(saved);
  // The fixed seed makes each run damage the same bytes, so a round number printed on failure can
  // be reproduced.
  std::mt19937 random(11);
  for (int i = 0; i < 200; ++i) {
    // Each round damages a new copy of the good data, but the processor keeps whatever state the
    // earlier rounds left in it.
    std::vector<uint8_t> blob(static_cast<const uint8_t*>(saved.getData()),
                              static_cast<const uint8_t*>(saved.getData()) + saved.getSize());
    // The modulus is size + 1, so the length can be anything from 0 to the full size. The loop
    // below tests for empty because a modulus of 0 is undefined.
    blob.resize(random() % (blob.size() + 1));
    for (int flips = 0; flips < 8 && !blob.empty(); ++flips)
      blob[random() % blob.size()] = static_cast<uint8_t>(random());
    processor->setStateInformation(blob.data(), static_cast<int>(blob.size()));
    ASSERT_TRUE(VelorStateIsValid(processor->state)) << i;
  }
  processor->setStateInformation(nullptr, 0);
  processor->setStateInformation(saved.getData(), -5);
  EXPECT_TRUE(VelorStateIsValid(processor->state));
}

TEST(Processor, WhatReachesTheEngineIsClamped) {
  ProcessorRig rig;
  rig->state.polyphony = 40;
  rig->state.internalClockTempo = 1000;
  rig->stateDidChange();
  // Two blocks run before the check, to let the changed state get through to the engine. Polyphony
  // 40 then arrives as 16 and tempo 1000 as 500.
  rig.block();
  rig.block();
  EXPECT_EQ(rig->synth.polyphony(), 16u);
  EXPECT_EQ(rig->synth.tempo(), 500u);
  rig->state.polyphony = 0;
  rig->state.internalClockTempo = 1;
  rig->stateDidChange();
  rig.block();
  rig.block();
  EXPECT_EQ(rig->synth.polyphony(), 1u);
  EXPECT_EQ(rig->synth.tempo(), 5u);
}

TEST(Processor, HostTempoIsClampedAndDrivesTheClockWhilePlaying) {
  ProcessorRig rig;
  FakePlayHead head;
  rig->setPlayHead(&head);
  const struct {
    std::optional<double> bpm;
    // 0.5 and 2000 are raised and lowered to the limits 5 and 500, and 120.6 loses its fraction.
    // Zero, NaN and a missing tempo are not clamped to 5 but give 120.
    int tempo;
  } cases[] = {{0.5, 5}, {2000.0, 500}, {120.6, 120}, {0.0, 120}, {std::nan(""), 120}, {std::nullopt, 120}};
  for (const auto& c : cases) {
    head.bpm = c.bpm;
    rig.block();
    // The processor's own tempo is checked after one block, the engine's after a second.
    EXPECT_EQ(rig->currentTempo.load(), c.tempo) << (c.bpm ? *c.bpm : -1.0);
    rig.block();
    EXPECT_EQ(rig->synth.tempo(), static_cast<uint32_t>(c.tempo));
  }
  EXPECT_EQ(rig->clockSource.load(), 1) << "internal while the host does not play";
  // Tempo and clock source are separate: a stopped host still supplies the tempo while the clock
  // runs internally.
  EXPECT_TRUE(rig->isCurrentClockTempoSetByHost());
  head.playing = true;
  rig.block();
  EXPECT_EQ(rig->clockSource.load(), 3);
  // Forcing the internal clock wins over a host that is still playing.
  rig->forceInternalClock(true);
  rig.block();
  EXPECT_EQ(rig->clockSource.load(), 1);
  EXPECT_FALSE(rig->isCurrentClockTempoSetByHost());
  head.answers = false;
  rig.block();
  EXPECT_EQ(rig->currentTempo.load(), 120);
  // The play head is declared after the rig and so destroyed first; detaching it keeps the
  // processor from holding a dangling pointer.
  rig->setPlayHead(nullptr);
}

TEST(Processor, TempoChangeWithinTheSameWholeBpmSendsNoClockChange) {
  ProcessorRig rig;
  FakePlayHead head;
  head.bpm = 120.0;
  rig->setPlayHead(&head);
  rig.block();
  rig->handleAudioThreadChanges();
  BroadcastCounter clockChanged(rig->clockChanged);
  // The first delivery flushes what the set-up left pending; the second gives the baseline for the
  // later counts.
  clockChanged.deliver();
  const int before = clockChanged.deliver();
  // 120.6 truncates to 120, the tempo already in use, whereas 121.0 below is a new whole number.
  head.bpm = 120.6;
  rig.block();
  rig->handleAudioThreadChanges();
  EXPECT_EQ(clockChanged.deliver(), before);
  head.bpm = 121.0;
  rig.block();
  rig->handleAudioThreadChanges();
  EXPECT_EQ(clockChanged.deliver(), before + 1);
  rig->setPlayHead(nullptr);
}

TEST(Processor, BlocksBeforePrepareAreSilent) {
  const auto processor = std::make_unique<VelorProcessor>();
  juce::AudioBuffer<float> buffer(2, 512);
  // The buffer starts at 1.0, so the silence expected below has to be written by processBlock.
  for (int c = 0; c < 2; ++c)
    juce::FloatVectorOperations::fill(buffer.getWritePointer(c), 1.0f, 512);
  juce::MidiBuffer midi;
  midi.addEvent(juce::MidiMessage::noteOn(1, 60, static_cast<juce::uint8>(100)), 3);
  processor->processBlock(buffer, midi);
  EXPECT_EQ(buffer.getMagnitude(0, 512), 0.0f);
  EXPECT_TRUE(midi.isEmpty()) << "the processor produces no MIDI";
}

// The engine's copy of the state is never a mix of two versions: a reader that checks a copy
// while the writer keeps publishing new ones always sees one version throughout.
TEST(StateHandOver, ReaderNeverSeesAHalfWrittenCopy) {
  auto buffer = std::make_unique<VelorTripleBuffer<VelorEngineView>>();
  std::atomic<bool> done{false};
  std::thread writer([&] {
    // The versions stop at 249 so that each fits in one byte and the uint8_t counter reaches its
    // bound without wrapping.
    for (uint8_t version = 1; version < 250; ++version) {
      // The write buffer is fetched again every round, because publish hands the previous one over
      // to the reader.
      VelorEngineView& view = buffer->writeBuffer();
      // Every patch byte repeats the version also stored in the counter, so a mix of two copies
      // shows up as a mismatch.
      std::memset(view.patch, version, sizeof(view.patch));
      view.audioChangesApplied = version;
      buffer->publish();
    }
    done = true;
  });
  uint64_t seen = 0;
  bool consistent = true;
  // Once done is set, the condition's own acquire takes over a copy still waiting, and the last
  // check after the join reads that one.
  while (!done || buffer->acquire()) {
    if (!buffer->acquire())
      continue;
    const VelorEngineView& view = buffer->readBuffer();
    for (uint8_t byte : view.patch)
      consistent = consistent && byte == static_cast<uint8_t>(view.audioChangesApplied);
    // Versions may be skipped when the writer is faster, but they must not go backwards.
    consistent = consistent && view.audioChangesApplied >= seen;
    seen = view.audioChangesApplied;
  }
  writer.join();
  EXPECT_TRUE(consistent);
  EXPECT_EQ(buffer->readBuffer().audioChangesApplied, 249u) << "the newest copy arrives";
}

} // namespace

// MIDI messages that change the processor's state: program change, mono/poly and MPE mode, MIDI
// Tuning Standard bulk dumps and single-note changes, and the MTS-ESP connection.

#include "patch/dsp_random.h"
#include "processor/VelorMTSClient.h"
#include "processor/VelorTuning.h"
#include "tests/processor/proc_fixture.h"
#include "tests/processor/proc_sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace proc_test;

// Compares the raw bytes of the whole struct, name included, so it suits patches that were copied
// whole rather than rebuilt field by field.
bool samePatch(const patch_t& a, const patch_t& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

// A control change on MIDI channel 1: the low four bits of the status byte 0xB0 are the channel,
// counted from 0.
std::vector<uint8_t> controller(uint8_t number, uint8_t value) { return {0xB0, number, value}; }

// Follows one program change from the MIDI input to the state. play() only runs audio blocks, so
// the new index shows up after handleAudioThreadChanges(), which moves the change over to the
// message thread.
TEST(EngineCallbacks, ProgramChangeSelectsTheBankSlotAndUndoReturns) {
  ProcessorRig rig;
  rig->state.currentPatch.data[0] = 17; // an unsaved edit of the patch on show
  rig->stateDidChange();
  const patch_t before = rig->state.currentPatch;
  // Attached after the edit, so that only the program change's broadcast is counted.
  BroadcastCounter patchChanged(rig->currentPatchChanged);

  rig.play({0xC0, 5});
  EXPECT_EQ(rig->state.bankIndex, 0u) << "the state changes on the message thread";
  rig->handleAudioThreadChanges();
  EXPECT_EQ(rig->state.bankIndex, 5u);
  EXPECT_TRUE(samePatch(rig->state.currentPatch, rig->state.bank[5]));
  EXPECT_EQ(rig->getUndoCount(), 1u);
  EXPECT_EQ(patchChanged.deliver(), 1);

  // Undo brings back the index and the patch as it was on show, with the unsaved 17 in byte 0 and
  // not slot 0 as stored in the bank.
  rig->undo();
  EXPECT_EQ(rig->state.bankIndex, 0u);
  EXPECT_TRUE(samePatch(rig->state.currentPatch, before));
}

// Two changes wait for the message thread here, a host value and a later program change, and they
// must be applied in that order. The host's 0 goes into the old patch first, then program 42
// replaces that patch. The other way round, the 0 would overwrite the volume of program 42.
TEST(EngineCallbacks, ProgramChangeReplacesHostChangesMadeBeforeItNotYetTakenIn) {
  ProcessorRig rig;
  constexpr size_t rowVolume = 28;
  // If the slot's own volume were 0, the checks below could not tell the host's value from the
  // program's.
  ASSERT_NE(rig->state.bank[42].data[0], 0);
  // Set from a second thread, the value waits for the message thread instead of reaching the state
  // at once. The join makes sure it is waiting before the program change is played.
  std::thread host([&] { rig->hostParameter(rowVolume)->setValue(0.0f); });
  host.join();
  rig.play({0xC0, 42});
  rig.block();
  rig->handleAudioThreadChanges();
  EXPECT_EQ(rig->state.currentPatch.data[0], rig->state.bank[42].data[0]);
  EXPECT_EQ(rig->hostParameter(rowVolume)->getByte(), rig->state.bank[42].data[0]);
  rig->undo();
  EXPECT_EQ(rig->state.currentPatch.data[0], 0) << "the host's change went into the patch the program replaced";
}

// Both changes are played before the message thread takes in either. They are not merged into the
// last one: each leaves its own undo step, so one undo goes from 9 back to 3 and not to 0.
TEST(EngineCallbacks, ProgramChangesAreTakenInInOrder) {
  ProcessorRig rig;
  rig.play({0xC0, 3});
  rig.play({0xC0, 9});
  rig->handleAudioThreadChanges();
  EXPECT_EQ(rig->state.bankIndex, 9u);
  EXPECT_EQ(rig->getUndoCount(), 2u);
  rig->undo();
  EXPECT_EQ(rig->state.bankIndex, 3u);
}

TEST(EngineCallbacks, HostProgramChangeIsIgnoredOutOfRangeAndRightAfterAStateRestore) {
  ProcessorRig rig;
  // -1 and 200 lie just outside the 200 programs, 0 to 199. Index 0 is valid but already on show,
  // so it must not add an undo step either.
  for (const int index : {-1, 200, 0}) {
    rig->setCurrentProgram(index);
    EXPECT_EQ(rig->getUndoCount(), 0u) << index;
  }
  rig->setCurrentProgram(7);
  EXPECT_EQ(rig->getCurrentProgram(), 7);

  // The saved state has program 7 on show. Restoring it starts the period in which a program call
  // from the host is ignored, so the call for 8 leaves 7 in place.
  juce::MemoryBlock saved;
  rig->getStateInformation(saved);
  rig->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
  rig->setCurrentProgram(8);
  EXPECT_EQ(rig->getCurrentProgram(), 7) << "a host replaying its program parameter after a restore";
}

// The blocks run without pauses, so the guard can end here only by counting the audio that was
// processed.
TEST(EngineCallbacks, RestoresGuardEndsAfterASecondOfAudioNotOfWallClockTime) {
  ProcessorRig rig;
  juce::MemoryBlock saved;
  rig->getStateInformation(saved);
  rig->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
  // 48-frame blocks at 48 kHz: one engine block, 1 ms, each (and the converters' few of latency).
  for (int ms = 0; ms < 990; ++ms)
    rig.block();
  // 990 blocks of 1 ms make 990 ms, still inside the guarded second.
  rig->setCurrentProgram(8);
  EXPECT_EQ(rig->getCurrentProgram(), 0) << "within the first second of audio after the restore";
  // Twenty more blocks bring the total to 1010 ms, past the second even with the few blocks of
  // converter latency.
  for (int ms = 0; ms < 20; ++ms)
    rig.block();
  rig->setCurrentProgram(8);
  EXPECT_EQ(rig->getCurrentProgram(), 8);
}

// A song whose program changes early, right after the host restored the project, rendered offline
// (blocks as fast as the machine goes) and in real time (blocks paced to the wall clock): the
// host's stray program call at the restore is ignored in both, the song's change kept in both.
std::vector<float> renderSongAfterARestore(bool realTime) {
  constexpr int blockFrames = 480; // 10 ms at 48 kHz
  // 116 blocks make 1.16 s, which leaves 100 ms of sound from the program change on.
  constexpr int blocks = 116;
  // The guard covers the first 100 blocks, so block 106 is the song's own change and must be
  // taken.
  constexpr int programChangeBlock = 106; // 1.06 s into the song
  // Both renders start from the same random sequence, otherwise their samples could not be
  // compared for equality.
  dsp_random_seed(11);
  ProcessorRig rig;
  // Replaces the 48-frame setup made by the rig's constructor.
  rig->prepareToPlay(48000.0, blockFrames);
  juce::MemoryBlock saved;
  rig->getStateInformation(saved);
  rig->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
  // The host's stray call right after the restore, before any audio has been processed.
  rig->setCurrentProgram(3);

  juce::AudioBuffer<float> buffer(2, blockFrames);
  std::vector<float> left;
  const auto start = std::chrono::steady_clock::now();
  // In real time each block waits for its own deadline, counted from the common start, so a late
  // wake-up does not add to the delay of later blocks.
  for (int b = 0; b < blocks; ++b) {
    if (realTime)
      std::this_thread::sleep_until(start + std::chrono::milliseconds(10 * b));
    if (b == programChangeBlock)
      rig->setCurrentProgram(42);
    juce::MidiBuffer midi;
    // The first note sounds with the restored program, the second, one block after the change,
    // with program 42. A change dropped in one of the renders would thus be audible in its
    // samples.
    if (b == 0 || b == programChangeBlock + 1)
      midi.addEvent(juce::MidiMessage::noteOn(1, 57, static_cast<juce::uint8>(110)), 0);
    buffer.clear();
    rig->processBlock(buffer, midi);
    left.insert(left.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + blockFrames);
  }
  EXPECT_EQ(rig->getCurrentProgram(), 42) << (realTime ? "real time" : "offline");
  return left;
}

// Equality is exact, sample by sample. The peak check comes first because two silent renders would
// be equal as well.
TEST(EngineCallbacks, EarlyProgramChangeRendersTheSameOfflineAndInRealTime) {
  const std::vector<float> offline = renderSongAfterARestore(false);
  const std::vector<float> realTime = renderSongAfterARestore(true);
  ASSERT_TRUE(allFinite(offline));
  ASSERT_GT(peak(offline), 0.01f);
  EXPECT_TRUE(offline == realTime);
}

TEST(EngineCallbacks, MonoAndPolyControllersSetTheOverride) {
  ProcessorRig rig;
  // The override stands for the global mode, which a patch with a polyphony mode of its own (as
  // the factory's first, a monophonic bass) overrules: the patch on show follows the global mode.
  constexpr size_t rowPolyphonyMode = 33;
  // Value 0 is the first step of the polyphony mode, the one that follows the global mode.
  rig->hostParameter(rowPolyphonyMode)->setValueNotifyingHost(0.0f);
  rig.block();
  BroadcastCounter voiceMode(rig->voiceModeChanged);
  // Controller 126 is mono mode on and 127 is poly mode on. The override holds 0 for the first and
  // 1 for the second.
  rig.playAndSettle(controller(126, 0));
  EXPECT_EQ(rig->polyOverride.load(), 0);
  rig.playAndSettle(controller(127, 0));
  EXPECT_EQ(rig->polyOverride.load(), 1);
  // At least one, not two: broadcasts that are still pending can merge into a single delivery.
  EXPECT_GE(voiceMode.deliver(), 1);
  rig.block();
  EXPECT_TRUE(rig->synth.polyphonic()) << "the engine plays polyphonically from the next block";

  // Setting the mode through the processor ends the override, so an earlier controller message no
  // longer counts.
  rig->setPolyphonic(false);
  EXPECT_EQ(rig->polyOverride.load(), VelorProcessor::noOverride);
}

// Controllers 101 and 100 select registered parameter 6, the MPE configuration, and controller 6
// then sets its value, here 15 member channels. The three must arrive in this order, and only the
// last one changes the mode.
TEST(EngineCallbacks, MpeConfigurationMessageSetsTheOverride) {
  ProcessorRig rig;
  rig.play(controller(101, 0));
  rig.play(controller(100, 6));
  rig.playAndSettle(controller(6, 15));
  EXPECT_EQ(rig->mpeOverride.load(), 1);
  rig.block();
  EXPECT_TRUE(rig->synth.mpe());
  rig->setMPE(false);
  EXPECT_EQ(rig->mpeOverride.load(), VelorProcessor::noOverride);
}

TEST(EngineCallbacks, BulkDumpFillsATuningSlotAsOneUndoStep) {
  ProcessorRig rig;
  // Each key has three bytes: the semitone, then the high and the low seven bits of the fraction.
  // Key 60 gets 0x00 0x40, which is 0 * 128 + 64 = 64.
  std::vector<uint8_t> entries = identityEntries();
  entries[3 * 60 + 0] = 0x3C;
  entries[3 * 60 + 1] = 0x00;
  entries[3 * 60 + 2] = 0x40;
  entries[3 * 61 + 0] = 0x7F; // 7F 7F 7F: key 61 keeps its entry
  entries[3 * 61 + 1] = 0x7F;
  entries[3 * 61 + 2] = 0x7F;
  entries[3 * 62 + 0] = 0x40; // key 62 plays note 64
  // 90 differs from the identity entry 61, so the test can tell an entry that was kept from one
  // that was reset.
  rig->state.tunings[0].table.semitone[61] = 90;
  rig->stateDidChange();
  BroadcastCounter tuningChanged(rig->tuningChanged);

  rig.playAndSettle(bulkDump(0, "Sixteen chars ok", entries));
  const VelorTuning_t& slot = rig->state.tunings[0];
  EXPECT_EQ(slot.table.semitone[60], 60);
  EXPECT_EQ(slot.table.fraction[60], 64);
  EXPECT_EQ(slot.table.semitone[61], 90);
  EXPECT_EQ(slot.table.semitone[62], 64);
  EXPECT_STREQ(slot.name, "Sixteen chars o") << "a 16-character name keeps 15";
  // The dump changes several entries and the name, but makes a single undo step and a single
  // broadcast.
  EXPECT_EQ(rig->getUndoCount(), 1u);
  EXPECT_EQ(tuningChanged.deliver(), 1);

  // The 90 was set before the dump, so it belongs to the state that undo returns to.
  rig->undo();
  EXPECT_EQ(rig->state.tunings[0].table.semitone[62], 62);
  EXPECT_EQ(rig->state.tunings[0].table.semitone[61], 90);
}

TEST(EngineCallbacks, BulkDumpForProgramEightChangesNothing) {
  ProcessorRig rig;
  std::vector<uint8_t> entries = identityEntries();
  // Moves key 60 to note 64, so a dump that was wrongly applied would leave a slot that is no
  // longer the identity.
  entries[3 * 60] = 0x40;
  rig.playAndSettle(bulkDump(8, "x", entries));
  EXPECT_EQ(rig->getUndoCount(), 0u);
  for (const VelorTuning_t& slot : rig->state.tunings)
    EXPECT_TRUE(VelorTuningIsIdentity(slot));
}

TEST(EngineCallbacks, SingleNoteChangeAppliesEveryCompleteGroup) {
  ProcessorRig rig;
  // Program 2, a count byte of 9 (not trusted), three groups and two extra bytes.
  rig.playAndSettle({0xF0, 0x7F, 0x7F, 0x08, 0x02, 2, 9,
                     60, 61, 0x01, 0x00, // key 60 -> 61 + 128/16384
                     61, 0x7F, 0x7F, 0x7F, // no change
                     62, 70, 0x00, 0x01, // key 62 -> 70 + 1/16384
                     63, 64, 0xF7});
  // The fraction joins two 7-bit bytes: 0x01 0x00 gives 1 * 128 + 0 = 128, and 0x00 0x01 gives 1.
  // The groups are taken from the bytes present, so the count of 9 has no effect.
  const tuning_table_t& table = rig->state.tunings[2].table;
  EXPECT_EQ(table.semitone[60], 61);
  EXPECT_EQ(table.fraction[60], 128);
  EXPECT_EQ(table.semitone[61], 61);
  EXPECT_EQ(table.semitone[62], 70);
  EXPECT_EQ(table.fraction[62], 1);
  EXPECT_EQ(table.semitone[63], 63) << "an incomplete group changes nothing";
  EXPECT_EQ(rig->getUndoCount(), 0u) << "no undo step";
}

// Byte 6 of the patch selects the tuning: 1 stands for slot 0, so slot and byte differ by one, and
// 9 stands for no slot.
TEST(EngineCallbacks, ActiveTuningPlaysFromTheNextBlock) {
  ProcessorRig rig;
  rig->state.currentPatch.data[6] = 1; // "Tuning 1"
  rig->stateDidChange();
  EXPECT_EQ(rig->activeTuningIndex, 0u);
  // This compares addresses: the active name points at the slot's own name.
  EXPECT_EQ(rig->activeTuningName, rig->state.tunings[0].name);
  rig->state.currentPatch.data[6] = 9; // "None"
  rig->stateDidChange();
  EXPECT_EQ(rig->activeTuningIndex, VelorProcessor::noTuningSlot);
  EXPECT_EQ(rig->activeTuningName, nullptr);
}

// A tuning master that retunes every key by a fixed number of semitones.
struct FakeMaster {
  // The library's functions take no context argument, so everything the fake needs is static and
  // shared by the tests.
  static inline double offset = 0.0;
  static inline bool present = true;
  static inline int registrations = 0;
  static inline int deregistrations = 0;
  static inline double table[128];

  // Fills the table anew on each call, so a changed offset takes effect with the next request.
  // Entries are frequencies in Hz: with offset 0, key 69 gives 440.
  static const double* tuningTable() {
    for (int k = 0; k < 128; ++k)
      table[k] = 440.0 * std::exp2((k - 69 + offset) / 12.0);
    return table;
  }
  static constexpr VelorMTSMasterLibrary library{[] { ++registrations; }, [] { ++deregistrations; },
                                                  [] { return present; }, &tuningTable};
};

// Puts the fake master in place of the real library for one test. The static fields outlive a
// test, so SetUp() resets them before a processor can register, and TearDown() removes the fake so
// that later tests do not meet it.
class MtsEsp : public testing::Test {
protected:
  void SetUp() override {
    FakeMaster::offset = 0.0;
    FakeMaster::present = true;
    FakeMaster::registrations = FakeMaster::deregistrations = 0;
    VelorMTSUseMasterLibrary(&FakeMaster::library);
  }
  void TearDown() override { VelorMTSUseMasterLibrary(nullptr); }
};

TEST_F(MtsEsp, MasterRetuningBecomesCentsTruncatedTowardsZero) {
  const auto processorOwner = std::make_unique<VelorProcessor>();
  VelorProcessor& processor = *processorOwner;
  EXPECT_EQ(processor.VelorExternalTunerDetuned(60), 0) << "no client yet";
  processor.setMTSESPEnabled(true);
  EXPECT_TRUE(processor.isMTSESPEnabled());
  EXPECT_TRUE(processor.isMTSESPConnected());
  // 0.257 semitones are 25.7 cents, which gives 25. The negative case tells truncation from
  // rounding down, which would give -26.
  FakeMaster::offset = 0.257;
  EXPECT_EQ(processor.VelorExternalTunerDetuned(60), 25);
  FakeMaster::offset = -0.257;
  EXPECT_EQ(processor.VelorExternalTunerDetuned(60), -25);
  // The client stays registered while the master goes away: MTS-ESP remains enabled but no longer
  // connected, and the detuning falls back to 0.
  FakeMaster::present = false;
  EXPECT_FALSE(processor.isMTSESPConnected());
  EXPECT_EQ(processor.VelorExternalTunerDetuned(60), 0);
  processor.setMTSESPEnabled(false);
  EXPECT_FALSE(processor.isMTSESPEnabled());
}

TEST_F(MtsEsp, EnablingTwiceRegistersAFreshClient) {
  const auto processorOwner = std::make_unique<VelorProcessor>();
  VelorProcessor& processor = *processorOwner;
  BroadcastCounter tuningChanged(processor.tuningChanged);
  // The second call does not return early: it drops the first client and registers another, which
  // makes two registrations and one deregistration.
  processor.setMTSESPEnabled(true);
  processor.setMTSESPEnabled(true);
  EXPECT_EQ(FakeMaster::registrations, 2);
  EXPECT_EQ(FakeMaster::deregistrations, 1);
  // Nothing was delivered between the two calls, so their changes arrive as one. deliver() returns
  // a running total, so the 2 further down means one more delivery.
  EXPECT_EQ(tuningChanged.deliver(), 1);
  processor.setMTSESPEnabled(false);
  EXPECT_EQ(FakeMaster::deregistrations, 2);
  EXPECT_EQ(tuningChanged.deliver(), 2);
  processor.setMTSESPEnabled(false);
  EXPECT_EQ(tuningChanged.deliver(), 2) << "nothing to drop, nothing sent";
}

// The source processor lives in its own scope, so its client is gone before the second processor
// restores the state.
TEST_F(MtsEsp, StateRestoreRegistersAsTheStateSays) {
  juce::MemoryBlock saved;
  {
    const auto sourceOwner = std::make_unique<VelorProcessor>();
    VelorProcessor& source = *sourceOwner;
    source.setMTSESPEnabled(true);
    source.getStateInformation(saved);
  }
  EXPECT_EQ(FakeMaster::deregistrations, 1) << "the destructor drops its client";
  const auto processorOwner = std::make_unique<VelorProcessor>();
  VelorProcessor& processor = *processorOwner;
  processor.setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
  EXPECT_TRUE(processor.isMTSESPEnabled());
  processor.setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
  // One registration by the source and one for each restore make 3. The source's client and the
  // one replaced by the second restore make 2 deregistrations, and the last client is still held.
  EXPECT_EQ(FakeMaster::registrations, 3);
  EXPECT_EQ(FakeMaster::deregistrations, 2) << "a restore replaces an existing client";
}

TEST(MtsClient, WithoutAMasterLibraryNothingIsRetuned) {
  if (juce::File(VelorMTSLibraryPath).exists())
    GTEST_SKIP() << "a tuning master library is installed on this machine";
  // Registration gives a client even without a master library, and the calls on it then give
  // neutral answers.
  MTSClient* client = MTS_RegisterClient();
  ASSERT_NE(client, nullptr);
  EXPECT_FALSE(MTS_HasMaster(client));
  EXPECT_EQ(MTS_RetuningInSemitones(client, 60, 0), 0.0);
  MTS_DeregisterClient(client);
  EXPECT_STREQ(VelorMTSLibraryPath, "/usr/local/lib/libMTS.so");
}

} // namespace

/*
 * Checks the operations that edit a VelorState_t by three effects: the changed fields, the undo
 * steps pushed, and the flags and ordered broadcasts in the returned outcome. The fixture supplies
 * a state with recognisable slot names and an undo ring that the message-thread operations push to
 * themselves. The audio-thread variants get no ring; they fill a VelorUndoRecord_t, which has to
 * be handed to pushBefore later before VelorStateUndo can take the change back.
 */
#include "processor/VelorStateOperations.h"

#include "patch/patch_default.h"
#include "processor/VelorTuning.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using B = VelorBroadcast;

// Copies just the filled part of the array, so a comparison checks the number and the order of the
// broadcasts as well as their kinds.
std::vector<B> broadcasts(const VelorStateOutcome& outcome) {
  return {outcome.broadcasts, outcome.broadcasts + outcome.broadcastCount};
}

// A default state whose bank slots are told apart by their names "P0".."P199".
class StateOperations : public testing::Test {
protected:
  // Table-driven tests call this again between cases to get fresh slots. The ring is not replaced,
  // so undo counts keep growing across such calls.
  void SetUp() override {
    VelorStateResetToDefault(*state);
    for (size_t i = 0; i < VelorBankSize; ++i) {
      const std::string name = "P" + std::to_string(i);
      VelorNameCopy(state->bank[i].name, patch_name_size, name);
    }
    // The slots were renamed after the reset, so the current patch has to be copied again to be
    // called "P0" like its slot.
    state->currentPatch = state->bank[0];
  }

  std::string bankName(size_t i) const { return state->bank[i].name; }
  uint64_t pushes() const { return ring->getUndoCount(); }

  std::unique_ptr<VelorUndoRing> ring = std::make_unique<VelorUndoRing>();
  std::unique_ptr<VelorState_t> state = std::make_unique<VelorState_t>();
};

TEST_F(StateOperations, MoveForwardShiftsTheSlotsBetweenAndFollowsTheCurrentPatch) {
  state->bankIndex = 5;
  const VelorStateOutcome outcome = VelorStateBankMovePatch(*state, *ring, 3, 7);
  EXPECT_TRUE(outcome.result);
  // P3 leaves slot 3, P4 to P7 each move down by one, and P3 lands in slot 7; slots 2 and 8 lie
  // outside the range and stay.
  const std::vector<std::string> expected = {"P0", "P1", "P2", "P4", "P5", "P6", "P7", "P3", "P8"};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(bankName(i), expected[i]) << "slot " << i;
  // The current patch P5 was in slot 5 and is now in slot 4, so the index follows it.
  EXPECT_EQ(state->bankIndex, 4u);
  EXPECT_TRUE(outcome.softReset);
  EXPECT_EQ(broadcasts(outcome), (std::vector<B>{B::currentPatchChanged, B::bankChanged}));
  EXPECT_EQ(pushes(), 1u);

  // One undo restores both the slot order and the index, so the move has to record the two as a
  // single step.
  VelorStateUndo(*state, *ring);
  EXPECT_EQ(bankName(3), "P3");
  EXPECT_EQ(state->bankIndex, 5u);
}

TEST_F(StateOperations, MoveBackward) {
  state->bankIndex = 0;
  const VelorStateOutcome outcome = VelorStateBankMovePatch(*state, *ring, 7, 3);
  // The list starts at slot 2: P7 lands in slot 3 and P3 to P6 move up by one, while P2 and P8
  // stay.
  const std::vector<std::string> expected = {"P2", "P7", "P3", "P4", "P5", "P6", "P8"};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(bankName(i + 2), expected[i]) << "slot " << i + 2;
  // Slot 0 is outside the moved range, so the index keeps its value and neither a soft reset nor
  // currentPatchChanged is due.
  EXPECT_EQ(state->bankIndex, 0u);
  EXPECT_FALSE(outcome.softReset);
  EXPECT_EQ(broadcasts(outcome), std::vector<B>{B::bankChanged});
}

TEST_F(StateOperations, MoveKeepsTheCurrentIndexOnItsPatch) {
  struct Case {
    uint64_t from, to, index, expected;
  };
  // An index equal to from jumps to to, an index within the range shifts by one towards from, and
  // the others stay. For 3 to 7, index 4 becomes 3; for 7 to 3, index 6 becomes 7. The last three
  // cases span the whole bank.
  for (const Case& c : {Case{3, 7, 3, 7}, Case{3, 7, 7, 6}, Case{3, 7, 4, 3}, Case{3, 7, 2, 2}, Case{3, 7, 8, 8},
                        Case{7, 3, 7, 3}, Case{7, 3, 3, 4}, Case{7, 3, 6, 7}, Case{7, 3, 2, 2}, Case{7, 3, 8, 8},
                        Case{0, 199, 0, 199}, Case{199, 0, 0, 1}, Case{199, 0, 199, 0}}) {
    // Puts the slots back in order, so that a case does not start from the order the previous one
    // left.
    SetUp();
    state->bankIndex = c.index;
    const std::string current = bankName(c.index);
    ASSERT_TRUE(VelorStateBankMovePatch(*state, *ring, c.from, c.to).result);
    EXPECT_EQ(state->bankIndex, c.expected) << c.from << " -> " << c.to << " at " << c.index;
    // This is the rule behind the expected numbers: the index may change, but the patch it points
    // to may not.
    EXPECT_EQ(bankName(state->bankIndex), current);
  }
}

TEST_F(StateOperations, MoveRefusesEqualOrOutOfRangeSlots) {
  struct Case {
    uint64_t from, to;
  };
  // UINT64_MAX stands for a negative index turned unsigned; it would wrap to 0 in a check that
  // added 1 before comparing.
  for (const Case& c : {Case{5, 5}, Case{200, 3}, Case{3, 200}, Case{UINT64_MAX, 0}}) {
    const VelorStateOutcome outcome = VelorStateBankMovePatch(*state, *ring, c.from, c.to);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.broadcastCount, 0);
  }
  EXPECT_EQ(pushes(), 0u);
  EXPECT_EQ(bankName(5), "P5");
}

TEST_F(StateOperations, TempoIsClampedTo5To500) {
  struct Case {
    int tempo;
    uint16_t stored;
  };
  // The limits have to be applied to the int, before it is narrowed to 16 bits: -7 as uint16_t is
  // 65529, which would end at 500 instead of 5.
  for (const Case& c : {Case{3, 5}, Case{1000, 500}, Case{5, 5}, Case{500, 500}, Case{133, 133}, Case{-7, 5},
                        Case{INT_MAX, 500}, Case{INT_MIN, 5}}) {
    const VelorStateOutcome outcome = VelorStateSetInternalClockTempo(*state, *ring, c.tempo);
    EXPECT_EQ(state->internalClockTempo, c.stored) << c.tempo;
    EXPECT_EQ(broadcasts(outcome), std::vector<B>{B::clockChanged});
  }
  // One step per call, for clamped values as well.
  EXPECT_EQ(pushes(), 8u);
}

TEST_F(StateOperations, SwitchSetters) {
  VelorStateOutcome outcome = VelorStateSetPolyphony(*state, *ring, 40); // stored unchecked
  EXPECT_EQ(state->polyphony, 40);
  EXPECT_EQ(broadcasts(outcome), std::vector<B>{B::voiceModeChanged});
  EXPECT_EQ(pushes(), 1u);

  outcome = VelorStateForceInternalClock(*state, *ring, true);
  EXPECT_TRUE(state->forceInternalClock);
  EXPECT_EQ(broadcasts(outcome), std::vector<B>{B::clockChanged});
  EXPECT_EQ(pushes(), 2u);
}

TEST_F(StateOperations, PolyphonicAndMpePushOnlyOnAChangeButAlwaysCancelTheOverride) {
  // The flag already has this value, so no undo step is pushed, yet the override is cleared and
  // the broadcast is still sent.
  VelorStateOutcome outcome = VelorStateSetPolyphonic(*state, *ring, false); // already false
  EXPECT_EQ(pushes(), 0u);
  EXPECT_TRUE(outcome.clearPolyOverride);
  // Each setter clears its own override and leaves the other one alone.
  EXPECT_FALSE(outcome.clearMpeOverride);
  EXPECT_EQ(broadcasts(outcome), std::vector<B>{B::voiceModeChanged});

  outcome = VelorStateSetPolyphonic(*state, *ring, true);
  EXPECT_TRUE(state->polyphonic);
  EXPECT_EQ(pushes(), 1u);

  outcome = VelorStateSetMPE(*state, *ring, false);
  // Still the one step from switching polyphonic on, because mpe was already false.
  EXPECT_EQ(pushes(), 1u);
  EXPECT_TRUE(outcome.clearMpeOverride);
  EXPECT_EQ(broadcasts(outcome), std::vector<B>{B::voiceModeChanged});
  VelorStateSetMPE(*state, *ring, true);
  EXPECT_TRUE(state->mpe);
  EXPECT_EQ(pushes(), 2u);
}

TEST_F(StateOperations, GlobalTuningIndex) {
  // The slots run from 0 to 7, so 8 is the first index refused, without a push or a broadcast.
  VelorStateOutcome outcome = VelorStateSetGlobalTuningIndex(*state, *ring, 8);
  EXPECT_FALSE(outcome.result);
  EXPECT_EQ(outcome.broadcastCount, 0);
  EXPECT_EQ(pushes(), 0u);

  outcome = VelorStateSetGlobalTuningIndex(*state, *ring, 7);
  EXPECT_EQ(state->globalTuningIndex, 7u);
  EXPECT_TRUE(outcome.selectActiveTuning);
  EXPECT_EQ(broadcasts(outcome), std::vector<B>{B::tuningChanged});
  EXPECT_EQ(pushes(), 1u);
}

TEST_F(StateOperations, ActiveTuningFollowsThePatchTuningByte) {
  state->globalTuningIndex = 3;
  struct Case {
    uint8_t byte;
    uint64_t slot;
  };
  // Byte 0 selects the global index, here 3. Bytes 1 to 8 select slot byte - 1, so 1 gives 0 and 8
  // gives 7. From 9 upwards the result stays at 8, one past the last slot, so a caller must check
  // it before indexing the tunings.
  for (const Case& c : {Case{0, 3}, Case{1, 0}, Case{8, 7}, Case{9, 8}, Case{127, 8}, Case{255, 8}}) {
    state->currentPatch.data[6] = c.byte;
    EXPECT_EQ(VelorStateActiveTuningIndex(*state), c.slot) << int{c.byte};
  }
}

TEST_F(StateOperations, CommitAndResetCurrentPatch) {
  state->bankIndex = 4;
  state->currentPatch = state->bank[4];
  VelorNameCopy(state->currentPatch.name, patch_name_size, "edited");
  // Committing takes no ring and so cannot be undone; it copies the edited patch over slot
  // bankIndex.
  VelorStateOutcome outcome = VelorStateCommitCurrentPatch(*state);
  EXPECT_EQ(bankName(4), "edited");
  EXPECT_EQ(broadcasts(outcome), std::vector<B>{B::bankChanged});
  EXPECT_EQ(pushes(), 0u);

  // Resetting replaces the current patch and its bank slot together, as one undo step and without
  // a soft reset.
  outcome = VelorStateResetCurrentPatch(*state, *ring, patch_default());
  EXPECT_EQ(bankName(4), "(empty)");
  EXPECT_STREQ(state->currentPatch.name, "(empty)");
  EXPECT_FALSE(outcome.softReset);
  EXPECT_EQ(broadcasts(outcome), (std::vector<B>{B::currentPatchChanged, B::bankChanged}));
  EXPECT_EQ(pushes(), 1u);
}

TEST_F(StateOperations, BankResetsSelectSlot0AndRebuildTheVoices) {
  std::vector<patch_t> patches(VelorBankSize, patch_default());
  VelorNameCopy(patches[0].name, patch_name_size, "given");
  // Held in a local because the case table below keeps a pointer to its name.
  const patch_t factorySlot0 = VelorStateDefault().bank[0];

  struct Case {
    const char* name;
    // Gives the three resets one signature, so that a single loop can check them; the default and
    // factory variants ignore the patch pointer.
    VelorStateOutcome (*reset)(VelorState_t&, VelorUndoRing&, const patch_t*);
    const char* slot0;
  };
  const Case cases[] = {
      {"given", [](VelorState_t& s, VelorUndoRing& r, const patch_t* p) { return VelorStateResetBank(s, r, p); },
       "given"},
      {"default", [](VelorState_t& s, VelorUndoRing& r, const patch_t*) { return VelorStateResetBank(s, r); },
       "(empty)"},
      {"factory", [](VelorState_t& s, VelorUndoRing& r, const patch_t*) { return VelorStateResetBankToFactory(s, r); },
       factorySlot0.name},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    state->bankIndex = 9;
    // The ring still holds the steps of earlier cases, so the push is measured as a difference.
    const uint64_t before = pushes();
    const VelorStateOutcome outcome = c.reset(*state, *ring, patches.data());
    EXPECT_EQ(pushes(), before + 1);
    EXPECT_EQ(state->bankIndex, 0u);
    EXPECT_EQ(bankName(0), c.slot0);
    EXPECT_EQ(std::memcmp(&state->currentPatch, &state->bank[0], sizeof(patch_t)), 0);
    EXPECT_TRUE(outcome.softReset);
    EXPECT_EQ(broadcasts(outcome), (std::vector<B>{B::bankChanged, B::currentPatchChanged}));
  }
}

TEST_F(StateOperations, SetPatchIndexDiscardsEditsThatUndoBringsBack) {
  // This edit lives in the current patch alone; bank slot 0 does not have it, so selecting another
  // slot drops it from the state.
  state->currentPatch.data[40] = 77;
  VelorStateOutcome outcome = VelorStateSetPatchIndex(*state, *ring, 200);
  EXPECT_FALSE(outcome.result);
  EXPECT_EQ(pushes(), 0u);

  outcome = VelorStateSetPatchIndex(*state, *ring, 12);
  EXPECT_EQ(state->bankIndex, 12u);
  EXPECT_STREQ(state->currentPatch.name, "P12");
  EXPECT_TRUE(outcome.softReset);
  EXPECT_EQ(broadcasts(outcome), std::vector<B>{B::currentPatchChanged});

  // The undo step has to hold the whole edited patch, since byte 40 could not be recovered from
  // the bank.
  outcome = VelorStateUndo(*state, *ring);
  EXPECT_EQ(state->bankIndex, 0u);
  EXPECT_EQ(state->currentPatch.data[40], 77);
  EXPECT_TRUE(outcome.selectActiveTuning);
  EXPECT_FALSE(outcome.softReset);
  // Just the index and the current patch differ here, yet undo announces the bank, the tuning and
  // the clock as well.
  EXPECT_EQ(broadcasts(outcome), (std::vector<B>{B::currentPatchChanged, B::bankChanged, B::tuningChanged,
                                                 B::clockChanged, B::undoStateChanged}));
  outcome = VelorStateRedo(*state, *ring);
  EXPECT_EQ(state->bankIndex, 12u);
  EXPECT_EQ(outcome.broadcastCount, 5);
  // With nothing left to redo, the outcome carries no broadcasts at all.
  EXPECT_EQ(VelorStateRedo(*state, *ring).broadcastCount, 0);
}

TEST_F(StateOperations, SetPatchName) {
  struct Case {
    std::string name;
    bool stored;
    std::string expected;
  };
  // Characters outside the permitted set are dropped before the length is cut: "A<b>~c" with a tab
  // and d becomes "Abcd". The degree sign is kept although it takes two bytes, while the accented
  // letter is removed. If nothing but spaces remains, the old name stays. Surrounding spaces of an
  // accepted name are kept, and 16 bytes is the longest result.
  const std::vector<Case> cases = {
      {"   ", false, "P3"},
      {"", false, "P3"},
      {"<~>", false, "P3"},
      {"ABCDEFGHIJKLMNOPQRST", true, "ABCDEFGHIJKLMNOP"},
      {"0123456789abcdef", true, "0123456789abcdef"},
      {"A<b>~c\td", true, "Abcd"},
      {" lead ", true, " lead "},
      {"Caf\xC3\xA9 40\xC2\xB0", true, "Caf 40\xC2\xB0"},
      {"-_+()[]{}!.;,:=$", true, "-_+()[]{}!.;,:=$"},
      {"*%@#&\"'/\\?|", true, "*%@#&\"'/\\?|"},
      // A degree sign across the 16-byte limit is left out whole.
      {"abcdefghijklmno\xC2\xB0", true, "abcdefghijklmno"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const VelorStateOutcome outcome = VelorStateSetPatchName(*state, 3, c.name);
    EXPECT_EQ(outcome.result, c.stored);
    EXPECT_EQ(bankName(3), c.expected);
    EXPECT_EQ(broadcasts(outcome), c.stored ? std::vector<B>{B::bankChanged} : std::vector<B>{});
    EXPECT_TRUE(VelorStateIsValid(*state));
  }
  // Renaming is not given the ring, so it leaves no undo step.
  EXPECT_EQ(pushes(), 0u);
  EXPECT_FALSE(VelorStateSetPatchName(*state, 200, "x").result);
}

TEST_F(StateOperations, SetPatchNameOfTheCurrentSlotRenamesTheCurrentPatch) {
  // The current patch is still a copy of slot 0; what makes the rename reach it is bankIndex being
  // equal to the renamed slot.
  state->bankIndex = 3;
  state->currentPatch.data[2] = 50;
  VelorStateSetPatchName(*state, 3, "Bass");
  EXPECT_STREQ(state->currentPatch.name, "Bass");
  // The name alone is carried over; copying the whole slot would have lost this unsaved edit.
  EXPECT_EQ(state->currentPatch.data[2], 50);
  VelorStateSetPatchName(*state, 4, "Pad");
  EXPECT_STREQ(state->currentPatch.name, "Bass");
}

TEST_F(StateOperations, ProgramChangeOnTheAudioThreadIsUndoneOnTheMessageThread) {
  state->currentPatch.data[40] = 77;
  VelorUndoRecord_t record;
  VelorStateOutcome outcome = VelorStateSetPatchIndexOnAudioThread(*state, 200, record);
  EXPECT_FALSE(outcome.result);
  // A refused change leaves the record at none, so there is nothing to push for it.
  EXPECT_EQ(record.kind, VelorUndoRecord_t::none);

  outcome = VelorStateSetPatchIndexOnAudioThread(*state, 5, record);
  EXPECT_EQ(pushes(), 0u);
  EXPECT_EQ(state->bankIndex, 5u);
  EXPECT_TRUE(outcome.softReset);
  EXPECT_EQ(broadcasts(outcome), std::vector<B>{B::currentPatchChanged});

  // The state already holds the new patch at this point. The record supplies the old index and the
  // edited patch, from which the step before the change is rebuilt.
  ring->pushBefore(*state, record);
  VelorStateUndo(*state, *ring);
  EXPECT_EQ(state->bankIndex, 0u);
  EXPECT_EQ(state->currentPatch.data[40], 77);
}

TEST_F(StateOperations, BulkTuningDump) {
  // Three bytes per key, all 7F, is an entry that leaves its key unchanged, so just key 61 is
  // retuned by this dump.
  std::vector<uint8_t> data(tuning_mts_data_size, 0x7F);
  // Semitone 0x3C is 60, and the fraction is 0x00 * 128 + 0x40, which is 64.
  const uint8_t entry[3] = {0x3C, 0x00, 0x40};
  std::memcpy(&data[3 * 61], entry, 3);
  VelorUndoRecord_t record;

  EXPECT_FALSE(VelorStateLoadTuningDumpOnAudioThread(*state, 8, "x", data.data(), record).result);
  EXPECT_EQ(record.kind, VelorUndoRecord_t::none);

  const VelorStateOutcome outcome =
      VelorStateLoadTuningDumpOnAudioThread(*state, 0, "Sixteen chars ok", data.data(), record);
  EXPECT_EQ(broadcasts(outcome), std::vector<B>{B::tuningChanged});
  const VelorTuning_t& slot = state->tunings[0];
  EXPECT_EQ(slot.table.semitone[61], 60);
  EXPECT_EQ(slot.table.fraction[61], 64);
  EXPECT_EQ(slot.table.semitone[62], 62); // 7F 7F 7F keeps the note
  // The given name has 16 characters, but a tuning name holds 15 bytes, one fewer than a patch
  // name.
  EXPECT_STREQ(slot.name, "Sixteen chars o");

  ring->pushBefore(*state, record);
  VelorStateUndo(*state, *ring);
  // Undo brings back the name together with the table.
  EXPECT_TRUE(VelorTuningIsIdentity(state->tunings[0]));
  EXPECT_STREQ(state->tunings[0].name, "");
}

} // namespace

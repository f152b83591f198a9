/*
 * Checks an undo history that stores whole copies of the plug-in state in a ring. A caller pushes
 * the state before it changes it; undo then swaps the live state for the stored one and keeps the
 * replaced state for redo. When the change has already happened, pushBefore rebuilds the earlier
 * state from the live one and a small record of the replaced values. The tests follow the markers
 * and the ring's count and base through overflow and wrap-around.
 */
#include "processor/VelorUndo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Compares all bytes, so a field that a restore left out shows up wherever it sits in the state.
bool same(const VelorState_t& a, const VelorState_t& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

// A ring and a live state; states are told apart by a marker in internalClock.
class UndoRing : public testing::Test {
protected:
  void SetUp() override { VelorStateResetToDefault(*live); }

  void mark(double marker) { live->internalClock = marker; }

  // Pushes the live state, then marks the live state as the next one.
  void pushMarked(int n) {
    // The pushed snapshot keeps the old marker and the live state gets the next. From a fresh
    // fixture, n = 3 stores 0, 1 and 2 and leaves the live state at 3.
    for (int i = 0; i < n; ++i) {
      ring->push(*live);
      mark(live->internalClock + 1);
    }
  }

  std::unique_ptr<VelorUndoRing> ring = std::make_unique<VelorUndoRing>();
  std::unique_ptr<VelorState_t> live = std::make_unique<VelorState_t>();
};

TEST_F(UndoRing, EmptyRingDoesNothing) {
  const auto before = std::make_unique<VelorState_t>(*live);
  EXPECT_FALSE(ring->canUndo());
  EXPECT_FALSE(ring->canRedo());
  EXPECT_FALSE(ring->undo(*live));
  EXPECT_FALSE(ring->redo(*live));
  EXPECT_TRUE(same(*live, *before));
}

TEST_F(UndoRing, UndoRestoresThePushAndRedoTheStateBeforeTheUndo) {
  const auto pushed = std::make_unique<VelorState_t>(*live);
  ring->push(*live);
  // Neither edit is ever pushed by the test, so redo can bring them back only if undo itself saved
  // the live state.
  live->bank[17].data[300] = 99; // an edit after the push
  live->tunings[2].table.fraction[5] = 7;
  const auto edited = std::make_unique<VelorState_t>(*live);

  ASSERT_TRUE(ring->undo(*live));
  EXPECT_TRUE(same(*live, *pushed));
  EXPECT_EQ(ring->getUndoCount(), 0u);
  EXPECT_TRUE(ring->canRedo());

  ASSERT_TRUE(ring->redo(*live));
  EXPECT_TRUE(same(*live, *edited));
  EXPECT_FALSE(ring->canRedo());
  EXPECT_EQ(ring->getUndoCount(), 1u);

  // Undo and redo again walk the same two states.
  ASSERT_TRUE(ring->undo(*live));
  EXPECT_TRUE(same(*live, *pushed));
  ASSERT_TRUE(ring->redo(*live));
  EXPECT_TRUE(same(*live, *edited));
}

TEST_F(UndoRing, PushAfterUndoDropsRedo) {
  pushMarked(3);
  ASSERT_TRUE(ring->undo(*live));
  ASSERT_TRUE(ring->undo(*live));
  // Undo went from 3 to 2 to 1, which leaves one step. The push makes it two and replaces the
  // states that redo would have reached.
  EXPECT_EQ(live->internalClock, 1.0);
  ring->push(*live);
  EXPECT_FALSE(ring->canRedo());
  EXPECT_FALSE(ring->redo(*live));
  EXPECT_EQ(ring->getUndoCount(), 2u);
  EXPECT_EQ(ring->getUndoTop(), 2u);
}

TEST_F(UndoRing, HoldsAtMost127StepsAndDropsTheOldest) {
  pushMarked(127);
  EXPECT_EQ(ring->getUndoCount(), 127u);
  EXPECT_EQ(ring->getUndoBase(), 0u);

  pushMarked(1); // the snapshot marked 0 goes
  EXPECT_EQ(ring->getUndoCount(), 127u);
  EXPECT_EQ(ring->getUndoBase(), 1u);
  EXPECT_EQ(live->internalClock, 128.0);

  // After 128 pushes the snapshots 1 to 127 remain and the live state is 128, so the last undo
  // stops at 1 rather than 0.
  for (int step = 127; step >= 1; --step) {
    ASSERT_TRUE(ring->undo(*live));
    EXPECT_EQ(live->internalClock, step);
  }
  EXPECT_FALSE(ring->undo(*live));
  EXPECT_EQ(live->internalClock, 1.0);

  // The last redo reaches 128, the state that was live when the undoing began.
  for (int step = 2; step <= 128; ++step) {
    ASSERT_TRUE(ring->redo(*live));
    EXPECT_EQ(live->internalClock, step);
  }
  EXPECT_FALSE(ring->redo(*live));
}

TEST_F(UndoRing, BaseWrapsAroundTheRing) {
  pushMarked(300);
  EXPECT_EQ(ring->getUndoCount(), 127u);
  EXPECT_EQ(ring->getUndoBase(), (300u - 127u) % 128u);
  // The pushes stored 0 to 299 and the newest 127 are kept, so the oldest is 300 - 127 = 173, at
  // ring position 173 % 128 = 45.
  for (int step = 299; step >= 173; --step) {
    ASSERT_TRUE(ring->undo(*live));
    ASSERT_EQ(live->internalClock, step);
  }
  EXPECT_FALSE(ring->undo(*live));
}

TEST_F(UndoRing, PushBeforeRebuildsThePatchSelection) {
  live->bankIndex = 2;
  // This edit exists only in currentPatch, not in the bank, so restoring the index alone and
  // reloading the slot would lose it.
  live->currentPatch.data[0] = 11; // an unsaved edit
  const auto before = std::make_unique<VelorState_t>(*live);

  // The audio thread selects slot 9 and keeps the replaced values.
  VelorUndoRecord_t record{};
  record.kind = VelorUndoRecord_t::patchSelection;
  record.bankIndex = live->bankIndex;
  record.currentPatch = live->currentPatch;
  live->bankIndex = 9;
  live->currentPatch = live->bank[9];
  // The message thread changes something else before it gets the record.
  live->masterVolume = 30;

  ring->pushBefore(*live, record);
  ASSERT_TRUE(ring->undo(*live));
  EXPECT_EQ(live->bankIndex, 2u);
  EXPECT_EQ(std::memcmp(&live->currentPatch, &before->currentPatch, sizeof(patch_t)), 0);
  // The snapshot is the live state with only the recorded fields put back, so an unrelated later
  // change survives the undo.
  EXPECT_EQ(live->masterVolume, 30);
  ASSERT_TRUE(ring->redo(*live));
  EXPECT_EQ(live->bankIndex, 9u);
}

TEST_F(UndoRing, PushBeforeRebuildsATuningSlot) {
  VelorUndoRecord_t record{};
  record.kind = VelorUndoRecord_t::tuningSlot;
  record.tuningIndex = 4;
  // The old slot must be copied into the record before the two lines below overwrite it.
  record.tuning = live->tunings[4];
  live->tunings[4].table.semitone[60] = 61;
  std::strcpy(live->tunings[4].name, "dump");

  ring->pushBefore(*live, record);
  ASSERT_TRUE(ring->undo(*live));
  EXPECT_TRUE(VelorTuningIsIdentity(live->tunings[4]));
  EXPECT_STREQ(live->tunings[4].name, "");
}

TEST_F(UndoRing, PushBeforeWithoutAUsableRecordPushesTheLiveState) {
  struct Case {
    VelorUndoRecord_t::Kind kind;
    uint8_t tuningIndex;
    uint64_t bankIndex;
  };
  // A record is unusable when it has no kind or when the index for its kind is out of range, as 8
  // and 200 are here. It must then leave no trace in the snapshot.
  for (const Case& c : {Case{VelorUndoRecord_t::none, 0, 0}, Case{VelorUndoRecord_t::tuningSlot, 8, 0},
                        Case{VelorUndoRecord_t::patchSelection, 0, 200}}) {
    VelorUndoRecord_t record{};
    record.kind = c.kind;
    record.tuningIndex = c.tuningIndex;
    record.bankIndex = c.bankIndex;
    // A value that differs from the live slot 0, so a wrongly applied record would show in the
    // byte comparison.
    record.tuning.table.semitone[0] = 50;
    const auto pushed = std::make_unique<VelorState_t>(*live);
    ring->pushBefore(*live, record);
    mark(live->internalClock + 1);
    ASSERT_TRUE(ring->undo(*live));
    EXPECT_TRUE(same(*live, *pushed));
    // Drops the redo step left by the undo, so that the next case starts without one.
    ring->push(*live);
  }
}

} // namespace

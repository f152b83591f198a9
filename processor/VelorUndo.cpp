/*
 * Keeps the undo history as whole-state snapshots in a ring. undoCount is the position of the live
 * state and undoTop the end of the redo range. A push writes at that position and cuts off redo,
 * while undo and redo copy the neighbouring snapshot into live.
 */
#include "processor/VelorUndo.h"

#include <new>
#include <type_traits>

// A plain record: zeroed bytes from calloc are a snapshot like any other.
static_assert(std::is_trivially_copyable_v<VelorState_t> && std::is_trivially_destructible_v<VelorState_t>);

VelorUndoRing::VelorUndoRing() : undoSnapshots(static_cast<VelorState_t*>(std::calloc(capacity, sizeof(VelorState_t)))) {
  if (!undoSnapshots)
    throw std::bad_alloc();
}

VelorState_t& VelorUndoRing::pushSlot() {
  // With 127 held, the base moves past the oldest and the new snapshot goes to slot 126, which
  // leaves slot 127 free for undo to save live in.
  if (undoCount >= maxUndoSteps) {
    undoBase = (undoBase + 1) % capacity;
    --undoCount;
  }
  VelorState_t& snapshot = slot(undoCount);
  ++undoCount;
  undoTop = undoCount;
  return snapshot;
}

void VelorUndoRing::push(const VelorState_t& live) { pushSlot() = live; }

void VelorUndoRing::pushBefore(const VelorState_t& live, const VelorUndoRecord_t& before) {
  VelorState_t& snapshot = pushSlot();
  snapshot = live;
  switch (before.kind) {
  case VelorUndoRecord_t::patchSelection:
    if (before.bankIndex < VelorBankSize) {
      snapshot.bankIndex = before.bankIndex;
      snapshot.currentPatch = before.currentPatch;
    }
    break;
  case VelorUndoRecord_t::tuningSlot:
    if (before.tuningIndex < VelorTuningSlotCount)
      snapshot.tunings[before.tuningIndex] = before.tuning;
    break;
  default:
    break;
  }
}

bool VelorUndoRing::undo(VelorState_t& live) {
  if (undoCount == 0)
    return false;
  // Only at the top is live not yet in the ring; further undos find it there already.
  if (undoCount == undoTop)
    slot(undoCount) = live;
  --undoCount;
  live = slot(undoCount);
  return true;
}

bool VelorUndoRing::redo(VelorState_t& live) {
  if (undoCount >= undoTop)
    return false;
  ++undoCount;
  live = slot(undoCount);
  return true;
}

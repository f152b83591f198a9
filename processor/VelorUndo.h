#pragma once
// The undo ring: 128 whole copies of the persistent state.
//
// Threads: the ring belongs to the message thread. Every member function is called there and only
// there; the audio thread never touches the ring. A change that starts on the audio thread (a MIDI
// program change, a MIDI Tuning Standard bulk dump) is applied by the state functions for MIDI
// changes (VelorStateOperations.h), which leave a VelorUndoRecord_t with the values they replaced;
// the message thread then calls pushBefore with it. The processor plays such a change at once from
// the audio thread's own copy and hands the change to the message thread through a lock-free
// queue, where it is applied to the state and pushed. So the audio thread never copies a whole
// state (200 KB) and the ring's counters have one writer.

#include "processor/VelorState.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// The values a MIDI change replaced, enough to rebuild the state from before it: a plain copy of
// at most one patch or one tuning slot, cheap enough to fill on any thread.
struct VelorUndoRecord_t {
  enum Kind : uint8_t {
    none = 0,
    patchSelection = 1, // a program change replaced bankIndex and currentPatch
    tuningSlot = 2,     // a bulk dump replaced tuning slot `tuningIndex`
  };

  Kind kind;
  uint8_t tuningIndex; // 0..7
  uint64_t bankIndex;
  patch_t currentPatch;
  VelorTuning_t tuning;
};

class VelorUndoRing {
public:
  static constexpr size_t capacity = 128;
  // One place always holds the newest state for redo, so at most 127 steps can be undone.
  static constexpr uint64_t maxUndoSteps = capacity - 1;

  // Allocates the snapshots zeroed by the system (calloc), without writing them: a block this large
  // comes as fresh pages that cost no resident memory until a push writes them (128 snapshots of
  // about 200 KB, 25 MB). Throws std::bad_alloc when the memory is not there.
  VelorUndoRing();
  VelorUndoRing(const VelorUndoRing&) = delete;
  VelorUndoRing& operator=(const VelorUndoRing&) = delete;

  // Message thread. Saves `live` as the newest snapshot; drops the oldest one when 127 are held,
  // and drops every redo step.
  void push(const VelorState_t& live);

  // Message thread. Saves the state as it was before a MIDI change: `live` with the values in
  // `before` put back. Changes made since by the message thread stay in the snapshot.
  // A record of kind `none` (or with an index out of range) pushes `live` unchanged.
  void pushBefore(const VelorState_t& live, const VelorUndoRecord_t& before);

  // Message thread. One step back: the first undo after a push keeps `live` for redo. Returns false,
  // leaving `live` alone, when nothing can be undone.
  bool undo(VelorState_t& live);

  // Message thread. One step forward after undo. Returns false, leaving `live` alone, when there is
  // nothing to redo.
  bool redo(VelorState_t& live);

  // Snapshots before the live state (0..127), the count after the last push (redo is possible
  // while getUndoCount() < getUndoTop()), and the ring index of the oldest snapshot.
  uint64_t getUndoCount() const { return undoCount; }
  uint64_t getUndoTop() const { return undoTop; }
  uint64_t getUndoBase() const { return undoBase; }
  bool canUndo() const { return undoCount > 0; }
  bool canRedo() const { return undoCount < undoTop; }

private:
  VelorState_t& slot(uint64_t k) { return undoSnapshots[(undoBase + k) % capacity]; }
  VelorState_t& pushSlot();

  struct FreeSnapshots {
    void operator()(VelorState_t* snapshots) const { std::free(snapshots); }
  };
  // A snapshot is read only after a push or an undo has written it.
  std::unique_ptr<VelorState_t[], FreeSnapshots> undoSnapshots;
  uint64_t undoCount = 0;
  uint64_t undoTop = 0;
  uint64_t undoBase = 0;
};

/*
 * Edits the state record in place and describes the follow-up work in the returned outcome,
 * without calling the engine or a broadcaster itself. A slot out of range is turned away before
 * the ring or the state is touched, and a default outcome, with result false, reports it. Edits
 * that take an undo step push the state before their first write, so the snapshot holds the old
 * values. The two audio-thread functions save just the replaced part in a VelorUndoRecord_t
 * instead. Program selection on both threads meets in selectBankSlot, and bank replacements end in
 * selectFirstPatchOfNewBank.
 */
#include "processor/VelorStateOperations.h"

#include "patch/patch_default.h"
#include "processor/VelorTuning.h"

#include <algorithm>

namespace {

constexpr size_t patchTuningByte = 6; // general slot 0: "Global", "Tuning 1".."Tuning 8", "None"
constexpr uint8_t patchTuningGlobal = 0;

VelorStateOutcome done() {
  VelorStateOutcome outcome;
  outcome.result = true;
  return outcome;
}

// After a bank replacement slot 0 is current and the voices are rebuilt.
VelorStateOutcome selectFirstPatchOfNewBank(VelorState_t& state) {
  state.bankIndex = 0;
  // Unsaved edits are overwritten here; they survive only in the snapshot the callers pushed
  // before filling the bank.
  state.currentPatch = state.bank[0];
  VelorStateOutcome outcome = done();
  outcome.softReset = true;
  outcome.send(VelorBroadcast::bankChanged);
  outcome.send(VelorBroadcast::currentPatchChanged);
  return outcome;
}

// The caller has checked `index` and saved the old selection, since this overwrites the current
// patch and its index. It must stay free of allocation and of the undo ring because the audio
// thread runs it too.
VelorStateOutcome selectBankSlot(VelorState_t& state, uint64_t index) {
  state.currentPatch = state.bank[index];
  state.bankIndex = index;
  VelorStateOutcome outcome = done();
  outcome.softReset = true;
  outcome.send(VelorBroadcast::currentPatchChanged);
  return outcome;
}

// Restoring a snapshot can alter several parts of the state at once, so a single step announces
// them together. The five broadcasts fit in the outcome's six places; send drops what goes beyond.
VelorStateOutcome undoneOrRedone() {
  VelorStateOutcome outcome = done();
  outcome.selectActiveTuning = true;
  outcome.send(VelorBroadcast::currentPatchChanged);
  outcome.send(VelorBroadcast::bankChanged);
  outcome.send(VelorBroadcast::tuningChanged);
  outcome.send(VelorBroadcast::clockChanged);
  outcome.send(VelorBroadcast::undoStateChanged);
  return outcome;
}

// The index of a bank slot after moving `from` to `to`: the moved patch goes to `to`, the patches
// between shift one place towards `from`.
uint64_t indexAfterMove(uint64_t index, uint64_t from, uint64_t to) {
  if (index == from)
    return to;
  // Moving 2 to 5 turns index 3 into 2 and 5 into 4, while 2 itself becomes 5. Moving 5 to 2 turns
  // 2 into 3 and 4 into 5.
  if (from < index && index <= to)
    return index - 1;
  if (to <= index && index < from)
    return index + 1;
  return index;
}

} // namespace

uint64_t VelorStateActiveTuningIndex(const VelorState_t& state) {
  const uint8_t choice = state.currentPatch.data[patchTuningByte];
  // Zero is handled first, so the subtraction below cannot wrap: byte 1 gives slot 0, byte 8 slot
  // 7, and byte 9 gives 8, meaning none. The min turns a global index beyond the slots into that
  // same 8.
  if (choice == patchTuningGlobal)
    return std::min<uint64_t>(state.globalTuningIndex, VelorTuningSlotCount);
  if (choice <= VelorTuningSlotCount)
    return choice - 1u;
  return VelorTuningSlotCount;
}

VelorStateOutcome VelorStateUndo(VelorState_t& state, VelorUndoRing& ring) {
  return ring.undo(state) ? undoneOrRedone() : VelorStateOutcome{};
}

VelorStateOutcome VelorStateRedo(VelorState_t& state, VelorUndoRing& ring) {
  return ring.redo(state) ? undoneOrRedone() : VelorStateOutcome{};
}

VelorStateOutcome VelorStateSetPolyphony(VelorState_t& state, VelorUndoRing& ring, uint8_t voices) {
  ring.push(state);
  // Stored as given, so the caller keeps `voices` within 1..16.
  state.polyphony = voices;
  VelorStateOutcome outcome = done();
  outcome.send(VelorBroadcast::voiceModeChanged);
  return outcome;
}

VelorStateOutcome VelorStateForceInternalClock(VelorState_t& state, VelorUndoRing& ring, bool force) {
  ring.push(state);
  state.forceInternalClock = force;
  VelorStateOutcome outcome = done();
  outcome.send(VelorBroadcast::clockChanged);
  return outcome;
}

VelorStateOutcome VelorStateSetInternalClockTempo(VelorState_t& state, VelorUndoRing& ring, int tempo) {
  ring.push(state);
  // Clamping happens on the int, before narrowing: 65656 becomes 500, whereas narrowing first
  // would wrap it to 120.
  state.internalClockTempo = static_cast<uint16_t>(std::clamp<int>(tempo, VelorTempoMin, VelorTempoMax));
  VelorStateOutcome outcome = done();
  outcome.send(VelorBroadcast::clockChanged);
  return outcome;
}

VelorStateOutcome VelorStateSetPolyphonic(VelorState_t& state, VelorUndoRing& ring, bool polyphonic) {
  if (state.polyphonic != polyphonic)
    ring.push(state);
  state.polyphonic = polyphonic;
  VelorStateOutcome outcome = done();
  // Set even when the stored mode already matches, because a MIDI override can differ from it.
  outcome.clearPolyOverride = true;
  outcome.send(VelorBroadcast::voiceModeChanged);
  return outcome;
}

VelorStateOutcome VelorStateSetMPE(VelorState_t& state, VelorUndoRing& ring, bool mpe) {
  if (state.mpe != mpe)
    ring.push(state);
  state.mpe = mpe;
  VelorStateOutcome outcome = done();
  outcome.clearMpeOverride = true;
  outcome.send(VelorBroadcast::voiceModeChanged);
  return outcome;
}

VelorStateOutcome VelorStateSetGlobalTuningIndex(VelorState_t& state, VelorUndoRing& ring, uint64_t index) {
  if (index >= VelorTuningSlotCount)
    return {};
  ring.push(state);
  state.globalTuningIndex = index;
  VelorStateOutcome outcome = done();
  outcome.selectActiveTuning = true;
  outcome.send(VelorBroadcast::tuningChanged);
  return outcome;
}

VelorStateOutcome VelorStateCommitCurrentPatch(VelorState_t& state) {
  if (state.bankIndex >= VelorBankSize)
    return {};
  state.bank[state.bankIndex] = state.currentPatch;
  VelorStateOutcome outcome = done();
  outcome.send(VelorBroadcast::bankChanged);
  return outcome;
}

VelorStateOutcome VelorStateResetCurrentPatch(VelorState_t& state, VelorUndoRing& ring, const patch_t& patch) {
  if (state.bankIndex >= VelorBankSize)
    return {};
  ring.push(state);
  state.currentPatch = patch;
  // Slot and current patch now hold the same bytes, so nothing is left to commit.
  state.bank[state.bankIndex] = patch;
  VelorStateOutcome outcome = done();
  outcome.send(VelorBroadcast::currentPatchChanged);
  outcome.send(VelorBroadcast::bankChanged);
  return outcome;
}

VelorStateOutcome VelorStateResetBank(VelorState_t& state, VelorUndoRing& ring, const patch_t* patches) {
  ring.push(state);
  // No length is passed: `patches` must point to 200 readable entries and must not lie inside
  // state.bank, which std::copy does not allow.
  std::copy(patches, patches + VelorBankSize, state.bank);
  return selectFirstPatchOfNewBank(state);
}

VelorStateOutcome VelorStateResetBank(VelorState_t& state, VelorUndoRing& ring) {
  ring.push(state);
  std::fill(std::begin(state.bank), std::end(state.bank), patch_default());
  return selectFirstPatchOfNewBank(state);
}

VelorStateOutcome VelorStateResetBankToFactory(VelorState_t& state, VelorUndoRing& ring) {
  ring.push(state);
  factory_bank_copy(state.bank);
  return selectFirstPatchOfNewBank(state);
}

VelorStateOutcome VelorStateSetPatchIndex(VelorState_t& state, VelorUndoRing& ring, uint64_t index) {
  if (index >= VelorBankSize)
    return {};
  ring.push(state);
  return selectBankSlot(state, index);
}

VelorStateOutcome VelorStateSetPatchName(VelorState_t& state, uint64_t index, std::string_view utf8) {
  if (index >= VelorBankSize)
    return {};
  const std::string filtered = VelorNameFiltered(utf8);
  // Trimming only decides the refusal. The stored name keeps its outer spaces, so " Pad " stays as
  // it is while "   " is refused.
  if (VelorNameTrimmed(filtered).empty())
    return {};
  patch_t& patch = state.bank[index];
  VelorNameCopy(patch.name, patch_name_size, filtered);
  // Only the name is copied, so unsaved edits to the current patch survive the rename.
  if (index == state.bankIndex)
    VelorNameCopy(state.currentPatch.name, patch_name_size, patch.name);
  VelorStateOutcome outcome = done();
  outcome.send(VelorBroadcast::bankChanged);
  return outcome;
}

VelorStateOutcome VelorStateBankMovePatch(VelorState_t& state, VelorUndoRing& ring, uint64_t from, uint64_t to) {
  if (from == to || from >= VelorBankSize || to >= VelorBankSize)
    return {};
  ring.push(state);
  patch_t* bank = state.bank;
  // Both rotations cover just the slots from the lower to the higher index. For 2 to 5, slots 2..5
  // holding A B C D become B C D A; for 5 to 2 they become D A B C.
  if (from < to)
    std::rotate(bank + from, bank + from + 1, bank + to + 1);
  else
    std::rotate(bank + to, bank + from, bank + from + 1);

  VelorStateOutcome outcome = done();
  const uint64_t index = indexAfterMove(state.bankIndex, from, to);
  // The current patch keeps its content and unsaved edits; only its slot number follows the move.
  if (index != state.bankIndex) {
    state.bankIndex = index;
    outcome.softReset = true;
    outcome.send(VelorBroadcast::currentPatchChanged);
  }
  outcome.send(VelorBroadcast::bankChanged);
  return outcome;
}

VelorStateOutcome VelorStateSetPatchIndexOnAudioThread(VelorState_t& state, uint64_t index,
                                                       VelorUndoRecord_t& before) {
  // Cleared first, so a refused change cannot leave an earlier kind in a reused record.
  before.kind = VelorUndoRecord_t::none;
  if (index >= VelorBankSize)
    return {};
  before.kind = VelorUndoRecord_t::patchSelection;
  before.bankIndex = state.bankIndex;
  before.currentPatch = state.currentPatch;
  return selectBankSlot(state, index);
}

VelorStateOutcome VelorStateLoadTuningDumpOnAudioThread(VelorState_t& state, uint64_t program, const char* name,
                                                        const uint8_t* data, VelorUndoRecord_t& before) {
  before.kind = VelorUndoRecord_t::none;
  if (program >= VelorTuningSlotCount)
    return {};
  VelorTuning_t& slot = state.tunings[program];
  before.kind = VelorUndoRecord_t::tuningSlot;
  before.tuningIndex = static_cast<uint8_t>(program);
  // `slot` refers to the live tuning, so this copy has to precede the table and name writes below.
  before.tuning = slot;
  tuning_table_apply_mts_dump_data(slot.table, data);
  size_t length = 0;
  // The bound is tested before the byte is read, so a name filling all 16 bytes needs no
  // terminating zero; VelorNameCopy then keeps at most 15 of them.
  while (length < VelorTuningNameSize && name[length] != 0)
    ++length;
  VelorNameCopy(slot.name, VelorTuningNameSize, std::string_view(name, length));
  VelorStateOutcome outcome = done();
  outcome.send(VelorBroadcast::tuningChanged);
  return outcome;
}

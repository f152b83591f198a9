#pragma once
// The operations that change the persistent state: global switches, bank operations, undo and
// redo, and the two changes that MIDI makes on the audio thread.
//
// Each operation changes the state (pushing its undo snapshot first where it takes one) and
// returns a VelorStateOutcome that tells the processor what else to do, in order: which change
// broadcasts to send, whether the engine needs a soft reset, whether the active tuning must be
// selected again, and whether a MIDI voice-mode override is cancelled. The processor's members of
// the same names forward to these and act on the outcome.
//
// Threads: everything here runs on the message thread, except the functions for the changes MIDI
// makes on the audio thread (names ending in OnAudioThread). Those never touch the undo ring,
// allocate nothing and copy at most one patch or one tuning slot, so they may run inside
// processBlock on a state the audio thread owns, or on the message thread when it replays a change
// the audio thread queued (as the processor does). They hand back a VelorUndoRecord_t for the
// message thread's VelorUndoRing::pushBefore.

#include "processor/VelorState.h"
#include "processor/VelorUndo.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The processor's change broadcasters that state operations send.
enum class VelorBroadcast : uint8_t {
  currentPatchChanged,
  bankChanged,
  voiceModeChanged,
  tuningChanged,
  clockChanged,
  undoStateChanged,
};

struct VelorStateOutcome {
  static constexpr size_t maxBroadcasts = 6;

  bool result = false;             // the operation's own answer (true when it did something)
  bool softReset = false;          // synth_poly::needs_reset
  bool selectActiveTuning = false; // run the active-tuning selection
  bool clearPolyOverride = false;  // polyOverride = 2
  bool clearMpeOverride = false;   // mpeOverride = 2
  uint8_t broadcastCount = 0;
  VelorBroadcast broadcasts[maxBroadcasts]{}; // to send in this order

  void send(VelorBroadcast broadcast) {
    if (broadcastCount < maxBroadcasts)
      broadcasts[broadcastCount++] = broadcast;
  }
};

// Tuning slot the current patch plays (0..7), or VelorTuningSlotCount for none: the patch's tuning
// byte 0 selects the global slot, 1..8 slot 0..7, anything else twelve-tone equal temperament.
uint64_t VelorStateActiveTuningIndex(const VelorState_t& state);

// Message thread.
VelorStateOutcome VelorStateUndo(VelorState_t& state, VelorUndoRing& ring);
VelorStateOutcome VelorStateRedo(VelorState_t& state, VelorUndoRing& ring);

VelorStateOutcome VelorStateSetPolyphony(VelorState_t& state, VelorUndoRing& ring, uint8_t voices);
VelorStateOutcome VelorStateForceInternalClock(VelorState_t& state, VelorUndoRing& ring, bool force);
// The tempo is clamped to 5..500 BPM.
VelorStateOutcome VelorStateSetInternalClockTempo(VelorState_t& state, VelorUndoRing& ring, int tempo);
// Push only when the value changes; the MIDI override is cancelled either way.
VelorStateOutcome VelorStateSetPolyphonic(VelorState_t& state, VelorUndoRing& ring, bool polyphonic);
VelorStateOutcome VelorStateSetMPE(VelorState_t& state, VelorUndoRing& ring, bool mpe);
// Slots above 7 are ignored.
VelorStateOutcome VelorStateSetGlobalTuningIndex(VelorState_t& state, VelorUndoRing& ring, uint64_t index);

// The current patch into its bank slot; no undo step.
VelorStateOutcome VelorStateCommitCurrentPatch(VelorState_t& state);
// The patch becomes the current patch and its bank slot's content.
VelorStateOutcome VelorStateResetCurrentPatch(VelorState_t& state, VelorUndoRing& ring, const patch_t& patch);
// patches[0..200) become the bank; slot 0 becomes current.
VelorStateOutcome VelorStateResetBank(VelorState_t& state, VelorUndoRing& ring, const patch_t* patches);
// Every slot the default patch; slot 0 becomes current.
VelorStateOutcome VelorStateResetBank(VelorState_t& state, VelorUndoRing& ring);
// The factory bank; slot 0 becomes current.
VelorStateOutcome VelorStateResetBankToFactory(VelorState_t& state, VelorUndoRing& ring);
// Bank slot `index` becomes the current patch (unsaved edits go to the undo step); above 199
// ignored.
VelorStateOutcome VelorStateSetPatchIndex(VelorState_t& state, VelorUndoRing& ring, uint64_t index);
// Renames bank slot `index` (and the current patch when it is that slot) with the allowed
// characters of `utf8`, at most 16 bytes of whole characters; no undo step. Refused (result false)
// for a slot above 199 or a name that is empty once filtered and trimmed.
VelorStateOutcome VelorStateSetPatchName(VelorState_t& state, uint64_t index, std::string_view utf8);
// Moves bank slot `from` to `to`, the slots between shifting by one towards `from`; the current
// index follows its patch. Refused (result false) when from = to or either is above 199.
VelorStateOutcome VelorStateBankMovePatch(VelorState_t& state, VelorUndoRing& ring, uint64_t from, uint64_t to);

// MIDI program change: bank slot `index` becomes the current patch; `before` receives the
// replaced bank index and current patch. Above 199 nothing happens (result false, `before` of kind
// none).
VelorStateOutcome VelorStateSetPatchIndexOnAudioThread(VelorState_t& state, uint64_t index,
                                                       VelorUndoRecord_t& before);
// MIDI Tuning Standard bulk dump: for tuning program `program` (0..7; others are
// ignored) fills that slot from its 384 bytes of frequency data and names it with `name` (at most
// 15 bytes are kept); `before` receives the replaced slot.
VelorStateOutcome VelorStateLoadTuningDumpOnAudioThread(VelorState_t& state, uint64_t program, const char* name,
                                                        const uint8_t* data, VelorUndoRecord_t& before);

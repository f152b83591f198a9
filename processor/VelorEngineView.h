#pragma once
// What the audio thread plays from the persistent state, as copies it owns.
//
// The message thread owns VelorState_t: the editor, undo, state restore and random patches write
// it at any time. The audio thread never reads it. Whenever the state changes, the message thread
// publishes an engine view (the current patch, the tuning tables and the switches, about 4 KB) and,
// when the bank changes, a bank view (the parameter bytes of the 200 patches) through triple
// buffers; the audio thread takes the newest ones at the start of a block. Each view is one
// consistent copy, so the engine never plays a half-written patch, and neither side ever waits.
//
// Changes that start on the audio thread (MIDI program change, MIDI Tuning Standard messages) go
// into the audio thread's copy at once and travel to the message thread as a VelorAudioChange_t,
// which applies them to the state (with the undo step where there is one). A view counts the audio
// changes the state held when it was published; the audio thread skips views that are older than
// its own changes, so a change is never undone by a view published before the message thread saw
// it.

#include "engine/voice/synth_dsp_module.h"
#include "engine/poly/synth_mapping.h"
#include "patch/patch.h"
#include "processor/VelorState.h"

#include <cstddef>
#include <cstdint>

struct VelorEngineView {
  uint8_t patch[patch_param_bytes];
  tuning_table_t tunings[VelorTuningSlotCount];
  synth_mapping_t midiMapping;
  uint64_t globalTuningIndex;
  uint64_t audioChangesApplied; // audio-thread changes the state held at publication
  uint16_t internalClockTempo;
  uint8_t polyphony;
  uint8_t masterVolume;
  bool polyphonic;
  bool mpe;
  bool forceInternalClock;
};

struct VelorBankView {
  uint8_t patches[VelorBankSize][patch_param_bytes];
};

// A change made on the audio thread, applied to the state on the message thread.
struct VelorAudioChange_t {
  enum Kind : uint8_t {
    programChange = 1,   // bank slot `program` became the current patch
    tuningBulkDump = 2,  // tuning slot `program` took `data` and `name` (one undo step)
    tuningSingleNote = 3 // tuning slot `program` took `data` (no undo step)
  };

  Kind kind;
  uint8_t program;
  char name[VelorTuningNameSize + 1]; // the dump's name, zero-terminated
  // Three bytes per MIDI key as in a bulk dump: semitone, fraction high and low 7 bits; keys coded
  // 7F 7F 7F keep their entries.
  uint8_t data[3 * 128];
  // For a program change: the host parameter changes made before it that the message thread had
  // not taken in yet (bit r for host parameter row r), with their bytes. They belong to the patch
  // the program replaces, not on top of the new one.
  uint64_t hostChangedRows;
  uint8_t hostBytes[64];
};

// Fills `view` from the state.
void VelorEngineViewFromState(const VelorState_t& state, uint64_t audioChangesApplied, VelorEngineView& view);
void VelorBankViewFromState(const VelorState_t& state, VelorBankView& view);

// The keys a single-note tuning change message changes, as bulk-dump data: `data` holds the
// bytes after the program byte (a count byte that is not used, then groups of key, semitone,
// fraction high, fraction low), `length` their number. Complete groups only; for a key named
// twice the later group wins; a group coded 7F 7F 7F changes nothing.
void VelorSingleNoteChangesAsDumpData(const uint8_t* data, uint64_t length, uint8_t (&dump)[3 * 128]);

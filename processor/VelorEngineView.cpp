/*
 * Copies the message thread's state into flat views for the audio thread, one for the patch,
 * tunings and switches and one for the bank. Both copy functions overwrite every field of their
 * view, so a reused buffer keeps no value from its last use. A separate helper puts single-note
 * tuning messages into bulk-dump form.
 */
#include "processor/VelorEngineView.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t noChange = 0x7F;
constexpr size_t groupSize = 4;

} // namespace

void VelorEngineViewFromState(const VelorState_t& state, uint64_t audioChangesApplied, VelorEngineView& view) {
  std::memcpy(view.patch, state.currentPatch.data, patch_param_bytes);
  for (size_t i = 0; i < VelorTuningSlotCount; ++i)
    view.tunings[i] = state.tunings[i].table;
  view.midiMapping = state.midiMapping;
  view.globalTuningIndex = state.globalTuningIndex;
  view.audioChangesApplied = audioChangesApplied;
  view.internalClockTempo = state.internalClockTempo;
  view.polyphony = state.polyphony;
  view.masterVolume = state.masterVolume;
  view.polyphonic = state.polyphonic;
  view.mpe = state.mpe;
  view.forceInternalClock = state.forceInternalClock;
}

void VelorBankViewFromState(const VelorState_t& state, VelorBankView& view) {
  for (size_t i = 0; i < VelorBankSize; ++i)
    std::memcpy(view.patches[i], state.bank[i].data, patch_param_bytes);
}

void VelorSingleNoteChangesAsDumpData(const uint8_t* data, uint64_t length, uint8_t (&dump)[3 * 128]) {
  std::fill(std::begin(dump), std::end(dump), noChange);
  if (data == nullptr || length < 1)
    return;
  // Integer division drops an incomplete last group: 9 bytes give (9 - 1) / 4 = 2 groups, 8 bytes
  // give 1.
  const uint64_t groups = (length - 1) / groupSize;
  for (uint64_t g = 0; g < groups; ++g) {
    const uint8_t* group = data + 1 + g * groupSize;
    const uint8_t semitone = group[1] & 0x7F;
    const uint8_t high = group[2] & 0x7F;
    const uint8_t low = group[3] & 0x7F;
    // Skipping, rather than storing, keeps what an earlier group set for the same key.
    if (semitone == noChange && high == noChange && low == noChange)
      continue;
    uint8_t* entry = dump + 3 * (group[0] & 0x7F);
    entry[0] = semitone;
    entry[1] = high;
    entry[2] = low;
  }
}

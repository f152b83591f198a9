// Held keys, phrase and chord lists of one voice.

#include "engine/poly/synth_input_manager.h"

#include <cstring>

namespace {

// Removes entry i of a list; later entries move down.
void list_erase(synth_note_list_t& list, uint8_t i) {
  // The index i must be below the count; for the last entry the tail is 0 and nothing moves.
  const size_t tail = static_cast<size_t>(list.count - i - 1);
  std::memmove(list.notes + i, list.notes + i + 1, tail);
  std::memmove(list.velocities + i, list.velocities + i + 1, tail);
  --list.count;
}

int list_find(const synth_note_list_t& list, uint8_t note) {
  for (uint8_t i = 0; i < list.count; ++i)
    if (list.notes[i] == note)
      return i;
  return -1;
}

// Does not check for room, so the caller must make sure the count is below the capacity.
void list_append(synth_note_list_t& list, uint8_t note, uint8_t velocity) {
  list.notes[list.count] = note;
  list.velocities[list.count] = velocity;
  ++list.count;
}

} // namespace

void synth_input_manager::on_note_on(uint8_t note, uint8_t velocity, uint32_t time) {
  synth_input_t& in = *input_;
  note &= 0x7F;
  velocity &= 0x7F;
  // A key that is still held, perhaps only by the hold function, is forced off first so that it
  // never stands in the held list twice.
  if (is_held(note)) {
    on_note_off(note, 0, time, true);
    in.note_on = true;
  }
  // A full list gives up its oldest key, the lower note on equal times. The release is forced, as
  // hold would otherwise keep the entry and the loop would not end.
  while (in.held.count >= synth_note_list_capacity) {
    uint8_t oldest = in.held.notes[0];
    for (uint8_t i = 1; i < in.held.count; ++i) {
      const uint8_t n = in.held.notes[i];
      if (key_time_[n] < key_time_[oldest] || (key_time_[n] == key_time_[oldest] && n < oldest))
        oldest = n;
    }
    on_note_off(oldest, 0, time, true);
  }
  // Read after the releases above and before the append, so pressing the only held key again also
  // starts a new phrase.
  const bool phrase_starts = in.held.count == 0;
  list_append(in.held, note, velocity);

  if (in.expression_active && time - expression_time_ > 1000) {
    in.expression_active = false;
    in.expression = 0.0f;
  }
  in.last_note = note;
  in.velocity = static_cast<float>(velocity) / 127.0f;
  in.note_on_time = time;
  key_time_[note] = time != 0 ? time : 1; // 0 marks a key that is up
  pending_[note] = false;

  // The first key restarts the phrase. While keys are held, a note already in the phrase is taken
  // out and a new one added: with 60 held, 64 joins, and pressing 64 again removes it. Releases
  // leave the phrase alone.
  if (phrase_starts) {
    in.phrase.count = 0;
    list_append(in.phrase, note, velocity);
  } else if (const int i = list_find(in.phrase, note); i >= 0) {
    list_erase(in.phrase, static_cast<uint8_t>(i));
  } else if (in.phrase.count < synth_note_list_capacity) {
    list_append(in.phrase, note, velocity);
  }

  synth_note_list_t& chord = in.chord;
  for (uint8_t i = 0; i < chord.count; ++i) {
    if (chord.notes[i] == note && chord.velocities[i] > 0) {
      chord.velocities[i] = velocity;
      return;
    }
  }
  // Velocity 0 marks a free position, and reusing it keeps the other notes in place: 60, 64, 67
  // with 64 released and 65 pressed becomes 60, 65, 67.
  for (uint8_t i = 0; i < chord.count; ++i) {
    if (chord.velocities[i] == 0) {
      chord.notes[i] = note;
      chord.velocities[i] = velocity;
      return;
    }
  }
  if (chord.count < chord_positions)
    list_append(chord, note, velocity);
}

bool synth_input_manager::on_note_off(uint8_t note, uint8_t velocity, uint32_t time, bool force) {
  (void)velocity;
  (void)time;
  synth_input_t& in = *input_;
  note &= 0x7F;
  // Under hold the key stays in the lists and is only marked; release_pending carries out the
  // release later.
  if (!force && in.hold) {
    pending_[note] = true;
    return false;
  }
  if (!is_held(note))
    return false;
  key_time_[note] = 0;
  pending_[note] = false;
  remove_held(note);
  return true;
}

void synth_input_manager::remove_held(uint8_t note) {
  synth_input_t& in = *input_;
  if (const int i = list_find(in.held, note); i >= 0)
    list_erase(in.held, static_cast<uint8_t>(i));

  // The latest key still held becomes the voice's note (the lower one of two pressed together).
  uint32_t latest = 0;
  uint8_t latest_note = 0;
  for (uint8_t i = 0; i < in.held.count; ++i) {
    const uint8_t n = in.held.notes[i];
    if (key_time_[n] > latest || (key_time_[n] == latest && n < latest_note)) {
      latest = key_time_[n];
      latest_note = n;
    }
  }
  // With no key left, latest is still 0 and last_note keeps its value.
  if (latest != 0)
    in.last_note = latest_note;

  synth_note_list_t& chord = in.chord;
  for (uint8_t i = 0; i < chord.count; ++i) {
    if (chord.notes[i] == note && chord.velocities[i] > 0) {
      // The entry is emptied, not erased, so later chord notes keep their positions.
      chord.velocities[i] = 0;
      break;
    }
  }
}

bool synth_input_manager::release_pending(int16_t note) {
  bool note_released = false;
  for (uint8_t n = 0; n < 128; ++n) {
    // The release stands before the comparison so that it runs for each marked key, whichever note
    // was asked about.
    if (pending_[n] && on_note_off(n, 0, 0, true) && n == note)
      note_released = true;
    pending_[n] = false;
  }
  return note_released;
}

// Resets the lists and key marks only; the last note, velocity and expression keep their values.
void synth_input_manager::clear() {
  synth_input_t& in = *input_;
  std::memset(in.held.velocities, 0, synth_note_list_capacity);
  std::memset(in.phrase.velocities, 0, synth_note_list_capacity);
  std::memset(in.chord.velocities, 0, chord_positions);
  in.held.count = 0;
  in.phrase.count = 0;
  in.chord.count = 0;
  std::memset(key_time_, 0, sizeof(key_time_));
  std::memset(pending_, 0, sizeof(pending_));
}

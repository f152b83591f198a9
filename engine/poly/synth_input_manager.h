#pragma once
// The keys held on one voice: the voice's three note lists (held keys, phrase, chord positions),
// the time each key went down, and the keys whose release waits for the hold pedal.

#include "engine/voice/synth_input.h"

#include <cstdint>

class synth_input_manager {
public:
  static constexpr uint8_t chord_positions = 3;

  // Binds the voice's input record, whose lists must already point at their storage.
  void bind(synth_input_t* input) { input_ = input; }

  // A key goes down. A key already held is released first (and the voice sees a new note-on);
  // with 32 keys held the oldest is released to make room. The phrase list starts afresh with
  // the first key of a phrase; a key pressed again within the phrase leaves it. The key takes the
  // first chord position that holds it or is free, if any of the three is.
  void on_note_on(uint8_t note, uint8_t velocity, uint32_t time);

  // A key goes up. While the hold pedal is down and `force` is not set, the release waits for the
  // pedal and false is returned. Returns true when the key was held and is now released; the
  // voice's last note falls back to the latest key still held.
  bool on_note_off(uint8_t note, uint8_t velocity, uint32_t time, bool force);

  // Releases every key whose release waited for the pedal. Returns true when `note` (the note
  // the voice plays, negative for none) was among the keys released.
  bool release_pending(int16_t note);

  // Empties the three lists and forgets every key time and pending release.
  void clear();

  // The time of the last expression message that reached this voice.
  void set_expression_time(uint32_t time) { expression_time_ = time; }

  bool is_held(uint8_t note) const { return key_time_[note & 0x7F] != 0; }
  bool is_pending(uint8_t note) const { return pending_[note & 0x7F]; }

private:
  void remove_held(uint8_t note);

  synth_input_t* input_ = nullptr;
  uint32_t key_time_[128]{}; // time of each held key, never 0; 0 = not held
  bool pending_[128]{};      // released while the pedal was down
  uint32_t expression_time_ = 0;
};

#pragma once
// The per-voice input record that the voice manager fills before every block.

#include <cstddef>
#include <cstdint>

inline constexpr size_t synth_note_list_capacity = 32;

// A list of notes with their MIDI velocities (0..127); both arrays belong to the voice manager.
struct synth_note_list_t {
  uint8_t* notes;
  uint8_t* velocities;
  uint8_t count;
};

struct synth_input_t {
  synth_note_list_t held;   // keys held on this voice (and sustained by the pedal), in arrival order
  synth_note_list_t phrase; // distinct notes of the current phrase, by latest press
  synth_note_list_t chord;  // up to 3 chord positions; velocity 0 = position free
  float controls[4];        // controls A..D, 0..1
  float expression;         // 0..1
  float bend;               // -1..1
  float bend_semitones;
  float velocity; // of the last note-on, 0..1
  float reserved; // always 0
  uint32_t note_on_time; // ms
  uint32_t clock_ticks;  // tempo clock position, 24 ticks per quarter note
  uint8_t last_note;     // most recent key still held (64 initially)
  bool clock_restart;
  bool hold;
  bool expression_active; // an expression controller drives the expression
  bool note_on;           // a note-on reached this voice since the last block
};
static_assert(sizeof(synth_input_t) == 128);

#pragma once
// The arpeggiator of one voice: turns the notes held on the voice into a sequence of single notes
// in one of 15 patterns, stepping on the tempo clock (with swing) or on triggers, repeating the
// pattern transposed by a distance, with a gate of adjustable length. Called once per block.

#include "engine/voice/synth_dsp_module.h"

#include <cstddef>
#include <cstdint>

enum dsp_arpeggiator_mode_t : uint8_t {
  dsp_arpeggiator_up = 0,
  dsp_arpeggiator_down = 1,
  dsp_arpeggiator_up_down = 2,
  dsp_arpeggiator_down_up = 3,
  dsp_arpeggiator_up_and_down = 4,
  dsp_arpeggiator_down_and_up = 5,
  dsp_arpeggiator_converge = 6,
  dsp_arpeggiator_diverge = 7,
  dsp_arpeggiator_converge_diverge = 8,
  dsp_arpeggiator_thumb_up = 9,
  dsp_arpeggiator_thumb_up_down = 10,
  dsp_arpeggiator_pinky_up = 11,
  dsp_arpeggiator_pinky_up_down = 12,
  dsp_arpeggiator_order = 13,
  dsp_arpeggiator_random = 14,
};

inline constexpr size_t dsp_arpeggiator_max_notes = 32;

// Steps in one cycle of a mode's pattern over n notes (1 for a single note, 0 where the pattern
// has no step, as `thumb_up_down` and `pinky_up_down` with two notes; 0 for unknown modes).
uint64_t dsp_arpeggiator_pattern_length(dsp_arpeggiator_mode_t mode, uint64_t n);

// The list index of the note at position p of a mode's pattern over n notes. `sorted` holds the
// list indices ordered by ascending note (sorted[0] is the lowest); `random` is the draw that the
// `random` mode uses.
uint64_t dsp_arpeggiator_pattern_get(dsp_arpeggiator_mode_t mode, uint64_t n, uint64_t p, const uint64_t* sorted,
                                     uint32_t random);

class dsp_arpeggiator {
public:
  // One block. Starts at once when notes are held and it is idle, stops when none are held.
  // While running, a step is due once `step_ticks` x (2 swing) or x (2 - 2 swing) ticks have
  // passed since the last one, the two lengths alternating from the start (trigger mode: step
  // ticks 0, so every call steps). The gate is open for `gate_ticks` after each step. Returns
  // true when a step was taken.
  bool process(const uint8_t* notes, const uint8_t* velocities, uint64_t count, uint32_t tick,
               dsp_arpeggiator_mode_t mode, uint32_t step_ticks, uint32_t gate_ticks, uint64_t repeats,
               int8_t distance, int offset, float swing);

  uint64_t repeat = 0; // transposition pass, 0..repeats-1
  uint64_t step = 0;   // position in the pattern
  uint32_t mark = 0;   // clock word of the last step
  uint8_t note = 0;    // output note
  uint8_t velocity = 0;
  bool has_notes = false;
  bool swing_phase = false;
  bool running = false;
  bool gate = false;

private:
  void take_step(const uint8_t* notes, const uint8_t* velocities, uint64_t n, dsp_arpeggiator_mode_t mode,
                 uint64_t repeats, int8_t distance, int offset);
};

// The arguments a voice passes, decoded from the eight bytes of the general slot `arp` through
// the value convention.
struct dsp_arpeggiator_settings_t {
  dsp_arpeggiator_mode_t mode;
  uint32_t step_ticks; // 0 in trigger mode
  uint32_t gate_ticks;
  uint64_t repeats;
  int8_t distance; // semitones per repeat
  int offset;      // pattern rotation, -8..8
  float swing;     // 0..1
  bool triggered;  // rate byte 14 or above: steps on the `arp_step` trigger lane
  bool latch;      // enabled byte 2: the arpeggio plays the phrase list and keeps going
};

dsp_arpeggiator_settings_t dsp_arpeggiator_settings(const uint8_t* arp, const synth_dsp_slot_table_t* slots);

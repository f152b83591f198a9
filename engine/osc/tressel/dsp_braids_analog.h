#pragma once
// Analog-style cores: a saw with a notch (CSAW), a triangle-saw-square-pulse sweep with low-pass
// and fuzz (MORPH), a saw-square crossfade (SAW/SQR), a shape with a sub-octave square (SUB) and
// a hard-synced pair (SYNC). 16-bit band-limited shapes of dsp_braids_shape.h; each core writes
// float samples s / 32767.

#include "engine/osc/tressel/dsp_braids_shape.h"

#include <cstddef>
#include <cstdint>

// Saw whose lower part, before the width, is held at a notch level; called once per sample.
class dsp_braids_csaw {
public:
  // `carry` is the next sample carried by the caller; `increment` in cycles per sample.
  float process(int32_t& carry, float increment);

  uint32_t phase = 0;
  uint32_t width = 0;
  int32_t notch_level = 0;
  int32_t depth = 0;
  int32_t shift = 0;
  bool high = false;
};

// Morph: shape A (0 triangle, 2 square) crossfaded into shape B (the saw) by `balance`, then a
// one-pole low-pass crossfaded into its overdriven copy by `fuzz`.
class dsp_braids_morph {
public:
  enum shape_t : uint8_t { triangle = 0, saw = 1, square = 2 };

  // `pitch` in semitones; glides from the previous block's pitch across the block.
  void process(float* out, size_t count, float pitch);

  int32_t previous_pitch = 128;
  shape_t shape_a = triangle;
  shape_t shape_b = saw;
  dsp_braids_step_state a;
  dsp_braids_step_state b;
  int32_t lp = 0;
  uint32_t balance = 0;
  uint32_t width = 0x80000000u;
  int32_t lp_offset = 0;
  int32_t fuzz = 0;
};

// Variable saw and square at one increment, crossfaded.
class dsp_braids_saw_square {
public:
  // Increment and crossfade (0 saw .. 1 square) glide from the previous block's.
  void process(float* out, size_t count, float increment, float crossfade);

  float previous_increment = 0.001f;
  float previous_crossfade = 0.0f;
  dsp_braids_step_state saw;
  dsp_braids_step_state square;
  uint32_t saw_width = 0;
  uint32_t square_width = 0x80000000u;
};

// A shape plus a square one (shift 1) or two (shift 2) octaves down at `level` / 65536.
template <class Shape> class dsp_braids_sub {
public:
  void process(float* out, size_t count, float increment);

  float previous_increment = 0.001f;
  dsp_braids_step_state main;
  dsp_braids_step_state sub;
  uint32_t width = 0x80000000u;
  uint32_t sub_shift = 1;
  uint32_t level = 0;
};

// Master and slave of one shape; the slave runs at `ratio` times the master's increment (at most
// 0.95 cycles per sample) and restarts at each wrap of the master.
template <class Shape> class dsp_braids_dual_sync {
public:
  void process(float* out, size_t count, float increment);

  dsp_braids_step_state master;
  dsp_braids_step_state slave;
  uint32_t width = 0x80000000u;
  float previous_increment = 0.001f;
  float ratio = 1.0f;
  float balance = 0.0f;
};

extern template class dsp_braids_sub<dsp_braids_square>;
extern template class dsp_braids_sub<dsp_braids_variable_saw>;
extern template class dsp_braids_dual_sync<dsp_braids_square>;
extern template class dsp_braids_dual_sync<dsp_braids_variable_saw>;

// 2^y by a rational fit on the float's bit pattern (y limited below by -126).
float dsp_fast_pow2(float y);

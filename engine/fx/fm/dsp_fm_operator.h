#pragma once
// The FM operator's core: a through-zero virtual-analog oscillator whose phase increment the input
// signal modulates, u = (index factor x index x m + 1) x increment, with m the input pulled toward
// the operator's own last output by the self-modulation amount. The index shrinks toward high
// notes by the damping amount along a linear or a convex curve; the result is soft-clipped.

#include "engine/dsp/dsp_va.h"

#include <cstddef>

// The damping curves over the note position x = i / 63 (entry 64 repeats entry 63): linear i / 63
// and convex (10000^(i / 63) - 1) / 9999.
inline constexpr size_t dsp_fm_operator_curve_size = 65;
extern const float dsp_fm_operator_damping_linear[dsp_fm_operator_curve_size];
extern const float dsp_fm_operator_damping_convex[dsp_fm_operator_curve_size];

class dsp_fm_operator {
public:
  // `count` samples of `in` to `out` (may be the same buffer) at `pitch` semitones (1..127, the
  // increment read from the note tables at the rate the samples run at); `waveform`, `selfmod` and
  // `damping` 0..1; `index` the scaled modulation index; `through_zero` lets the increment go
  // down to -0.999 instead of stopping at 0.001.
  void process(const float* in, float* out, size_t count, float pitch, float waveform, float index, float selfmod,
               float damping, bool through_zero);

  // Share g of the index taken away at `pitch` by the smoothed damping `e`: 2 e f below e = 0.5,
  // then from the linear curve at f toward the convex one, f = pitch / 127 within 0..1.
  static float damping_amount(float e, float pitch);

  dsp_va va;
  float waveform = 0.0f; // smoothed per sample
  float index = 0.0f;    // smoothed per sample
  float damping = 0.0f;  // smoothed per call
  float selfmod = 0.0f;  // smoothed per sample, toward half the amount
  float previous_increment = 1.0f;
  float previous_index_factor = 1.0f;
  float last_output = 0.0f;
};

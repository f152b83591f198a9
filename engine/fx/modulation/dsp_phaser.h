#pragma once
// Six first-order all-passes in a row with feedback around them; their common break frequency
// sweeps between about 280 Hz and 1020 Hz with a sine LFO stepped once per block.

#include "engine/dsp/dsp_lfo.h"

#include <cstddef>

class dsp_phaser {
public:
  static constexpr size_t stages = 6;

  // Writes the wet signal only (in place allowed); rate and feedback 0..1 (loop gain up to
  // 0.995^2).
  void process(const float* in, float* out, size_t n, float rate, float feedback);

  dsp_lfo lfo;
  float position = 0.0f; // smoothed tan(pi fc / 48000)
  float feedback = 0.0f; // smoothed
  float state[stages] = {};
  float last = 0.0f;
};

#pragma once
// Short modulated delay with feedback: a base delay of up to 26.5 ms swept +-6.5 ms by a sine LFO
// stepped once per block.

#include "engine/dsp/dsp_lfo.h"

#include <cstddef>
#include <cstdint>

class dsp_chorus {
public:
  static constexpr size_t length = 1272; // 26.5 ms
  static constexpr size_t buffer_bytes = length * sizeof(float);

  void setup(float* buffer);

  // Writes the wet signal only (in place allowed). All controls 0..1: LFO rate 1/15 Hz .. 14.8 Hz,
  // loop gain up to 0.96^2.
  void process(const float* in, float* out, size_t n, float time, float feedback, float rate, float amount);

  dsp_lfo lfo;
  float* line = nullptr;
  float delay = 0.0f;    // smoothed, in samples
  float feedback = 0.0f; // smoothed
  uint64_t write_index = 0;
};

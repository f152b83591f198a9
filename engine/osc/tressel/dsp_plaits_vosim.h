#pragma once
// VOSIM: two sine formants restarted at each carrier cycle, windowed by a raised half-sine of the
// carrier; `shape` moves the formants' restart phase.

#include <cstddef>

class dsp_plaits_vosim {
public:
  // Increments in cycles per sample and the shape 0..1, each ramped from the previous block's.
  void process(float* out, size_t count, float carrier, float formant1, float formant2, float shape);

  float previous_carrier = 0.001f;
  float previous_formant[2] = {0.001f, 0.001f};
  float previous_shape = 0.0f;
  float carrier_phase = 0.0f;
  float formant_phase[2] = {};
};

#pragma once
// The four plain oscillators: sine (ordinal 34), triangle (35), square (36) and sawtooth (37).
// Float phase accumulators in cycles per sample; the square and the saw carry polyBLEP corrections
// at their steps, the triangle polyBLAMP corrections at its corners. Each glides its increment
// linearly across the block from the previous block's, the first block from 0.001 (48 Hz).
// Bytes 1..3 give the pitch; the square adds byte 4, the pulse width.

#include "engine/osc/synth_dsp_osc_factory.h"
#include "engine/voice/synth_dsp_module.h"

#include <cstddef>

// Band-limited pulse with a variable width: low on [0, width), high on [width, 1).
class dsp_plaits_square {
public:
  // `frequency` in cycles per sample, `width` 0..1. Frequency and width glide from the previous
  // call's values in `count` equal steps; the width is kept within 2 frequency .. 1 - 2 frequency.
  void process(float* out, size_t count, float frequency, float width);

  float phase = 0.5f;
  float previous_frequency = dsp_osc_start_increment;
  float previous_width = 0.5f;
  float next_sample = 0.0f;
  bool high = true;
};

class synth_dsp_osc_sine final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  float increment = dsp_osc_start_increment;
  float phase = 0.0f;
};

class synth_dsp_osc_triangle final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  float phase = 0.5f;
  float increment = dsp_osc_start_increment;
  float next_sample = 0.0f;
  bool rising = true;
};

class synth_dsp_osc_square final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_plaits_square core;
  float width = 0.0f; // smoothed pulse-width control
};

class synth_dsp_osc_sawtooth final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  float phase = 0.5f;
  float increment = dsp_osc_start_increment;
  float next_sample = 0.0f;
};

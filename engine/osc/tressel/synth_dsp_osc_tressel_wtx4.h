#pragma once
// Tressel WTx4 (ordinal 59): four voices of a detuned unison or a chord (byte 5) morphing along a
// line of 33 eight-bit waves (byte 4).

#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_wtx4 {
  uint32_t phase[4] = {};
  int32_t chord = 0; // 0..15
  uint16_t chord_fade = 0;
  int32_t morph = 0;

  // Chord and fade of a word v: each chord holds over most of its step of 2048 and fades into the
  // next over 128 values in the middle of the step.
  void select_chord(int32_t v);
  void process(float* out, size_t count, float pitch);
};

class synth_dsp_osc_tressel_wtx4 final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_wtx4 core;
  dsp_tressel_smoother morph;
  dsp_tressel_smoother chord;
};

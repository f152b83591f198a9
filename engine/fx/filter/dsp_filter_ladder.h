#pragma once
// The four-pole ladder with one of its taps chosen by mode, cutoff and resonance ramped across
// each call as in dsp_filter_svf.

#include "engine/dsp/dsp_ladder.h"

#include <cstddef>

enum dsp_filter_ladder_mode_t {
  dsp_filter_ladder_lp1, dsp_filter_ladder_lp2, dsp_filter_ladder_lp3, dsp_filter_ladder_lp4,
  dsp_filter_ladder_hp1, dsp_filter_ladder_hp2, dsp_filter_ladder_hp3, dsp_filter_ladder_hp4,
  dsp_filter_ladder_bp1, dsp_filter_ladder_bp2, dsp_filter_ladder_notch, dsp_filter_ladder_phaser
};

class dsp_filter_ladder {
public:
  // Modes above the phaser read lp4. Sample i of n (from 1) runs at cutoff + (previous - cutoff)
  // x i / n, likewise the resonance.
  void process(const float* in, float* out, size_t n, dsp_filter_ladder_mode_t mode, float cutoff, float resonance,
               bool saturate);

  dsp_filter_ladder_multimode filter;
  float previous_cutoff = 0.0f;
  float previous_resonance = 0.0f;
};

#pragma once
// The four-pole ladder with one of its taps chosen by mode, cutoff and resonance ramped across
// each call (dsp_filter_ramp).

#include "engine/dsp/dsp_ladder.h"
#include "engine/fx/filter/dsp_filter_ramp.h"

#include <cstddef>

enum dsp_filter_ladder_mode_t {
  dsp_filter_ladder_lp1, dsp_filter_ladder_lp2, dsp_filter_ladder_lp3, dsp_filter_ladder_lp4,
  dsp_filter_ladder_hp1, dsp_filter_ladder_hp2, dsp_filter_ladder_hp3, dsp_filter_ladder_hp4,
  dsp_filter_ladder_bp1, dsp_filter_ladder_bp2, dsp_filter_ladder_notch, dsp_filter_ladder_phaser
};

class dsp_filter_ladder {
public:
  // `cutoff` is normalised (1 = Nyquist), resonance 0..1; modes above the phaser read lp4.
  void process(const float* in, float* out, size_t n, dsp_filter_ladder_mode_t mode, float cutoff, float resonance,
               bool saturate);

  dsp_filter_ladder_multimode filter;
  dsp_filter_ramp ramp;
};

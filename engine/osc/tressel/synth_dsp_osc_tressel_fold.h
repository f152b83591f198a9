#pragma once
// Tressel FOLD (ordinal 43): a sine and a triangle through wavefolders; byte 4 drives the folds
// (fading out toward the top notes), byte 5 balances sine against triangle.

#include "engine/osc/tressel/dsp_braids_fold.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

class synth_dsp_osc_tressel_fold final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_sine_triangle core;
  dsp_tressel_smoother fold;
  dsp_tressel_smoother waveform;
};

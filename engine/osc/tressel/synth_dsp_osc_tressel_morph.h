#pragma once
// Tressel MORPH (ordinal 41): byte 4 sweeps triangle, saw, square and a narrowing pulse; byte 5
// lowers a low-pass and crossfades into its overdriven copy.

#include "engine/osc/tressel/dsp_braids_analog.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

class synth_dsp_osc_tressel_morph final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_morph core;
  dsp_tressel_smoother waveform;
  dsp_tressel_smoother tone;
};

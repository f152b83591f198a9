#pragma once
// Tressel SAWSWARM (ordinal 46): seven saws detuned by byte 4 through a high-pass whose cutoff,
// byte 5, runs from 64 semitones below the note to 64 above.

#include "engine/osc/tressel/dsp_braids_fold.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

class synth_dsp_osc_tressel_sawswarm final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_saw_swarm core;
  dsp_tressel_smoother detune;
  dsp_tressel_smoother filter;
};

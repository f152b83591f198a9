#pragma once
// Tressel ZPDF (ordinal 55): phase-distortion imitations of a resonant low-pass, peaking, band-pass
// and high-pass filter (byte 6); byte 4 sweeps the resonance, byte 5 the window and blend.

#include "engine/osc/tressel/dsp_braids_formant.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

class synth_dsp_osc_tressel_zpdf final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_digital core;
  dsp_tressel_smoother cutoff;
  dsp_tressel_smoother waveform;
};

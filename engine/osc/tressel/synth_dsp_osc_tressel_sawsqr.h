#pragma once
// Tressel SAW/SQR (ordinal 42): a variable saw crossfaded (byte 5) into an attenuated square;
// byte 4 sets the width of both.

#include "engine/osc/tressel/dsp_braids_analog.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

class synth_dsp_osc_tressel_sawsqr final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_saw_square core;
  dsp_tressel_smoother timbre;
  dsp_tressel_smoother waveform;
};

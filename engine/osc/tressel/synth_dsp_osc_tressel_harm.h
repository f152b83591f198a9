#pragma once
// Tressel HARM (ordinal 52): twelve harmonics whose amplitudes follow a peak at the centre harmonic
// (byte 4) and a second peak at half the centre plus six, widened and weighted by byte 5.

#include "engine/osc/tressel/dsp_braids_additive.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

class synth_dsp_osc_tressel_harm final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_harmonics core;
  dsp_tressel_smoother frequency;
  dsp_tressel_smoother bandwidth;
};

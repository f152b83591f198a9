#pragma once
// Tressel SUB (ordinal 39): a square or variable saw (byte 6) with a square one or two octaves
// down. Byte 4 sets the pulse width; byte 5 the sub: at 64 none, toward 0 more of the sub two
// octaves down, toward 127 more of the sub one octave down.

#include "engine/osc/tressel/dsp_braids_analog.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

class synth_dsp_osc_tressel_sub final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_sub<dsp_braids_square> square;
  dsp_braids_sub<dsp_braids_variable_saw> saw;
  dsp_tressel_smoother pwm;
  dsp_tressel_smoother sub;
};

#pragma once
// Curve: the input bent by an exponential or sigmoid curve, symmetric about 0.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_curve : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

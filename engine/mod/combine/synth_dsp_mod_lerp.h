#pragma once
// Lerp: linear interpolation between two inputs at a third, extrapolating beyond them.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_lerp : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

#pragma once
// Clamp: the input limited to a window.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_clamp : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

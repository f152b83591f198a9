#pragma once
// Morph: interpolation through four values at two movable break points.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_morph : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

#pragma once
// The tent map x' = mu min(x, 1 - x), stepped by a trigger.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_tent_map : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  float x = 0.5f;
};

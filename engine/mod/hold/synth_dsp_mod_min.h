#pragma once
// The running minimum of the input since the last trigger.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_min : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  float held = 0.0f;
};

#pragma once
// The impulse: on a trigger the output jumps to the input's value and then falls back to 0 at
// the fall time; a rise is always taken at once.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_impulse : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  float output = 0.0f;
};

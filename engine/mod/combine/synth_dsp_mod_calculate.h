#pragma once
// Calculate: a chain of three operations (add, subtract, multiply, min, max) over four inputs,
// limited to -1..1.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_calculate : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

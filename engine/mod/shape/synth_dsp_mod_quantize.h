#pragma once
// Quantize: the input rounded to one of n + 1 evenly spaced levels.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_quantize : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

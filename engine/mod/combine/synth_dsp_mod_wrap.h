#pragma once
// Wrap: the input wrapped into a window.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_wrap : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

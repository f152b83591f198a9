#pragma once
// The 16-entry lookup table indexed by a value source, stepped or interpolated.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_lut16 : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

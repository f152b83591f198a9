#pragma once
// Xform: the input mapped through a window, a curve and a rise and fall glide.

#include "engine/mod/synth_dsp_mod_rules.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_xform : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  synth_dsp_mod_linear_glide glide;
};

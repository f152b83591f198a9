#pragma once
// Smooth: the input followed linearly or exponentially with rise and fall times, and a reset that
// jumps to it.

#include "engine/mod/synth_dsp_mod_rules.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_smooth : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  synth_dsp_mod_linear_glide glide;
  float exponential = 0.0f;
};

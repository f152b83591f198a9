#pragma once
// The logistic map x' = r x (1 - x), stepped by a trigger, r from the period-doubling region into
// chaos.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_logistic_map : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  float x = 0.5f;
};

#pragma once
// Arnold's circle map x' = x + omega + K sin(2 pi x) mod 1, stepped by a trigger.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_circle_map : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  float x = 0.5f;
};

#pragma once
// The 16-step sequencer, advanced by a trigger: each step's value is sampled when the step
// begins.

#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

class synth_dsp_mod_stepsequencer : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  uint64_t index = 0;
  float held = 0.0f;
  bool started = false;
};

#pragma once
// Gate to triggers: a trigger output on each rising and on each falling edge of a gate.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_gate2trig : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  bool previous = false;
  float pulse = 0.0f;
};

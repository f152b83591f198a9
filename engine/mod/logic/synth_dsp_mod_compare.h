#pragma once
// The comparator: a value source against two thresholds with hysteresis, with trigger outputs on
// each change and a gate output combined with its lane by a logical operation.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_compare : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  bool state = false;
};

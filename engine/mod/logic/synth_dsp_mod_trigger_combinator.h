#pragma once
// The trigger combinator: successive logical operations of up to three trigger lanes on a
// trigger output.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_trigger_combinator : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  float pulse = 0.0f;
};

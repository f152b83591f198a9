#pragma once
// The gate combinator: successive logical operations of up to three gate lanes on a gate output.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_gate_combinator : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

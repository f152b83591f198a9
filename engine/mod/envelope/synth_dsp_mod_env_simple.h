#pragma once
// The simple envelope: an ADSR on the voice's gate, restarted from 0 by every new gate. Output
// 0..1.

#include "engine/dsp/dsp_envelope.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_env_simple : public synth_dsp_mod {
public:
  synth_dsp_mod_env_simple();
  void process(synth_dsp_mod_process_param_t& p) override;

  dsp_envelope envelope;
};

#pragma once
// The slow envelope: the DAHDSR with every time eight times longer. Output 0..1.

#include "engine/mod/envelope/synth_dsp_mod_env.h"

class synth_dsp_mod_slow_env : public synth_dsp_mod_env {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

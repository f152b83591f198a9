#pragma once
// White noise (ordinal 4): uniform in -1..1 from the shared random pool; no pitch, no parameters.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_osc_noise final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
};

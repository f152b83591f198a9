#pragma once
// VCA (ordinal 10): the selected bus times a level smoothed per sample over 100 ms.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_vca final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  float level_gain = 0.0f;
};

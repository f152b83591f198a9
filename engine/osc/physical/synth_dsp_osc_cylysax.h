#pragma once
// Cylysax (ordinal 20): a soprano-saxophone-like waveguide reed model, notes 48..101. Bytes 4..7:
// timbre, noise, growl, colour.

#include "engine/osc/physical/synth_dsp_osc_phybuilder.h"

class synth_dsp_osc_cylysax final : public synth_dsp_osc_reed_family {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
};

#pragma once
// Simple EQ (ordinal 9): a dsp_phy_simple_eq behind the send and dry/wet stage, its five
// positions smoothed per block over 50 ms.

#include "engine/fx/dsp_fx_slot.h"
#include "engine/fx/tone/dsp_phy_simple_eq.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_simple_eq final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_phy_simple_eq eq;
  dsp_fx_slot slot; // send gain, wet gain
  float low_pass = 0.0f;
  float high_pass = 0.0f;
  float peak = 0.0f;
  float peak_amount = 0.0f;
  float peak_width = 0.0f;
};

#pragma once
// Bitcrusher (ordinal 20): a dsp_bitcrusher with its depth and reduction smoothed per block over
// 50 ms, behind a send gain that ramps from 0 to 1 after creation and a dry/wet mix.

#include "engine/fx/dsp_fx_slot.h"
#include "engine/fx/tone/dsp_bitcrusher.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_bitcrusher final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_fx_slot slot; // send gain (towards 1), wet gain
  dsp_bitcrusher crusher;
  float depth = 0.0f;
  float reduction = 0.0f;
};

#pragma once
// Dynamics booster (ordinal 14): the compressor core in place on the selected bus with attack and
// release from the signal's crest factor. Negative boost compresses; positive boost compresses
// and makes up the level lost at full scale, so quiet passages come up.

#include "engine/fx/dynamics/dsp_compressor.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_booster final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_compressor compressor; // never uses its lookahead ring
  dsp_compressor_autotime autotime;
  float boost = 0.0f;       // smoothed per block
  float sensitivity = 0.0f; // smoothed per block
};

#pragma once
// XOR modulator (ordinal 23): the positive parts of the two driven buses as 15-bit words, XORed,
// crossfaded with a plain mix of the two by the bits amount.

#include "engine/fx/crossfade/synth_dsp_fx_two_input.h"

class synth_dsp_fx_xormod final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  synth_dsp_fx_two_input stage;
  float amount = 0.0f;
};

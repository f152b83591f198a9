#pragma once
// Ring modulator (ordinal 22): the product of the two driven buses, soft-limited; the analog
// setting models a diode ring instead, with its dead zone around zero.

#include "engine/fx/crossfade/synth_dsp_fx_two_input.h"

class synth_dsp_fx_ringmod final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  // sign(v) 0.04324766 (2 max(|v| - 0.667, 0))^2: a diode pair conducting above 0.667.
  static float diode(float v) {
    const float a = v < 0.0f ? -v : v;
    const float d = a > 0.667f ? 2.0f * (a - 0.667f) : 0.0f;
    const float y = 0.04324766f * d * d;
    return v < 0.0f ? -y : y;
  }

  synth_dsp_fx_two_input stage;
  float amount = 0.0f;
};

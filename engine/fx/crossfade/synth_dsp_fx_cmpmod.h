#pragma once
// CMP modulator (ordinal 24): one of four comparisons of the two driven buses (minimum, larger
// magnitude, signed larger magnitude, gate by the first), morphed by the operator amount.

#include "engine/fx/crossfade/synth_dsp_fx_two_input.h"

class synth_dsp_fx_cmpmod final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  // The comparisons e0..e3 interpolated at p = 2.995 q.
  static float compare(float s1, float s2, float q);

  synth_dsp_fx_two_input stage;
  float amount = 0.0f;
};

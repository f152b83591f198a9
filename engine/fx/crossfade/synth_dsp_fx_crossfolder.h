#pragma once
// Cross-folder (ordinal 21): the two driven buses, summed with a little of their product, read
// through a wave-folding curve whose input gain grows with the fold amount.

#include "engine/fx/crossfade/synth_dsp_fx_two_input.h"

class synth_dsp_fx_crossfolder final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  // The fold curve at z: between entries trunc(z) (towards zero) and the next; z is held within
  // the curve's -2048..2048, whose ends are plateaus.
  static float fold(float z);

  synth_dsp_fx_two_input stage;
  float amount = 0.0f;
};

#pragma once
// Cross-fader with drive (ordinal 16): the equal-power balance of the two buses after each has
// passed its drive stage.

#include "engine/fx/crossfade/synth_dsp_fx_two_input.h"

class synth_dsp_fx_crossfader_drive final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  synth_dsp_fx_two_input stage;
  float other_gain = 0.0f;
  float this_gain = 1.0f;
};

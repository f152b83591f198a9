#pragma once
// Cross-fader (ordinal 15): an equal-power balance of this bus and the other, written into this
// bus, the gains smoothed per sample over 100 ms.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_crossfader final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  float other_gain = 0.0f;
  float this_gain = 1.0f;
};

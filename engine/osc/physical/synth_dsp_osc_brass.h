#pragma once
// Brass (ordinal 16): the waveguide brass model, notes 47..86. Bytes 4..7: timbre, drive, growl, reflection.

#include "engine/osc/physical/synth_dsp_osc_phybuilder.h"

class synth_dsp_osc_brass final : public synth_dsp_osc_brass_family {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
};

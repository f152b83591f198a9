#pragma once
// Flute (ordinal 18): a flute-like waveguide model, notes 48..110. Byte 4 is the growl; no other byte shapes it.

#include "engine/osc/physical/synth_dsp_osc_phybuilder.h"

class synth_dsp_osc_flute final : public synth_dsp_osc_phybuilder {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
};

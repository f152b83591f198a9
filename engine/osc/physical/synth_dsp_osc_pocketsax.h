#pragma once
// Pocket sax (ordinal 19): a waveguide reed model, notes 24..103. Bytes 4..7: timbre, noise, growl, colour.

#include "engine/osc/physical/synth_dsp_osc_phybuilder.h"

class synth_dsp_osc_pocketsax final : public synth_dsp_osc_reed_family {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
};

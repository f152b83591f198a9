#pragma once
// Free reed (ordinal 26): bytes 1..3 the pitch, 4 the timbre, 5 the colour (0..0.5), 6 turns 2x
// processing on when non-zero, 7 the event lane that re-articulates the note (the voice onset
// alone does not). The level is the breath, applied inside the model.

#include "engine/osc/composite/dsp_melodica.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_osc_melodica final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
  bool uses_level_internally() const override { return true; }

  dsp_melodica melodica;
};

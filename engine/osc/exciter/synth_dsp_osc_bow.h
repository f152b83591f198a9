#pragma once
// Bow oscillator (ordinal 1): bowing noise, a randomly flipping +-0.5 sign (reset by the onset)
// mixed with noise by the pressure, low-passed by the timbre. The voice applies the level.
// Bytes: 1 timbre, 2 pressure.

#include "engine/osc/exciter/dsp_exciter.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_osc_bow final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_exciter_elements_bow bow;
};

#pragma once
// Strike oscillator (ordinal 3): percussive excitations by mallet type: recorded one-shots (up
// to 0.33), a pre-impulse and a delayed impulse (to 0.66), bouncing particles (above), each scaled
// by the voice level and, for the synthetic two, low-passed by the timbre.
// Bytes: 1 timbre, 2 mallet, 3 trigger source.

#include "engine/osc/exciter/dsp_exciter.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_osc_strike final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
  bool uses_level_internally() const override { return true; }

  dsp_exciter_elements_strike strike;
};

#pragma once
// Wind oscillator (ordinal 2): the breath recording replayed at a rate set by the timbre from an
// offset set by the color, jumping back to a point set by the flow at random (1 % a sample), scaled
// by the smoothed level and smeared by a diffuser whose ring lies in the instance.
// Bytes: 1 timbre, 2 color, 3 flow.

#include "engine/osc/exciter/dsp_exciter.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_osc_wind final : public synth_dsp_osc {
public:
  synth_dsp_osc_wind() { blow.reset(ring); }
  void process(synth_dsp_osc_process_param_t& param) override;
  bool uses_level_internally() const override { return true; }

  float ring[dsp_exciter_elements_private::diffuser::ring_size];
  dsp_exciter_elements_blow blow;
};

#pragma once
// Noise gate (ordinal 12): a dsp_noise_gate on the selected bus, keyed by it or (sidechain) by the
// other bus, with a dry/wet mix. Its lookahead ring is the first 7680 bytes of the slot's data
// area.

#include "engine/fx/dynamics/dsp_noise_gate.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_noise_gate final : public synth_dsp_fx {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_noise_gate gate;
  float wet_gain = 0.0f;
  float threshold = 0.0f;   // smoothed per block
  float hysteresis = 0.0f;  // smoothed per block
  float attenuation = 0.0f; // smoothed per block
};

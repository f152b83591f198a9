#pragma once
// Compressor (ordinal 13): a dsp_compressor on the selected bus, listening to it or (sidechain)
// to the other bus, with automatic makeup, an output soft clip and a dry/wet mix. Its lookahead
// ring is the first 7680 bytes of the slot's data area.

#include "engine/fx/dynamics/dsp_compressor.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_compressor final : public synth_dsp_fx {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_compressor compressor;
  float wet_gain = 0.0f;
  float makeup = 0.0f;    // smoothed per block
  float threshold = 0.0f; // smoothed per block
  float ratio = 0.0f;     // smoothed per block
};

#pragma once
// Comb filter (ordinal 5): a dsp_comb_filter tuned to the effect pitch, feedback from negative
// through none to positive, behind the send and dry/wet stage. Its line is the first 16 KB of the
// slot's data area.

#include "engine/fx/delay/dsp_comb_filter.h"
#include "engine/fx/dsp_fx_slot.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_comb_filter final : public synth_dsp_fx {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_fx_process_param_t& param) override;

  int16_t* line = nullptr;
  dsp_comb_filter comb;
  dsp_fx_slot slot; // send gain, wet gain
  float feedback_position = 0.0f; // smoothed per block
  float pitch = 0.0f;             // smoothed per block
};

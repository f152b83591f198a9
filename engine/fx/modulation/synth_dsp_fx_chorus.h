#pragma once
// Chorus (ordinal 25): a dsp_chorus behind the send and dry/wet stage; its line is the first
// 5088 bytes of the slot's data area.

#include "engine/fx/dsp_fx_slot.h"
#include "engine/fx/modulation/dsp_chorus.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_chorus final : public synth_dsp_fx {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_chorus chorus;
  dsp_fx_slot slot; // send gain, wet gain
};

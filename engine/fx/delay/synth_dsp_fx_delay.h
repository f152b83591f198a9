#pragma once
// Delay (ordinal 30): a dsp_delay behind the send and dry/wet stage. Its line is the first
// 192000 bytes of the slot's data area.

#include "engine/fx/delay/dsp_delay.h"
#include "engine/fx/dsp_fx_slot.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_delay final : public synth_dsp_fx {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_delay delay;
  dsp_fx_slot slot; // send gain, wet gain
};

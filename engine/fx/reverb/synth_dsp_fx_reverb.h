#pragma once
// Reverb effect (ordinal 34): one dsp_reverb_elements on the selected bus, behind the send and
// dry/wet stage. Its ring lies at the start of the slot's data area.
// Bytes: 1 bus (0 main, other aux), 2 send, 3 dry/wet, 4 time, 5 diffusion, 6 damping.

#include "engine/fx/dsp_fx_slot.h"
#include "engine/dsp/dsp_reverb.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_reverb final : public synth_dsp_fx {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_reverb_elements reverb;
  dsp_fx_slot slot; // send gain, wet gain
};

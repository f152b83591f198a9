#pragma once
// Pitch-shifter (ordinal 27): a dsp_pitch_shifter behind the send and dry/wet stage; its line is
// the first 256 KB of the slot's data area.

#include "engine/fx/dsp_fx_slot.h"
#include "engine/fx/pitch/dsp_pitch_shifter.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_pitch_shifter final : public synth_dsp_fx {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_pitch_shifter shifter;
  dsp_fx_slot slot; // send gain, wet gain
};

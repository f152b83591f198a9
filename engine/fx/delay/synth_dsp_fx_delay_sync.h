#pragma once
// Delay (sync) (ordinal 31): the delay with its time set to the period of a tempo division of the
// clock, behind the send and dry/wet stage. Its line is the first 192000 bytes of the slot's data
// area.

#include "engine/fx/delay/dsp_delay.h"
#include "engine/fx/delay/dsp_delay_tempo.h"
#include "engine/fx/dsp_fx_slot.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_delay_sync final : public synth_dsp_fx {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_delay delay;
  dsp_fx_slot slot; // send gain, wet gain
  dsp_delay_tempo tempo;
  float time = 0.5f; // seconds, what the delay runs at
};

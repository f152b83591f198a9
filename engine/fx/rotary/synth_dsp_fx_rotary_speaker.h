#pragma once
// Rotary speaker (ordinal 28): the selected bus through both lines of a dsp_rotary_speaker; the
// first output replaces the bus. Its lines are the first 1920 bytes of the slot's data area.

#include "engine/dsp/dsp_sine_lfo.h"
#include "engine/fx/rotary/dsp_rotary_speaker.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_rotary_speaker final : public synth_dsp_fx {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_rotary_speaker speaker;
  dsp_sine_lfo rotor;
};

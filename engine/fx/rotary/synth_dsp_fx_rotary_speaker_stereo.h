#pragma once
// Rotary speaker (stereo) (ordinal 17): the main and aux buses (or one of them into both lines)
// through a dsp_rotary_speaker, its two outputs onto the main and aux buses.

#include "engine/dsp/dsp_sine_lfo.h"
#include "engine/fx/rotary/dsp_rotary_speaker.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_rotary_speaker_stereo final : public synth_dsp_fx {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_rotary_speaker speaker;
  dsp_sine_lfo rotor;
};

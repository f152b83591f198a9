#pragma once
// Tremolo (ordinal 11): the bus times 1 - |sin| x amount, the sine at 0.1 .. 7 Hz, so the level
// dips twice per cycle.

#include "engine/dsp/dsp_sine_lfo.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_tremolo final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_sine_lfo lfo;
};

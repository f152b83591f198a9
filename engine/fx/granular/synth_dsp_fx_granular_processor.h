#pragma once
// Granular processor effect (ordinal 35): the granular processor on the selected bus, behind the
// send and dry/wet stage; its rings lie at the start of the slot's data area.
// Bytes: 1 bus, 2 send, 3 dry/wet, 4 position, 5 size, 6 density, 7 random, 8 shape,
// 9 diffusion, 10 reverse, 11 pitch (0.1875 x byte - 12 semitones, +12 at 127), 12 feedback.

#include "engine/dsp/dsp_granular.h"
#include "engine/fx/dsp_fx_slot.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_granular_processor final : public synth_dsp_fx {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_granular_processor_private::GranularProcessor processor;
  dsp_fx_slot slot; // send gain, wet gain
  float diffusion = 0.0f; // smoothed
  float shape = 0.0f;     // smoothed
};

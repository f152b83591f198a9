#pragma once
// Saw FM (ordinal 54): bytes 1..3 the pitch, 4 the modulation ratio above 3 (carrier at 4 to 5
// times the pitch without feedback), 5 the modulator's feedback onto that ratio, 6 the crossfade
// from a plain saw to the modulated carrier. The controls glide per sample inside the engine.

#include "engine/osc/composite/dsp_meow.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_osc_meow final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_meow meow;
};

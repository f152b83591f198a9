#pragma once
// The full LFO: shape, variation, reset trigger, reset phase, fade-in or fade-out and a cycle
// trigger output. Output -1..1.

#include "engine/dsp/dsp_envelope.h"
#include "engine/dsp/dsp_lfo.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_lfo : public synth_dsp_mod {
public:
  synth_dsp_mod_lfo();
  void process(synth_dsp_mod_process_param_t& p) override;

  dsp_lfo lfo;
  // One segment from its level to the end level, restarted by the trigger; idle, it holds the
  // end level, so a fade-in LFO plays at full depth and a fade-out LFO is silent until triggered.
  dsp_envelope fade;
};

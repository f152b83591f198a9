#pragma once
// The plain LFO: a rate only. Output -1..1.

#include "engine/dsp/dsp_lfo.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_lfo_simple : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  dsp_lfo lfo;
};

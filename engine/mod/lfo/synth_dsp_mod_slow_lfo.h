#pragma once
// The slow LFO: one cycle per second down to one per day, with the full LFO's shape controls.
// Output -1..1.

#include "engine/dsp/dsp_lfo.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_slow_lfo : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  dsp_lfo lfo;
};

#pragma once
// The time ramp: a linear ramp from 0 to 1 after each trigger (and after construction), with a
// trigger output when it arrives.

#include "engine/dsp/dsp_envelope.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_time : public synth_dsp_mod {
public:
  synth_dsp_mod_time();
  void process(synth_dsp_mod_process_param_t& p) override;

  dsp_envelope envelope;
  bool done = false;
};

#pragma once
// The drum trigger: onsets of one of the five audio blocks of the voice, with a trigger output;
// the value shows the detection from its peak on.

#include "engine/dsp/dsp_envelope_follower.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_drum_trigger : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  dsp_envelope_follower follower;
  float previous = 0.0f;
};

#pragma once
// The Euclidean rhythm generator: k beats spread evenly over n steps, rotated, one step per
// trigger.

#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

class synth_dsp_mod_euclidean_sequencer : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  int32_t position = 0;
  bool last_beat = false;
};

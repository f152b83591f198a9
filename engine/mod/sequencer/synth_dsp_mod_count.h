#pragma once
// The counter: counts triggers up to n steps, with a reset and an optional wrap; the output is
// the count over n - 1, and a trigger output fires when the count reaches n.

#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

class synth_dsp_mod_count : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  uint8_t count = 0;
};

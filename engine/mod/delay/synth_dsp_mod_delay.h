#pragma once
// The value delay: a value source delayed by up to one second, read between blocks by linear
// interpolation.

#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

class synth_dsp_mod_delay : public synth_dsp_mod {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_mod_process_param_t& p) override;

  float* ring = nullptr; // 1000 values in the slot's buffer
  uint32_t write = 0;
};

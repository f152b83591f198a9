#pragma once
// The gate delay: delays one of the gate lanes gate1..gate4 in place by up to one second; lower
// slots see the gate, higher ones the delayed gate.

#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

class synth_dsp_mod_gate_delay : public synth_dsp_mod {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_mod_process_param_t& p) override;

  uint8_t* ring = nullptr; // 1000 entries in the slot's buffer
  uint32_t write = 0;
};

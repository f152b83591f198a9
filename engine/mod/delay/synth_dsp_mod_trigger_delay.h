#pragma once
// The trigger delay: delays one of the trigger lanes trig1..trig4, arp_step, sync_reset in place
// by up to one second.

#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

class synth_dsp_mod_trigger_delay : public synth_dsp_mod {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_mod_process_param_t& p) override;

  uint8_t* ring = nullptr; // 1000 entries in the slot's buffer
  uint32_t write = 0;
  float pulse = 0.0f;
};

#pragma once
// The spring-damper: a mass on a spring with damping that follows a value source.

#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

class synth_dsp_mod_spring_damper : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  float position = 0.0f;
  float previous_position = 0.0f;
  float previous_input = 0.0f;
  uint8_t source = 0; // the input byte of the previous block
};

#pragma once
// Modulators that react to triggers and values over time: value delay, sample-and-hold,
// running minimum and maximum, and a comparator with hysteresis.

#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

class synth_dsp_mod_delay : public synth_dsp_mod {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_mod_process_param_t& p) override;

  float* ring = nullptr; // 1000 values in the slot's buffer
  uint32_t write = 0;
};

class synth_dsp_mod_latch : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  float held = 0.0f;
};

class synth_dsp_mod_min : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  float held = 0.0f;
};

class synth_dsp_mod_max : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  float held = 0.0f;
};

class synth_dsp_mod_compare : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  bool state = false;
};

#pragma once
// Modulators that react to triggers and values over time: impulse, counter, ramp timer, value
// delay, sample-and-hold, running minimum and maximum, and a comparator with hysteresis.

#include "engine/dsp/dsp_envelope.h"
#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

class synth_dsp_mod_impulse : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  float output = 0.0f;
};

class synth_dsp_mod_count : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  uint8_t count = 0;
};

// A linear ramp from 0 to 1 after each trigger (and after construction), with a trigger output
// when it arrives.
class synth_dsp_mod_time : public synth_dsp_mod {
public:
  synth_dsp_mod_time();
  void process(synth_dsp_mod_process_param_t& p) override;

  dsp_envelope envelope;
  bool done = false;
};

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

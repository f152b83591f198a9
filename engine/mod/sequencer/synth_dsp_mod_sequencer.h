#pragma once
// Pattern modulators: the 16-step sequencer advanced by a trigger, the Euclidean rhythm
// generator, the hexadecimal rhythm generator (a 32-bit pattern typed as eight hex digits) and
// the 16-entry lookup table indexed by a value source.

#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

// Step sequencer (ordinal `stepsequencer`): each step's value is sampled when the step begins.
class synth_dsp_mod_sequencer : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  uint64_t index = 0;
  float held = 0.0f;
  bool started = false;
};

class synth_dsp_mod_euclidean_sequencer : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  int32_t position = 0;
  bool last_beat = false;
};

class synth_dsp_mod_hexadecimal_sequencer : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  // The pattern of eight digits (digit 0 lowest) and its length in bits; a pattern that a float
  // rounds up to 2^32 counts 33 bits, the 33rd being 0.
  static uint32_t pattern(const synth_dsp_mod_process_param_t& p);
  static uint32_t length(uint32_t h);

  int32_t position = 0;
};

class synth_dsp_mod_lut16 : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

#pragma once
// The hexadecimal rhythm generator: a 32-bit pattern typed as eight hex digits, one bit per
// trigger.

#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

class synth_dsp_mod_hexadecimal_sequencer : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  // The pattern of eight digits (digit 0 lowest) and its length in bits; a pattern that a float
  // rounds up to 2^32 counts 33 bits, the 33rd being 0.
  static uint32_t pattern(const synth_dsp_mod_process_param_t& p);
  static uint32_t length(uint32_t h);

  int32_t position = 0;
};

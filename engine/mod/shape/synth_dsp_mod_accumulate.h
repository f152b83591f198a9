#pragma once
// Accumulate: the variations of the input summed up, with an overflow behaviour at 1 and a
// trigger output on overflow.

#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

class synth_dsp_mod_accumulate : public synth_dsp_mod {
public:
  static constexpr uint8_t overflow_saturate = 0;
  static constexpr uint8_t overflow_reset = 1;
  static constexpr uint8_t overflow_wrap = 2;
  static constexpr uint8_t overflow_fold = 3;

  void process(synth_dsp_mod_process_param_t& p) override;

  float lowpassed = 0.0f; // the input's slow part; what departs from it accumulates
  float accumulator = 0.0f;
  bool descending = false; // folding back down after an overflow
};

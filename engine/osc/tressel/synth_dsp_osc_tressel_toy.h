#pragma once
// Tressel TOY* (ordinal 11): a sawtooth decimated by a sample-and-hold clock (byte 4, low to high
// fidelity) and bit-crushed (byte 5), run at four times the engine rate and low-passed down.

#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_toy {
  uint32_t phase = 0;
  uint16_t hold_counter = 0;
  uint16_t hold_period = 0; // 1..512 sub-steps
  uint8_t held = 0;
  uint8_t crush = 0; // 0..127

  void process(float* out, size_t count, float increment);
};

class synth_dsp_osc_tressel_toy final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_toy core;
  dsp_tressel_smoother clock;
  dsp_tressel_smoother crush;
};

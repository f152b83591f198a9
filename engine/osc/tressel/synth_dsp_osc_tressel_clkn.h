#pragma once
// Tressel CLKN (ordinal 7): a looped sequence of random sample-and-hold values clocked three
// octaves above the note. Byte 4 sets the loop length, byte 5 the number of levels (2 to 32);
// byte 6 triggers a new random loop, taking effect at the next loop start.

#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_clkn {
  uint32_t clock_phase = 0;
  uint32_t stored_seed = 33;
  uint32_t cycle_phase = 0;
  uint32_t cycle_increment = 0;
  uint32_t running_seed = 0;
  int32_t held = 0;
  int32_t cycle = 0;        // 16383..28507
  int32_t quantization = 0; // 0..32767

  // The clock increment: inc doubled up to three times, each doubling only while the value is
  // below half the phase range (in unsigned arithmetic, so the last doubling may reach past it).
  static uint32_t clock_increment(uint32_t inc);
  void process(float* out, size_t count, float increment);
};

class synth_dsp_osc_tressel_clkn final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_clkn core;
  dsp_tressel_smoother cycle;
  dsp_tressel_smoother quantization;
};

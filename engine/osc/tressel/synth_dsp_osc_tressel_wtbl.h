#pragma once
// Tressel WTBL (ordinal 56): sweeps through one of 20 banks of eight-bit waves. Byte 4 is the
// position in the bank, byte 5 the bank, taken without smoothing and with a hysteresis of a
// quarter byte step so that a wobbling modulation does not flip between banks.

#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_wtbl {
  uint32_t phase = 0;
  uint32_t sweep = 0; // 0..65534
  uint32_t bank = 0;

  void process(float* out, size_t count, float increment);
};

class synth_dsp_osc_tressel_wtbl final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  // Bank byte value v (0..127): a new bank only when v moves more than 64 / 256 of a step.
  void select_bank(float v);

  dsp_braids_wtbl core;
  int32_t accepted = 0; // last accepted bank value, 0..32767
  dsp_tressel_smoother sweep;
};

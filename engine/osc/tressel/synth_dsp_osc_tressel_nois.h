#pragma once
// Tressel NOIS (ordinal 5): white noise through a resonant 16-bit state-variable filter at the
// note. Byte 4 sets the resonance, byte 5 the mode from low-pass through band-pass to high-pass.

#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_nois {
  int32_t bp = 0;
  int32_t lp = 0;
  int32_t resonance = 0;
  int32_t mode = 0;

  void process(float* out, size_t count, float pitch);
};

class synth_dsp_osc_tressel_nois final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_nois core;
  dsp_tressel_smoother resonance;
  dsp_tressel_smoother mode;
};

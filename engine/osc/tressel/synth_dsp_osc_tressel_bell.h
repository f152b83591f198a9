#pragma once
// Tressel BELL (ordinal 29): eleven inharmonic sine partials rung by a strike (byte 6), each
// decaying at its own rate. Byte 4 sets the damping, byte 5 the inharmonicity that detunes the
// pairs of close partials apart. The level at the strike sets the partial amplitudes.

#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_bell {
  static constexpr int partial_count = 11;

  uint32_t phase[partial_count] = {};
  int32_t amplitude[partial_count] = {};
  uint32_t increment[partial_count] = {};
  int32_t spread = 0;
  int32_t damping = 0;
  uint8_t refresh_index = 0;
  uint8_t refresh_end = 0;
  uint8_t strike_flag = 0;

  // Restarts every partial a quarter turn in, at `level` times its strike amplitude.
  void strike(float level);
  void process(float* out, size_t count, float pitch);
};

class synth_dsp_osc_tressel_bell final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
  bool uses_level_internally() const override { return true; }

  dsp_braids_bell core;
  dsp_tressel_smoother damping;
  dsp_tressel_smoother inharmonicity;
};

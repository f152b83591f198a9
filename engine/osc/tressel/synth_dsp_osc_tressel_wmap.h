#pragma once
// Tressel WMAP (ordinal 57): moves over a 16 x 16 grid of eight-bit waves, byte 4 along x and
// byte 5 along y, blending the four waves around the point at half of full scale.

#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_wmap {
  uint32_t phase = 0;
  uint16_t x_fraction = 0;
  uint16_t y_fraction = 0;
  uint16_t x_cell = 0;
  uint16_t y_cell = 0;

  // The cell (0..14) and fraction of words x and y (0..32767).
  void locate(int32_t x, int32_t y);
  void process(float* out, size_t count, float increment);
};

class synth_dsp_osc_tressel_wmap final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_wmap core;
  dsp_tressel_smoother x;
  dsp_tressel_smoother y;
};

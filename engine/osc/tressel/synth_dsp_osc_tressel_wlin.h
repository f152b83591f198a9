#pragma once
// Tressel WLIN (ordinal 58): moves along a line of 64 eight-bit waves (byte 4). Byte 5 chooses the
// interpolation: from stepped waves faded in time, through smooth reads faded in time and between
// neighbouring waves, to coarser and coarser reads.

#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_wlin {
  uint32_t phase = 0;
  int32_t smoothed = 0; // settles at twice the position word
  int32_t previous = 0; // last block's position; previous >> 9 is its list index
  int32_t interpolation = 0;

  void process(float* out, size_t count, float increment, float position);
};

class synth_dsp_osc_tressel_wlin final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_wlin core;
  dsp_tressel_smoother position;
  dsp_tressel_smoother interpolation;
};

#pragma once
// Tressel CSAW (ordinal 40): a saw whose first part, up to a width set by byte 4, is held at a notch
// level; byte 5 sets the notch depth and the offset of the whole wave.

#include "engine/osc/tressel/dsp_braids_analog.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

class synth_dsp_osc_tressel_csaw final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_csaw core;
  int32_t carry = 0;
  float previous_increment = 0.001f;
  dsp_tressel_smoother notch_width;
  dsp_tressel_smoother depth;
};

#pragma once
// Tressel FLUT (ordinal 24): a flute, a jet line driving a bore line through the jet's
// nonlinearity. Byte 4 sets the air pressure (less noise), byte 5 the body (the jet's share of the
// delay); the level is the breath only.

#include "engine/dsp/dsp_level_gate.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_flut {
  int8_t bore[4096] = {};
  int8_t jet[1024] = {};
  int32_t lowpass = 0;
  int32_t dc = 0;       // DC blocker state
  int32_t previous = 0; // the low-pass's previous output, for the DC blocker
  uint16_t write = 0;
  dsp_level_gate gate; // silences the limit cycle left without breath

  void process(float* out, size_t count, float pitch, float pressure, float geometry, float level);
};

class synth_dsp_osc_tressel_flut final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
  bool uses_level_internally() const override { return true; }

  dsp_braids_flut core;
  dsp_tressel_smoother pressure;
  dsp_tressel_smoother geometry;
};

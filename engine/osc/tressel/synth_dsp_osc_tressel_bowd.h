#pragma once
// Tressel BOWD (ordinal 22): a bowed string, two eight-bit delay lines either side of the bow with
// a friction curve between them and a body resonator after. Byte 4 sets the friction, byte 5 the
// bow position; the level is the bow speed and the output gain.

#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_bowd {
  int8_t bridge_line[1024] = {};
  int8_t neck_line[4096] = {};
  uint16_t write = 0;
  int32_t bow = 0; // bow filter state
  int32_t y1 = 0;
  int32_t y2 = 0;

  void process(float* out, size_t count, float pitch, float friction, float position, float level);
};

class synth_dsp_osc_tressel_bowd final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
  bool uses_level_internally() const override { return true; }

  dsp_braids_bowd core;
  dsp_tressel_smoother friction;
  dsp_tressel_smoother position;
};

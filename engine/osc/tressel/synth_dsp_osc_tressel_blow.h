#pragma once
// Tressel BLOW (ordinal 23): a single-reed wind instrument, a bore line closed by a reed table and
// an output filter. Byte 4 sets the air pressure (less noise), byte 5 the body; the level is the
// breath and the output gain.

#include "engine/dsp/dsp_level_gate.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_blow {
  int16_t bore[2048] = {};
  uint16_t write = 0;
  dsp_level_gate gate; // silences the limit cycle left without breath
  int16_t filter = 0;
  int32_t previous = 0; // previous bore sample

  void process(float* out, size_t count, float pitch, float pressure, float geometry, float level);
};

class synth_dsp_osc_tressel_blow final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
  bool uses_level_internally() const override { return true; }

  dsp_braids_blow core;
  dsp_tressel_smoother pressure;
  dsp_tressel_smoother geometry;
};

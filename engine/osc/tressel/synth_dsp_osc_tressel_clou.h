#pragma once
// Tressel CLOU (ordinal 8): a cloud of four sine grains at the note. Byte 4 sets the grain length
// (1024 samples at 0 to about 65 at 127), byte 5 how far each grain may be detuned upward.

#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_clou {
  struct grain {
    uint32_t phase = 0;
    uint32_t increment = 0;
    uint32_t envelope_phase = 0;
    uint32_t envelope_increment = 0;
  };

  grain grains[4];
  int32_t density = 0;
  int32_t randomization = 0;

  void process(float* out, size_t count, float increment);
};

class synth_dsp_osc_tressel_clou final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_clou core;
  dsp_tressel_smoother density;
  dsp_tressel_smoother randomization;
};

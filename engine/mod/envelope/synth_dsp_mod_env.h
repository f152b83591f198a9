#pragma once
// The DAHDSR envelope: its own gate and retrigger sources, shape, restart mode and a trigger
// output at the start of the sustain stage. Output 0..1.

#include "engine/dsp/dsp_envelope.h"
#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

class synth_dsp_mod_env : public synth_dsp_mod {
public:
  synth_dsp_mod_env();
  void process(synth_dsp_mod_process_param_t& p) override;

  dsp_envelope envelope;
  uint32_t last_segment = 255; // segment index of the previous block

protected:
  // One block with per-segment speed factors (null: none).
  void run(synth_dsp_mod_process_param_t& p, const float* rate_multipliers);
};

#pragma once
// The drawbar organ (ordinal 25): a registration table position and nine custom drawbars, mixed,
// drive the tonewheel engine. Byte 4 is the output drive, 5 the key click, 6 the percussion
// (bipolar: below the centre on the third harmonic, above it on the second), 7 the registration
// position, 8 the registration/custom mix, 9..17 the custom drawbars. It applies the level itself.

#include "engine/osc/organ/dsp_tonewheel_organ.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_osc_tonewheel_organ final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
  bool uses_level_internally() const override { return true; }

  dsp_tonewheel_organ organ;
  float drawbar[dsp_tonewheel_drawbar_count] = {};
  float gain = 0.0f;
  float click = 0.0f;
  float percussion = 0.0f;
  float preset = 0.0f;
  float mix = 0.0f;
};

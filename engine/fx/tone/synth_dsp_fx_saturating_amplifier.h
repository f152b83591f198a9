#pragma once
// Amplifier (ordinal 18): input gain from 0 to 24 into a soft clip, then a makeup gain that keeps
// the level, at 1x, 2x or 4x the engine rate, mixed with the dry bus. The send gain ramps from 0
// to 1 after creation.

#include "engine/dsp/dsp_sample_rate_converter.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_saturating_amplifier final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_oversampler oversampler;
  float input_gain = 0.0f;
  float output_gain = 0.0f;
  float send_gain = 0.0f;
  float wet_gain = 0.0f;
};

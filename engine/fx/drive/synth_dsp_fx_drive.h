#pragma once
// Overdrive (ordinal 19): a rational saturation whose slope at 0 rises with the drive while a
// makeup gain of about 10^(-drive/2) holds the level, at 1x, 2x or 4x the engine rate, mixed
// with the dry bus.

#include "engine/dsp/dsp_sample_rate_converter.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_drive final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  // M x (|x| + k) / (x^2 + 1 + |x| (k - 1)) x x with the makeup M = 0.999 M + t stepped first.
  static float shape(float x, float k, float t, float& makeup) {
    makeup = step_makeup(makeup, t);
    return curve(x, k, makeup);
  }
  static float step_makeup(float makeup, float t) { return makeup * 0.999f + t; }
  static float curve(float x, float k, float makeup) {
    const float a = x < 0.0f ? -x : x;
    return makeup * x * (a + k) / (x * x + 1.0f + a * (k - 1.0f));
  }

  dsp_oversampler oversampler;
  float drive = 0.0f; // smoothed per block
  float makeup = 0.0f;
  float wet_gain = 0.0f;
};

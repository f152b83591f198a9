#pragma once
// FM operator (ordinal 29): an oscillator in the effect chain. The selected bus frequency-modulates
// a through-zero virtual-analog oscillator at the effect pitch, at 1x, 2x or 4x the engine rate,
// and the oscillator replaces the bus, scaled by the effect's `expression` level (or, when nothing
// is mapped there, the general expression g, which is 0 when nothing is mapped to it either).

#include "engine/dsp/dsp_sample_rate_converter.h"
#include "engine/fx/fm/dsp_fm_operator.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_fm_operator final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  // Index scale S of the decoded `scale` value v: 1 + 0.7734375 v below 127, 100 from 127 on.
  static float scale(float v);

  // The block's level L: the first mapping slot for this module's `expression` extra target
  // (code 0) when its value is finite and above -9999, else the general expression g.
  static float level(const synth_dsp_fx_process_param_t& param);

  dsp_oversampler oversampler; // the 2x and 4x converter pairs
  dsp_fm_operator op;
  float level_gain = 0.0f; // smoothed per sample over 25 ms
};

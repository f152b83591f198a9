#pragma once
// Filter bank (ordinal 6): four band-pass state-variable filters run together over the selected
// bus, each at the effect pitch plus its own semitone and fine offsets (frequencies smoothed per
// block over 5 ms), with its own resonance (Q 10 at byte 0, 100 at 32, 100,000 at 127) and level
// (smoothed per block over 50 ms); the soft-clipped sum is mixed back by the dry/wet gain.

#include "engine/dsp/dsp_modal_bank.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_filter_bank final : public synth_dsp_fx {
public:
  static constexpr size_t filter_count = 4;

  void process(synth_dsp_fx_process_param_t& param) override;

  // Quality factor of a decoded resonance value v: 10 x the four-decade curve at 2 v below 127,
  // at its end (256) from 127 on.
  static float quality(float v);

  dsp_resonator_modal_batch_svf filters;
  float frequency[filter_count] = {}; // cycles per sample, smoothed per block
  float gain[filter_count] = {};      // smoothed per block
  float wet_gain = 0.0f;
};

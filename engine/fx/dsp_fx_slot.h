#pragma once
// The send and dry/wet stage around an effect: the selected bus is scaled by a smoothed send gain
// into a work buffer, the effect processes the work buffer in place, and the result is mixed back
// into the bus by a smoothed wet gain. Both gains follow their targets per sample with a 100 ms
// one-pole (0.001^(1 / (0.1 x 48000))) and start at 0, so a new effect fades in.

#include "engine/voice/synth_dsp_gain.h"

#include <cstddef>

class dsp_fx_slot {
public:
  static constexpr float coefficient = 0.99856144f;

  // `in` and `out` are normally the same bus; `work` is a scratch block of n floats.
  template <class F>
  void process(const float* in, float* work, float* out, size_t n, float send, float wet, F&& effect) {
    synth_dsp_gain_set(work, in, n, send_gain, send, coefficient);
    effect(work);
    synth_dsp_gain_mix(out, in, work, n, wet_gain, wet, coefficient);
  }

  float send_gain = 0.0f;
  float wet_gain = 0.0f;
};

#pragma once
// The send and dry/wet stage around an effect: the selected bus is scaled by a smoothed send gain
// into a work buffer, the effect processes the work buffer in place, and the result is mixed back
// into the bus by a smoothed wet gain. Both gains follow their targets per sample with a 100 ms
// one-pole and start at 0, so a new effect fades in.

#include "engine/dsp/dsp_math.h"
#include "engine/voice/synth_dsp_gain.h"

#include <cstddef>

class dsp_fx_slot {
public:
  // `in` and `out` are normally the same bus; `work` is a scratch block of n floats.
  template <class F>
  void process(const float* in, float* work, float* out, size_t n, float send, float wet, F&& effect) {
    synth_dsp_gain_set(work, in, n, send_gain, send, dsp_one_pole_100ms_per_sample);
    effect(work);
    synth_dsp_gain_mix(out, in, work, n, wet_gain, wet, dsp_one_pole_100ms_per_sample);
  }

  float send_gain = 0.0f;
  float wet_gain = 0.0f;
};

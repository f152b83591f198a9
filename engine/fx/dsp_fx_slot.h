#pragma once
// The send and dry/wet stage around an effect: the selected bus is scaled by a smoothed send gain
// into a work buffer, the effect processes the work buffer in place, and the result is mixed back
// into the bus by a smoothed wet gain. Both gains follow their targets per sample with a 100 ms
// one-pole (0.001^(1 / (0.1 x 48000))) and start at 0, so a new effect fades in.

#include <cstddef>

class dsp_fx_slot {
public:
  static constexpr float coefficient = 0.99856144f;

  // `in` and `out` are normally the same bus; `work` is a scratch block of n floats.
  template <class F>
  void process(const float* in, float* work, float* out, size_t n, float send, float wet, F&& effect) {
    for (size_t i = 0; i < n; ++i) {
      send_gain = send + (send_gain - send) * coefficient;
      work[i] = in[i] * send_gain;
    }
    effect(work);
    for (size_t i = 0; i < n; ++i) {
      wet_gain = wet + (wet_gain - wet) * coefficient;
      out[i] = in[i] + (work[i] - in[i]) * wet_gain;
    }
  }

  float send_gain = 0.0f;
  float wet_gain = 0.0f;
};

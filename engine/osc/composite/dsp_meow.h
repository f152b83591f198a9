#pragma once
// Two-operator saw FM: a band-limited saw modulates the frequency of a second one, and the output
// crossfades from a plain saw at the modulator's pitch to the modulated carrier.

#include <cstddef>

class dsp_meow {
public:
  // `increment` in cycles per sample; `modulation`, `feedback`, `crossfade` 0..1.
  void process(float* out, size_t count, float increment, float modulation, float feedback, float crossfade);

  // One saw with a polyBLEP step: returns this sample's value in 0..1 (slightly beyond at the
  // step). An increment of a cycle or more per sample still wraps the phase into [0, 1).
  struct saw {
    float next(float increment);
    float phase = 0.0f;
    float next_sample = 0.0f;
  };

private:
  saw carrier_;
  saw modulator_;
  saw plain_;
  float increment_ = 0.0f;
  float ratio_ = 0.0f;
  float feedback_ = 0.0f;
  float crossfade_ = 0.0f;
};

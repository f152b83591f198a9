#pragma once
// Cutoff and resonance of a filter call spread over its samples: sample i of n (from 1) runs at
// value + (previous - value) x i / n. The ramp leaves the new value and ends on the previous
// call's; the next call leaves its own new value in turn.

#include <cstddef>

class dsp_filter_ramp {
public:
  // set(cutoff, resonance) before sample(i) for i = 0 .. n - 1. Once the values have come to
  // rest (the same as the previous call's) every sample adds +0 to them, so `set` runs once.
  template <class Set, class Sample>
  void run(size_t n, float cutoff, float resonance, Set&& set, Sample&& sample) {
    const float dc = previous_cutoff - cutoff;
    const float dq = previous_resonance - resonance;
    const float step = 1.0f / static_cast<float>(n);
    if (dc == 0.0f && dq == 0.0f) {
      set(cutoff + dc * step, resonance + dq * step);
      for (size_t i = 0; i < n; ++i)
        sample(i);
    } else {
      for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i + 1) * step;
        set(cutoff + dc * t, resonance + dq * t);
        sample(i);
      }
    }
    previous_cutoff = cutoff;
    previous_resonance = resonance;
  }

  float previous_cutoff = 0.0f;
  float previous_resonance = 0.0f;
};

#pragma once
// Cutoff and resonance of a filter call spread over its samples: sample i of n (from 1) runs at
// value + (previous - value) x i / n. The ramp leaves the new value and ends on the previous
// call's; the next call leaves its own new value in turn.

#include <cstddef>

class dsp_filter_ramp {
public:
  // The most samples one `run` call hands over at once.
  static constexpr size_t chunk = 64;

  // Once the values have come to rest (the same as the previous call's) every sample adds +0 to
  // them: at_rest(cutoff, resonance) runs the whole call at those values. Otherwise
  // moving(c, q, count, start) runs each chunk of at most `chunk` samples from `start`, c and q
  // holding the values of each of its samples.
  template <class AtRest, class Moving>
  void run(size_t n, float cutoff, float resonance, AtRest&& at_rest, Moving&& moving) {
    const float dc = previous_cutoff - cutoff;
    const float dq = previous_resonance - resonance;
    const float step = 1.0f / static_cast<float>(n);
    if (dc == 0.0f && dq == 0.0f) {
      at_rest(cutoff + dc * step, resonance + dq * step);
    } else {
      float c[chunk];
      float q[chunk];
      for (size_t start = 0; start < n; start += chunk) {
        const size_t count = n - start < chunk ? n - start : chunk;
        for (size_t k = 0; k < count; ++k) {
          const float t = static_cast<float>(start + k + 1) * step;
          c[k] = cutoff + dc * t;
          q[k] = resonance + dq * t;
        }
        moving(c, q, count, start);
      }
    }
    previous_cutoff = cutoff;
    previous_resonance = resonance;
  }

  // One call of a filter (set_coefficients(c, q), process(x, flag)) from in to out through `tap`:
  // at rest the coefficients are set once; while moving, Coefficients::fill(c, q, count) computes
  // those of a chunk's samples and apply(filter, j) hands sample j's to the filter.
  template <class Coefficients, class Filter, class Tap>
  void run_filter(Filter& filter, const float* in, float* out, size_t n, float cutoff, float resonance, bool flag,
                  Tap tap) {
    auto sample = [&](size_t i) {
      filter.process(in[i], flag);
      out[i] = tap(filter);
    };
    run(
        n, cutoff, resonance,
        [&](float c, float q) {
          filter.set_coefficients(c, q);
          for (size_t i = 0; i < n; ++i)
            sample(i);
        },
        [&](const float* c, const float* q, size_t count, size_t start) {
          Coefficients each;
          each.fill(c, q, count);
          for (size_t j = 0; j < count; ++j) {
            each.apply(filter, j);
            sample(start + j);
          }
        });
  }

  float previous_cutoff = 0.0f;
  float previous_resonance = 0.0f;
};

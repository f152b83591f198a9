#pragma once
// Cutoff and resonance of a filter call spread over its samples: sample i of n (from 1) runs at
// value + (previous - value) x i / n. The ramp leaves the new value and ends on the previous
// call's; the next call leaves its own new value in turn.

#include <cstddef>

class dsp_filter_ramp {
public:
  // The most samples one `run` call hands over at once.
  static constexpr size_t chunk = 64;
  // The samples whose coefficients run_filter computes at once, ahead of their turn in the
  // filter's chain, so that computing them overlaps the chain of the samples before.
  static constexpr size_t group = 4;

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
  // those of a group of at most `group` samples and apply(filter, j) hands sample j's to the
  // filter. Each loop runs the filter as a local copy, so that its state stays in registers across
  // the samples instead of going through memory that `out` might alias; the flag is chosen once
  // per call.
  template <class Coefficients, class Filter, class Tap>
  void run_filter(Filter& filter, const float* in, float* out, size_t n, float cutoff, float resonance, bool flag,
                  Tap tap) {
    if (flag)
      run_local<Coefficients, true>(filter, in, out, n, cutoff, resonance, tap);
    else
      run_local<Coefficients, false>(filter, in, out, n, cutoff, resonance, tap);
  }

  float previous_cutoff = 0.0f;
  float previous_resonance = 0.0f;

private:
  template <class Coefficients, bool flag, class Filter, class Tap>
  void run_local(Filter& filter, const float* in, float* out, size_t n, float cutoff, float resonance, Tap tap) {
    auto sample = [&](Filter& f, size_t i) {
      f.process(in[i], flag);
      out[i] = tap(f);
    };
    run(
        n, cutoff, resonance,
        [&](float c, float q) {
          Filter f = filter;
          f.set_coefficients(c, q);
          for (size_t i = 0; i < n; ++i)
            sample(f, i);
          filter = f;
        },
        [&](const float* c, const float* q, size_t count, size_t start) {
          Filter f = filter;
          Coefficients each;
          for (size_t j = 0; j < count; j += group) {
            const size_t m = count - j < group ? count - j : group;
            each.fill(c + j, q + j, m);
            for (size_t k = 0; k < m; ++k) {
              each.apply(f, k);
              sample(f, start + j + k);
            }
          }
          filter = f;
        });
  }
};

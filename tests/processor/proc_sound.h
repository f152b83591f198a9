#pragma once
// Sound measurements for the processor tests.

#include <cmath>
#include <cstddef>
#include <vector>

namespace proc_test {

// Frequency from the mean spacing of rising zero crossings.
inline double zeroCrossingHz(const std::vector<float>& x, double rate) {
  double first = -1.0, last = -1.0;
  size_t count = 0;
  for (size_t i = 1; i < x.size(); ++i) {
    if (x[i - 1] < 0.0f && x[i] >= 0.0f) {
      const double t = static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]);
      if (first < 0.0)
        first = t;
      last = t;
      ++count;
    }
  }
  return count < 2 ? 0.0 : rate * static_cast<double>(count - 1) / (last - first);
}

inline float peak(const std::vector<float>& x) {
  float p = 0.0f;
  for (float v : x)
    p = std::fmax(p, std::fabs(v));
  return p;
}

// Largest second difference |x[n] - 2 x[n-1] + x[n-2]|: a sine of amplitude A and angular step w
// never exceeds 4 A sin^2(w / 2); a lost, repeated or misplaced frame shows as a much larger one.
inline float largestSecondDifference(const std::vector<float>& x) {
  float largest = 0.0f;
  for (size_t i = 2; i < x.size(); ++i)
    largest = std::fmax(largest, std::fabs(x[i] - 2.0f * x[i - 1] + x[i - 2]));
  return largest;
}

inline bool allFinite(const std::vector<float>& x) {
  for (float v : x)
    if (!std::isfinite(v))
      return false;
  return true;
}

} // namespace proc_test

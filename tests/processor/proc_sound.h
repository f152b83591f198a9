/*
 * Forwards the processor tests' measurements of a sample vector to the shared sound helpers, so
 * the calculations live in one place and only the names differ here.
 */
#pragma once
// The sound measurements under the processor's names.

#include "tests/support/sound_measure.h"

#include <vector>

namespace proc_test {

inline double zeroCrossingHz(const std::vector<float>& x, double rate) { return sound::zero_crossing_hz(x, 0, rate); }
inline float peak(const std::vector<float>& x) { return sound::peak(x); }
inline float largestSecondDifference(const std::vector<float>& x) { return sound::largest_second_difference(x); }
inline bool allFinite(const std::vector<float>& x) { return sound::all_finite(x); }

} // namespace proc_test

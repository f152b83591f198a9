#pragma once
// Helpers of the triggered Tressel model tests: a strike at a given level and exact silence.

#include "tests/engine/osc_tressel_fixture.h"

namespace tressel_test {

// One block with an onset at `level`; the onset is cleared after it.
inline void strike(osc_rig& r, float level) {
  r.param.onset = true;
  r.param.level = level;
  r.osc->process(r.param);
  r.param.onset = false;
}

inline bool silent(const float* x, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (x[i] != 0.0f)
      return false;
  return true;
}

} // namespace tressel_test

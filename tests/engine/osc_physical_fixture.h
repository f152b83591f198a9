#pragma once
// The physical and composite oscillator models on the Tressel model rig, rendered at a chosen
// level, note and trigger: the models that apply the level themselves need it varied.

#include "tests/engine/osc_tressel_fixture.h"

#include <vector>

namespace physical_test {

using tressel_test::block;
using tressel_test::note_hz;
using tressel_test::osc_rig;

// `blocks` blocks at `level`; the onset and the trigger lane `lane` (if any) are set in the first
// block only.
inline std::vector<float> render(osc_rig& rig, size_t blocks, float level = 1.0f, bool onset = false,
                                 int lane = -1) {
  std::vector<float> x;
  x.reserve(blocks * block);
  for (size_t b = 0; b < blocks; ++b) {
    rig.param.level = level;
    rig.param.onset = onset && b == 0;
    if (lane >= 0)
      rig.trigger_lanes[lane] = b == 0 ? 1 : 0;
    rig.osc->process(rig.param);
    x.insert(x.end(), rig.out, rig.out + block);
  }
  rig.param.onset = false;
  if (lane >= 0)
    rig.trigger_lanes[lane] = 0;
  return x;
}

inline bool all_zero(const std::vector<float>& x) {
  for (float v : x)
    if (v != 0.0f)
      return false;
  return true;
}

} // namespace physical_test

#pragma once
// Output gate of the models that apply the voice level themselves but do not reach exact silence
// when it is 0: the integer loops of Tressel BLOW and FLUT keep a small limit cycle circulating
// (about -60 dB, with a DC part) and the bagpipe's waveshaper leaves a DC offset, so a voice
// would never fall silent. Once the level is 0 the output fades to exact zeros over
// `fade_blocks` blocks; a level above 0 opens the gate again within one block. While the level
// stays above 0 the gain is exactly 1 and the output is untouched.

#include "engine/dsp/dsp_gain_ramp.h"

#include <cmath>
#include <cstddef>

struct dsp_level_gate {
  static constexpr float fade_blocks = 32.0f;

  void process(float* out, size_t count, float level) {
    const float target = level > 0.0f ? 1.0f : std::fmax(gain - 1.0f / fade_blocks, 0.0f);
    dsp_gain_ramp(out, count, gain, target);
  }

  float gain = 1.0f;
};

#pragma once
// A free reed: a sine drives two cubic waveshapers whose sum, scaled by the breath, gives the
// reed's buzz. A re-trigger freezes the pitch for 20 blocks and, well into a sounding note, closes
// the breath for that time, so a repeated note re-articulates. Optionally runs at twice the rate
// and comes back down through the 2x converter.

#include "engine/dsp/dsp_sample_rate_converter.h"

#include <cstddef>
#include <cstdint>

class dsp_melodica {
public:
  // `increment` in cycles per sample at the engine rate, `level` 0..1, `timbre` 0..1, `color`
  // 0..0.5; `trigger` re-articulates.
  void process(float* out, size_t count, float increment, float level, float timbre, float color, bool trigger,
               bool oversampling);

  dsp_sample_rate_converter_osc<2> down;
  float phase = 0.0f;
  float level1 = 0.0f;
  float level2 = 0.0f;
  float timbre_smoother = 0.0f;
  float color_smoother = 0.0f;
  float increment_smoother = 0.0f;
  float gate_smoother = 0.0f;
  // Blocks since the level left 0 and since the last trigger; both stop at their maximum.
  uint32_t sounding_blocks = 0;
  uint32_t blocks_since_trigger = 0;

private:
  struct smoothing {
    float level;
    float tone;
    float pitch;
  };
  float process_(float increment, float amplitude, float timbre, float color, const smoothing& c);
};

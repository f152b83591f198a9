#pragma once
// The waveshaper that joins two driven voices in the bagpipe and the overdrive guitar: the
// cross-folder's fold curve read at 17.847494 (c + d + c d / 4) around its centre. The curve
// folds hard near 0, so quiet inputs come out rough. Reads past its last entry give 0.

#include "engine/dsp/dsp_math.h"
#include "engine/fx/crossfade/synth_dsp_fx_crossfade_tables.h"

#include <cstdint>

inline float dsp_composite_fold_entry(int32_t j) {
  return j < static_cast<int32_t>(synth_dsp_fx_crossfold_size) ? static_cast<float>(synth_dsp_fx_crossfold[j]) : 0.0f;
}

inline float dsp_composite_waveshape(float c, float d) {
  constexpr int32_t centre = synth_dsp_fx_crossfold_size / 2;
  const float e = dsp_clamp(17.847494f * (c + d + 0.25f * c * d), -centre, centre + 2.0f);
  const int32_t i = static_cast<int32_t>(e); // toward zero, as the curve was tabulated
  const float a = dsp_composite_fold_entry(centre + i);
  const float b = dsp_composite_fold_entry(centre + 1 + i);
  return (a + (b - a) * (e - static_cast<float>(i))) * (1.0f / 32767.0f);
}

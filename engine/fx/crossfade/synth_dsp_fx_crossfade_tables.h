#pragma once
// Tables of the cross-fader family: the equal-power crossfade curves and the cross-folder's fold
// curve.

#include <cstddef>
#include <cstdint>

inline constexpr size_t synth_dsp_fx_crossfade_size = 257;
inline constexpr size_t synth_dsp_fx_crossfold_size = 4097;

// sqrt(1/2) sin / cos of pi/2 t, t = clamp(1.04 i / 257 - 0.02, 0, 1): dead zones at both ends.
extern const float synth_dsp_fx_crossfade_other[synth_dsp_fx_crossfade_size];
extern const float synth_dsp_fx_crossfade_this[synth_dsp_fx_crossfade_size];

// Fold curve over the index -2048..2048 (entry 2048 is index 0), output in 1/32767; both ends are
// saturated plateaus and the middle folds repeatedly.
extern const int16_t synth_dsp_fx_crossfold[synth_dsp_fx_crossfold_size];

struct synth_dsp_fx_crossfade_gains {
  float other;
  float this_bus;
};

// The two gains at a mix m in 0..1: entries trunc(255 m) and the next, interpolated; m >= 1 gives
// sqrt(1/2) and cos(pi/2) sqrt(1/2).
inline synth_dsp_fx_crossfade_gains synth_dsp_fx_crossfade(float m) {
  if (m >= 1.0f)
    return {0.70710677f, 4.3297803e-17f};
  const float x = 255.0f * (m > 0.0f ? m : 0.0f);
  const size_t j = static_cast<size_t>(x);
  const float f = x - static_cast<float>(j);
  return {synth_dsp_fx_crossfade_other[j] + (synth_dsp_fx_crossfade_other[j + 1] - synth_dsp_fx_crossfade_other[j]) * f,
          synth_dsp_fx_crossfade_this[j] + (synth_dsp_fx_crossfade_this[j + 1] - synth_dsp_fx_crossfade_this[j]) * f};
}

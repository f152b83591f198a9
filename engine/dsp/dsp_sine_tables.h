#pragma once
// Sine tables of one cycle and the interpolated sine read from the finer one. The data is written
// by scripts/gen_engine_tables.py into dsp_sine_tables_data.cpp.

#include "engine/dsp/dsp_math.h"

#include <cstddef>
#include <cstdint>

inline constexpr size_t dsp_osc_lut_sine_size = 1026;
inline constexpr size_t synth_dsp_mod_circle_sine_size = 129;

// Entry i = sin(2 pi i / 1024) for i = 0..1025. Entries 1024 and 1025 repeat entries 0 and 1, so
// that a phase in [0, 1] (1.0 included) can read entries i and i + 1 with i = trunc(phase x 1024).
extern const float dsp_osc_lut_sine[dsp_osc_lut_sine_size];

// One sine cycle at 128 steps: sin(2 pi i / 128), entry 128 closes the cycle.
extern const float synth_dsp_mod_circle_sine[synth_dsp_mod_circle_sine_size];

// Sine of a phase in cycles, read with linear interpolation. The phase is limited to 0..1 first
// (NaN reads 0), so the table is never read outside its entries.
inline float dsp_osc_sine(float phase) {
  const float x = dsp_clamp(phase, 0.0f, 1.0f) * 1024.0f;
  const int32_t i = static_cast<int32_t>(x); // 0..1024: a plain 32-bit conversion
  return dsp_osc_lut_sine[i] + (dsp_osc_lut_sine[i + 1] - dsp_osc_lut_sine[i]) * (x - static_cast<float>(i));
}

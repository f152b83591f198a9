#pragma once
// Computed tables of the modulators. The glide time, its reciprocal and the per-block decay live
// with the shared tables (dsp_lut_glide_time, synth_dsp_smoothing_reciprocal,
// synth_dsp_glide_coefficient); the exponential curves are the mapping curves
// (synth_dsp_curve_concave, synth_dsp_curve_convex); the fine pitch and the circle sine are DSP
// tables (engine/dsp/dsp_pitch_tables.h, engine/dsp/dsp_sine_tables.h).

#include <cstddef>

inline constexpr size_t synth_dsp_mod_decay_size = 129;
inline constexpr size_t synth_dsp_mod_curve_size = 65;
inline constexpr size_t synth_dsp_mod_drum_trigger_time_size = 6;

// Per-sample coefficient of a one-pole smoother that falls to 1/1000 of a step over the glide
// time of value i: e^(-6.91 / (48 T(i))), entry 0 = 0 (no smoothing).
extern const float synth_dsp_mod_sample_decay[synth_dsp_mod_decay_size];

// Sigmoid curves over 0..1 at 63 steps, point-symmetric (entry i + entry 63 - i = 1), entries 63
// and 64 equal to 1. A is flat around the middle: 0.5 + 17 (i/63 - 0.5)^5 limited to 0..1. B is
// steep around the middle: the logistic 1 / (1 + e^(-0.265951 (i - 31.5))) with entry 0 = 0.
extern const float synth_dsp_mod_sigmoid_a[synth_dsp_mod_curve_size];
extern const float synth_dsp_mod_sigmoid_b[synth_dsp_mod_curve_size];

// Per-sample one-pole coefficients e^(-1 / (48 t)) of the drum trigger for time constants t of
// none (entry 0 = 0), 1, 50, 100 and 150 ms; entry 5 repeats entry 4 for interpolation.
extern const float synth_dsp_mod_drum_trigger_time[synth_dsp_mod_drum_trigger_time_size];

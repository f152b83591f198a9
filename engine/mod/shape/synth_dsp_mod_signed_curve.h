#pragma once
// The curves shared by xform and curve.

#include <cstdint>

// Curve of amount w (0..1, 0.5 the identity) over m (0..1): the exponential pair for type 0 (and
// any type but 1), the sigmoid pair for type 1. Below 0.5 the amount blends from the first curve
// of the pair (steep at the start, or flat in the middle) to the line, above 0.5 from the line to
// the second (steep at the end, or steep in the middle).
float synth_dsp_mod_curve_value(float m, float w, uint8_t type);

// Curve of |x| (limited to 1) with the sign of x.
float synth_dsp_mod_signed_curve(float x, float w, uint8_t type);

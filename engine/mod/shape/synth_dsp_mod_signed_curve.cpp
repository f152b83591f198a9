/*
 * Blends a pair of table curves with the straight line by an amount, then mirrors the result for
 * negative inputs so that the response is odd about 0.
 */
#include "engine/mod/shape/synth_dsp_mod_signed_curve.h"

#include "engine/mod/synth_dsp_mod_tables.h"
#include "engine/voice/synth_dsp_tables.h"

#include <cmath>

float synth_dsp_mod_curve_value(float m, float w, uint8_t type) {
  const bool sigmoid = type == 1;
  const float a = synth_dsp_curve_read(sigmoid ? synth_dsp_mod_sigmoid_a : synth_dsp_curve_concave, m);
  const float line = synth_dsp_curve_read(synth_dsp_curve_linear, m);
  // At w = 0.25 the factor is 0.5, halfway from the first curve to the line.
  if (w < 0.5f)
    return a + (line - a) * (2.0f * w);
  const float b = synth_dsp_curve_read(sigmoid ? synth_dsp_mod_sigmoid_b : synth_dsp_curve_convex, m);
  return line + (b - line) * (2.0f * w - 1.0f);
}

float synth_dsp_mod_signed_curve(float x, float w, uint8_t type) {
  const float c = synth_dsp_mod_curve_value(std::fabs(x) < 1.0f ? std::fabs(x) : 1.0f, w, type);
  return x < 0.0f ? -c : c;
}

/*
 * Prepares the ordered window and wraps values into it.
 */
#include "engine/mod/combine/synth_dsp_mod_window.h"

#include <cmath>

synth_dsp_mod_window_t synth_dsp_mod_window(const synth_dsp_mod_slot& s, size_t input, size_t min_byte,
                                            size_t max_byte) {
  const float a = s.value(min_byte) / 127.0f;
  const float b = s.value(max_byte) / 127.0f;
  const float lo = a < b ? a : b;
  const float hi = a < b ? b : a;
  const float x = s.source(input);
  // Min 1 and max 0 turn 0.25 into 0.75.
  return {lo, hi, b < a ? hi - x + lo : x};
}

float synth_dsp_mod_window_wrap(const synth_dsp_mod_window_t& w, bool& odd) {
  odd = false;
  // A zero-width window would divide by zero below.
  if (w.hi == w.lo)
    return w.x;
  // In 0..1, -0.25 gives n = -1, hence 0.75 with odd set.
  const float n = std::floor((w.x - w.lo) / (w.hi - w.lo));
  odd = std::fmod(n, 2.0f) != 0.0f;
  return w.x - n * (w.hi - w.lo);
}

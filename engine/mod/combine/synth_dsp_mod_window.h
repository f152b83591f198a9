#pragma once
// The window of the clamp, wrap and fold kinds.

#include "engine/mod/synth_dsp_mod_rules.h"

#include <cstddef>

// The window lo..hi of the min and max bytes (over-127 scaling), and the input mirrored in it
// when the window is given reversed.
struct synth_dsp_mod_window_t {
  float lo, hi, x;
};

synth_dsp_mod_window_t synth_dsp_mod_window(const synth_dsp_mod_slot& s, size_t input, size_t min_byte,
                                            size_t max_byte);

// Wraps w.x into the window; `odd` tells whether it went through an odd number of widths.
float synth_dsp_mod_window_wrap(const synth_dsp_mod_window_t& w, bool& odd);

/*
 * Limits a source to the window from synth_dsp_mod_window, which has already ordered the bounds
 * and mirrored a reversed input.
 */
#include "engine/mod/combine/synth_dsp_mod_clamp.h"

#include "engine/mod/combine/synth_dsp_mod_window.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_clamp::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_clamp_param;
  const synth_dsp_mod_window_t w = synth_dsp_mod_window(synth_dsp_mod_slot{p}, b::input, b::min, b::max);
  p.out = w.x < w.lo ? w.lo : (w.x < w.hi ? w.x : w.hi);
}

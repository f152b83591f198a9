/*
 * Wraps a source by whole window widths; an input at the upper edge comes out at the lower.
 */
#include "engine/mod/combine/synth_dsp_mod_wrap.h"

#include "engine/mod/combine/synth_dsp_mod_window.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_wrap::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_wrap_param;
  bool odd;
  p.out = synth_dsp_mod_window_wrap(synth_dsp_mod_window(synth_dsp_mod_slot{p}, b::input, b::min, b::max), odd);
}

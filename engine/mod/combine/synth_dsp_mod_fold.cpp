/*
 * Reflects a source at the window edges by mirroring odd wraps.
 */
#include "engine/mod/combine/synth_dsp_mod_fold.h"

#include "engine/mod/combine/synth_dsp_mod_window.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_fold::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_fold_param;
  const synth_dsp_mod_window_t w = synth_dsp_mod_window(synth_dsp_mod_slot{p}, b::input, b::min, b::max);
  bool odd;
  const float r = synth_dsp_mod_window_wrap(w, odd);
  // In 0..1, 1.25 wraps to 0.25 with odd set, giving 0.75.
  p.out = odd ? w.lo + w.hi - r : r;
}

/*
 * Maps the source linearly without limiting it: 0.75 becomes 0.5 when polarity_change is 0,
 * otherwise 0.875.
 */
#include "engine/mod/shape/synth_dsp_mod_polarize.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_polarize::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_polarize_param;
  const synth_dsp_mod_slot s{p};
  const float x = s.source(b::input);
  p.out = s.raw(b::polarity_change) == 0 ? 2.0f * x - 1.0f : 0.5f * x + 0.5f;
}

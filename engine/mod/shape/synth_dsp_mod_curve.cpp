/*
 * Hands the source value, the amount and the raw shape byte to the shared signed curve, keeping
 * nothing between blocks.
 */
#include "engine/mod/shape/synth_dsp_mod_curve.h"

#include "engine/mod/shape/synth_dsp_mod_signed_curve.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_curve::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_curve_param;
  const synth_dsp_mod_slot s{p};
  p.out = synth_dsp_mod_signed_curve(s.source(b::input), s.unit(b::amount), s.raw(b::shape));
}

#include "engine/mod/combine/synth_dsp_mod_lerp.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_lerp::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_lerp_param;
  const synth_dsp_mod_slot s{p};
  const float a = s.source(b::input_begin);
  // The position is not limited: the mix extrapolates beyond the two inputs.
  p.out = a + (s.source(b::input_end) - a) * s.source(b::lerp);
}

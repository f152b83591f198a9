#include "engine/mod/shape/synth_dsp_mod_quantize.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

#include <cmath>

void synth_dsp_mod_quantize::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_quantize_param;
  const synth_dsp_mod_slot s{p};
  // s values 0..2 all give two levels; n + 1 levels in all.
  const uint8_t steps = static_cast<uint8_t>(s.value(b::steps));
  const float n = static_cast<float>((steps < 3 ? 2 : steps) - 1);
  p.out = std::round(s.source(b::input) * n) / n;
}

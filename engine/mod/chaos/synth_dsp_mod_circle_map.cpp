#include "engine/mod/chaos/synth_dsp_mod_circle_map.h"

#include "engine/dsp/dsp_sine_tables.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch_modules.h"

#include <cmath>

void synth_dsp_mod_circle_map::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_circle_map_param;
  const synth_dsp_mod_slot s{p};
  if (s.trigger(b::reset_trigger))
    x = 0.5f;
  if (s.trigger(b::trigger)) {
    float q = x - std::trunc(x);
    if (q < 0.0f)
      q += 1.0f;
    const float sine = dsp_lut_interpolate(synth_dsp_mod_circle_sine, synth_dsp_mod_circle_sine_size, q * 128.0f);
    // x stays in 0..1 and omega and K are at most 1, so a couple of unit steps bring it back.
    x = s.unit(b::omega) + x + s.unit(b::parameter) * sine;
    while (x >= 1.0f)
      x -= 1.0f;
    while (x < 0.0f)
      x += 1.0f;
  }
  p.out = x;
}

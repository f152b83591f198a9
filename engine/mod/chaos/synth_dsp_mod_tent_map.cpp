#include "engine/mod/chaos/synth_dsp_mod_tent_map.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch_modules.h"

#include <iterator>

namespace {

// mu at table positions 0..2; last entry repeated.
constexpr float tent_mu[4] = {1.0f, 1.41421354f, 1.999f, 1.999f};

} // namespace

void synth_dsp_mod_tent_map::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_tent_map_param;
  const synth_dsp_mod_slot s{p};
  if (s.trigger(b::reset_trigger))
    x = 0.5f;
  const float mu =
      dsp_lut_interpolate(tent_mu, std::size(tent_mu), synth_dsp_mod_table_position(s.value(b::parameter), 2.0f));
  if (s.trigger(b::trigger))
    x = mu * (x < 1.0f - x ? x : 1.0f - x);
  // Centred on the fixed point mu / (1 + mu).
  p.out = s.raw(b::bipolar) != 0 ? x - mu / (1.0f + mu) : x;
}

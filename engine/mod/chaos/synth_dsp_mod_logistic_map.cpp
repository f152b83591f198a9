/*
 * Iterates one stored value per trigger and outputs it every block. Reset comes before the step,
 * so if both fire in one block the output is already the first iterate of 0.5.
 */
#include "engine/mod/chaos/synth_dsp_mod_logistic_map.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch_modules.h"

#include <iterator>

namespace {

// r at table positions 0..8; last entry repeated.
constexpr float logistic_r[10] = {2.0f,     2.5f,     3.0f,     3.44949f, 3.54409f,
                                  3.54409f, 3.56995f, 3.82843f, 3.9999f,  3.9999f};

} // namespace

void synth_dsp_mod_logistic_map::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_logistic_map_param;
  const synth_dsp_mod_slot s{p};
  if (s.trigger(b::reset_trigger))
    x = 0.5f;
  // Looked up in every block, because the bipolar offset needs r even without a trigger.
  const float r =
      dsp_lut_interpolate(logistic_r, std::size(logistic_r), synth_dsp_mod_table_position(s.value(b::parameter), 8.0f));
  if (s.trigger(b::trigger))
    x = r * x * (1.0f - x);
  // Centred on the fixed point (r - 1) / r.
  p.out = s.raw(b::bipolar) != 0 ? x + (1.0f - r) / r : x;
}

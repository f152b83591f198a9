/*
 * Steps a two-value iterated map when triggered and holds x between triggers. The whole part of
 * the equation position selects two neighbouring formulas and the fraction blends them.
 */
#include "engine/mod/chaos/synth_dsp_mod_chaotic_map.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

#include <cmath>

float synth_dsp_mod_chaotic_map::step(float e, float x, float y) {
  const float n = std::floor(e);
  const float t = e - n;
  const float cubic = (2.75f - x * x) * x;
  const float duffing = cubic - 0.2f * y;
  const float gingerbread = std::fabs(x) + 1.0f - y;
  const float quartering = 2.0f * x > 0.5f ? 4.0f * x - 1.0f : 4.0f * x;
  auto henon = [&](float a) { return 1.0f + 0.3f * y - a * x * x; };
  float v;
  if (n < 1.0f)
    v = cubic - 0.2f * t * y;
  else if (n < 2.0f)
    v = duffing + (gingerbread - duffing) * t;
  else if (n < 3.0f)
    v = gingerbread + (quartering - gingerbread) * t;
  else if (n < 4.0f)
    v = quartering + (henon(1.4f) - quartering) * t;
  else
    v = henon(1.4f - 0.4f * t);
  // Fold into 0..1: odd unit intervals are mirrored.
  const float m = std::floor(v);
  // With v = 1.3, m is 1 and the result 0.7; with v = -0.25, m is -1 and the result 0.25.
  v -= m;
  return std::fmod(m, 2.0f) != 0.0f ? 1.0f - v : v;
}

void synth_dsp_mod_chaotic_map::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_chaotic_map_param;
  const synth_dsp_mod_slot s{p};
  // step never returns a negative x, so stepping cannot cause another load.
  if (s.trigger(b::reset_trigger) || x < 0.0f)
    x = y = s.unit(b::initial_value);
  if (s.trigger(b::trigger)) {
    // The map needs the old y, and y must take x before x is replaced.
    const float v = step(synth_dsp_mod_table_position(s.value(b::equation), 5.0f), x, y);
    y = x;
    x = v;
  }
  p.out = x;
}

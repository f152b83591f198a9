/*
 * Four iterated maps that advance one step per trigger and hold their value in between. Reset is
 * handled before the trigger, so when both arrive in one call the step starts from the reset
 * value. The bipolar offset of the logistic and tent maps affects only the output and is never fed
 * back into x.
 */
#include "engine/mod/chaos/synth_dsp_mod_chaos.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "engine/mod/synth_dsp_mod_tables.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch_modules.h"

#include <cmath>

namespace {

// r from the period-doubling region into chaos (position x / 16, 8 at 127), and the tent map's
// mu (position x / 64, 2 at 127); last entries repeated.
constexpr float logistic_r[10] = {2.0f,     2.5f,     3.0f,     3.44949f, 3.54409f,
                                  3.54409f, 3.56995f, 3.82843f, 3.9999f,  3.9999f};
// Both tables stop short of the full 4 and 2: from the reset value 0.5, either would go 0.5, 1, 0
// and then stay at 0.
constexpr float tent_mu[4] = {1.0f, 1.41421354f, 1.999f, 1.999f};

} // namespace

void synth_dsp_mod_logistic_map::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_logistic_map_param;
  const synth_dsp_mod_slot s{p};
  if (s.trigger(b::reset_trigger))
    x = 0.5f;
  const float x2 = s.value(b::parameter);
  // A parameter of 40 gives position 2.5, between 3.0 and 3.44949. Dividing 127 would only reach
  // 7.94, hence the fixed 8.
  const float r = dsp_lut_interpolate(logistic_r, 10, x2 < 127.0f ? x2 / 16.0f : 8.0f);
  if (s.trigger(b::trigger))
    x = r * x * (1.0f - x);
  // Centred on the fixed point (r - 1) / r.
  p.out = s.raw(b::bipolar) != 0 ? x + (1.0f - r) / r : x;
}

void synth_dsp_mod_tent_map::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_tent_map_param;
  const synth_dsp_mod_slot s{p};
  if (s.trigger(b::reset_trigger))
    x = 0.5f;
  const float x2 = s.value(b::parameter);
  const float mu = dsp_lut_interpolate(tent_mu, 4, x2 < 127.0f ? x2 / 64.0f : 2.0f);
  if (s.trigger(b::trigger))
    x = mu * (x < 1.0f - x ? x : 1.0f - x);
  // Centred on the fixed point mu / (1 + mu).
  p.out = s.raw(b::bipolar) != 0 ? x - mu / (1.0f + mu) : x;
}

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

// The whole part of e picks a pair of maps and the fraction blends them, so 2.5 is half
// gingerbread, half quartering. Neighbouring branches agree at 1, 2, 3 and 4, so crossing those
// points causes no jump.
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
  // For example 1.3 becomes 0.7 and -0.2 becomes 0.2; the mirroring avoids the jump a plain wrap
  // would make.
  v -= m;
  return std::fmod(m, 2.0f) != 0.0f ? 1.0f - v : v;
}

void synth_dsp_mod_chaotic_map::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_chaotic_map_param;
  const synth_dsp_mod_slot s{p};
  // A step result lies in 0..1, so a negative x cannot come from one and forces seeding.
  if (s.trigger(b::reset_trigger) || x < 0.0f)
    x = y = s.unit(b::initial_value);
  if (s.trigger(b::trigger)) {
    const float x2 = s.value(b::equation);
    const float v = step(x2 < 127.0f ? 5.0f * x2 / 128.0f : 5.0f, x, y);
    // The old x must move to y before it is overwritten, since the next step uses both.
    y = x;
    x = v;
  }
  p.out = x;
}

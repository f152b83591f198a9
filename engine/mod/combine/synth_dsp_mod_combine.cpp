#include "engine/mod/combine/synth_dsp_mod_combine.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

#include <cmath>

namespace {

// The window lo..hi of the min and max bytes (over-127 scaling), and the input mirrored in it
// when the window is given reversed.
struct window_t {
  float lo, hi, x;
};

window_t window(const synth_dsp_mod_slot& s, size_t input, size_t min_byte, size_t max_byte) {
  const float a = s.value(min_byte) / 127.0f;
  const float b = s.value(max_byte) / 127.0f;
  const float lo = a < b ? a : b;
  const float hi = a < b ? b : a;
  const float x = s.source(input);
  return {lo, hi, b < a ? hi - x + lo : x};
}

// Wraps w.x into the window; `odd` tells whether it went through an odd number of widths.
float wrap(const window_t& w, bool& odd) {
  odd = false;
  if (w.hi == w.lo)
    return w.x;
  const float n = std::floor((w.x - w.lo) / (w.hi - w.lo));
  odd = std::fmod(n, 2.0f) != 0.0f;
  return w.x - n * (w.hi - w.lo);
}

} // namespace

void synth_dsp_mod_clamp::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_clamp_param;
  const window_t w = window(synth_dsp_mod_slot{p}, b::input, b::min, b::max);
  p.out = w.x < w.lo ? w.lo : (w.x < w.hi ? w.x : w.hi);
}

void synth_dsp_mod_wrap::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_wrap_param;
  bool odd;
  p.out = wrap(window(synth_dsp_mod_slot{p}, b::input, b::min, b::max), odd);
}

void synth_dsp_mod_fold::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_fold_param;
  const window_t w = window(synth_dsp_mod_slot{p}, b::input, b::min, b::max);
  bool odd;
  const float r = wrap(w, odd);
  p.out = odd ? w.lo + w.hi - r : r;
}

void synth_dsp_mod_lerp::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_lerp_param;
  const synth_dsp_mod_slot s{p};
  const float a = s.source(b::input_begin);
  // The position is not limited: the mix extrapolates beyond the two inputs.
  p.out = a + (s.source(b::input_end) - a) * s.source(b::lerp);
}

void synth_dsp_mod_morph::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_morph_param;
  const synth_dsp_mod_slot s{p};
  const float u1 = s.unit(b::stop1);
  const float u2 = s.unit(b::stop2);
  float p1 = u1 < 0.001f ? 0.001f : (u1 > 0.998f ? 0.998f : u1);
  const float p2 = u2 < 0.002f ? 0.002f : (u2 > 0.999f ? 0.999f : u2);
  // Coinciding points are pulled apart; the lower one stays at 0.001 or above so that the first
  // segment never has zero width.
  if (p1 == p2) {
    p1 = p2 - 0.01f;
    if (p1 < 0.001f)
      p1 = 0.001f;
  }
  const float lo = p1 < p2 ? p1 : p2;
  const float hi = p1 < p2 ? p2 : p1;
  const float v1 = s.bipolar(b::value1);
  const float v2 = s.bipolar(b::value2);
  const float v3 = s.bipolar(b::value3);
  const float v4 = s.bipolar(b::value4);
  const float t = s.source(b::lerp);
  if (t < lo)
    p.out = v1 + (v2 - v1) * t / lo;
  else if (t < hi)
    p.out = v2 + (v3 - v2) * (t - lo) / (hi - lo);
  else
    p.out = v3 + (v4 - v3) * (t - hi) / (1.0f - hi);
}

void synth_dsp_mod_calculate::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_calculate_param;
  const synth_dsp_mod_slot s{p};
  static constexpr uint8_t steps[3][2] = {{b::op1, b::input2}, {b::op2, b::input3}, {b::op3, b::input4}};
  float acc = s.source(b::input1);
  for (const auto& step : steps) {
    const float x = s.source(step[1]);
    switch (s.raw(step[0])) {
    case 0:
      acc += x;
      break;
    case 1:
      acc -= x;
      break;
    case 2:
      acc *= x;
      break;
    case 3:
      acc = acc < x ? acc : x;
      break;
    case 4:
      acc = acc > x ? acc : x;
      break;
    default:
      break;
    }
  }
  p.out = acc < -1.0f ? -1.0f : (acc > 1.0f ? 1.0f : acc);
}

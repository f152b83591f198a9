/*
 * Combines four sources strictly from left to right, each operation acting on the result so far.
 */
#include "engine/mod/combine/synth_dsp_mod_calculate.h"

#include "engine/dsp/dsp_math.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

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
    // An unknown operation leaves acc unchanged and skips its input.
    default:
      break;
    }
  }
  // Only the end result is limited: 0.8 + 0.8 - 0.9 gives 0.7, not 0.1.
  p.out = dsp_clamp(acc, -1.0f, 1.0f);
}

/*
 * Folds up to three gate inputs, in order, into the value a gate lane already holds, then writes
 * the result back and outputs it as 0 or 1.
 */
#include "engine/mod/logic/synth_dsp_mod_gate_combinator.h"

#include "engine/mod/logic/synth_dsp_mod_logical.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_gate_combinator::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_gate_combinator_param;
  const synth_dsp_mod_slot s{p};
  uint8_t* lane = s.gate_output(b::gate_out);
  if (!lane) {
    p.out = 0.0f;
    return;
  }
  static constexpr uint8_t pairs[3][2] = {{b::op1, b::input1}, {b::op2, b::input2}, {b::op3, b::input3}};
  bool acc = *lane == 1;
  for (const auto& pair : pairs) {
    const uint8_t input = s.raw(pair[1]);
    // An input byte outside 1..10 skips its pair and leaves the accumulated value as it was.
    if (input >= 1 && input <= 10)
      acc = synth_dsp_mod_logical(s.raw(pair[0]), acc, s.gate_lane(input));
  }
  *lane = acc ? 1 : 0;
  p.out = acc ? 1.0f : 0.0f;
}

/*
 * Applies up to three logical operations in sequence, starting from the trigger lane's current
 * value, and writes the outcome back to that lane. The same outcome drives the pulse output.
 */
#include "engine/mod/logic/synth_dsp_mod_trigger_combinator.h"

#include "engine/mod/logic/synth_dsp_mod_logical.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_trigger_combinator::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_trigger_combinator_param;
  const synth_dsp_mod_slot s{p};
  uint8_t* lane = s.trigger_output_lane(s.raw(b::trigger_out));
  if (!lane) {
    // The pulse carries state between blocks, so it is stepped without a trigger when no lane is
    // selected.
    pulse = synth_dsp_mod_pulse(pulse, false);
    p.out = pulse;
    return;
  }
  static constexpr uint8_t pairs[3][2] = {{b::op1, b::input1}, {b::op2, b::input2}, {b::op3, b::input3}};
  bool acc = *lane == 1;
  for (const auto& pair : pairs) {
    const uint8_t input = s.raw(pair[1]);
    // Input bytes outside 1..25 leave the accumulated value alone.
    if (input >= 1 && input <= 25) {
      const uint8_t op = s.raw(pair[0]);
      acc = synth_dsp_mod_logical(op <= 4 ? op : 0, acc, p.trigger_lanes[input] == 1);
    }
  }
  *lane = acc ? 1 : 0;
  pulse = synth_dsp_mod_pulse(pulse, acc);
  p.out = pulse;
}

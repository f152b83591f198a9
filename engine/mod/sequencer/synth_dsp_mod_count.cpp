#include "engine/mod/sequencer/synth_dsp_mod_count.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_count::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_count_param;
  const synth_dsp_mod_slot s{p};
  const uint8_t steps = static_cast<uint8_t>(s.value(b::steps));
  const uint8_t n = steps < 2 ? 2 : steps;
  bool reached = false;
  if (s.trigger(b::trigger)) {
    ++count;
    reached = count == n;
  }
  if (s.trigger(b::reset))
    count = 0;
  // With wrap the trigger that reaches n shows 0; without, the output rises on above 1.
  if (s.raw(b::wrap) != 0 && count >= n)
    count = 0;
  p.out = static_cast<float>(count) / static_cast<float>(n - 1);
  if (reached)
    s.fire(b::trig_out);
}

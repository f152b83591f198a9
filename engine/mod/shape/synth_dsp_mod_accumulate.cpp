#include "engine/mod/shape/synth_dsp_mod_accumulate.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

#include <cmath>

void synth_dsp_mod_accumulate::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_accumulate_param;
  const synth_dsp_mod_slot s{p};
  const float x2 = s.value(b::gain);
  const float v = s.source(b::input) * (x2 < 127.0f ? x2 / 512.0f : 0.25f);
  // High-pass: the part of v that the low-pass has not followed yet; filter 127 follows at once.
  const float x3 = s.value(b::filter);
  const float d = (lowpassed - v) * synth_dsp_mod_block_decay(x3 < 127.0f ? 127.0f - 0.9921875f * x3 : 0.0f);
  lowpassed = v + d;
  const float step = std::fabs(d);

  if (s.trigger(b::reset_trigger))
    accumulator = 0.0f;
  const uint8_t mode = s.raw(b::overflow_behavior);
  float next;
  if (mode == overflow_fold && descending) {
    next = accumulator - step;
    if (next < 0.0f) {
      next = -next;
      descending = false;
    }
  } else {
    if (mode != overflow_fold)
      descending = false;
    next = accumulator + step;
  }

  bool overflow = false;
  if (next >= 1.0f) {
    switch (mode) {
    case overflow_saturate:
      overflow = accumulator != 1.0f;
      next = 1.0f;
      break;
    case overflow_reset:
      overflow = true;
      next = 0.0f;
      break;
    case overflow_wrap:
      // Down by whole units into (0, 1] in one step (a value far above 1 would take a long loop).
      overflow = true;
      if (next > 1.0f)
        next -= std::ceil(next) - 1.0f;
      break;
    case overflow_fold:
      overflow = true;
      next = 2.0f - next;
      descending = true;
      break;
    default:
      break;
    }
  }
  accumulator = next;
  if (overflow)
    s.fire(b::trig_out);
  p.out = accumulator;
}

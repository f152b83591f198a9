/*
 * Scales the limited input to a position among the active steps and outputs the entry there,
 * blended with the next one when lerp is 1.
 */
#include "engine/mod/sequencer/synth_dsp_mod_lut16.h"

#include "engine/dsp/dsp_math.h"
#include "engine/mod/sequencer/synth_dsp_mod_step_count.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_lut16::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_lut16_param;
  const synth_dsp_mod_slot s{p};
  const float x = dsp_clamp(s.source(b::input), 0.0f, 1.0f);
  const uint64_t size = synth_dsp_mod_step_count(s.raw(b::steps));
  const float pos = x * static_cast<float>(size - 1);
  const uint64_t i = static_cast<uint64_t>(pos);
  const float v = s.unit(b::step1 + i);
  // The test on i keeps the read of i + 1 within the 16 steps.
  if (s.raw(b::lerp) == 1 && i < 15)
    p.out = v + (s.unit(b::step1 + i + 1) - v) * (pos - static_cast<float>(i));
  else
    p.out = v;
}

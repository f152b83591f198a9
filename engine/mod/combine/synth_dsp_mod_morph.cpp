#include "engine/mod/combine/synth_dsp_mod_morph.h"

#include "engine/dsp/dsp_math.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_morph::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_morph_param;
  const synth_dsp_mod_slot s{p};
  float p1 = dsp_clamp(s.unit(b::stop1), 0.001f, 0.998f);
  const float p2 = dsp_clamp(s.unit(b::stop2), 0.002f, 0.999f);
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

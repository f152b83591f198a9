/*
 * Mirrors the input when its window is reversed, clamps it to the window, curves it and glides
 * towards the result.
 */
#include "engine/mod/shape/synth_dsp_mod_xform.h"

#include "engine/dsp/dsp_math.h"
#include "engine/mod/shape/synth_dsp_mod_signed_curve.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_xform::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_xform_param;
  const synth_dsp_mod_slot s{p};
  // The input window lo..hi (over-127 scaling); a reversed window mirrors the input in it.
  const float a = s.value(b::min) / 127.0f;
  const float c = s.value(b::max) / 127.0f;
  const float lo = a < c ? a : c;
  const float hi = a < c ? c : a;
  const float x = s.source(b::input);
  // With min at 127 and max at 0, lo is 0 and hi is 1, so an input of 0.25 becomes 0.75.
  const float y = dsp_clamp(c < a ? hi - x + lo : x, lo, hi);
  const float target = synth_dsp_mod_signed_curve(y, s.unit(b::curve), s.raw(b::curve_type));
  const float time = glide.current <= target ? s.value(b::rise_time) : s.value(b::fall_time);
  p.out = glide.process(target, time);
}

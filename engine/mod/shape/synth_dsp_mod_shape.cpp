/*
 * Reshapes a source value once per block by curves, rounding, range mapping, smoothing or
 * accumulation. Curve, quantize and polarize use the current block only, while xform, smooth and
 * accumulate carry glide or sum state into the next, so an extra or skipped call changes their
 * timing. The signed curve serves xform and curve, and block_decay serves smooth and accumulate.
 */
#include "engine/mod/shape/synth_dsp_mod_shape.h"

#include "engine/mod/synth_dsp_mod_tables.h"
#include "engine/voice/synth_dsp_tables.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch_modules.h"

#include <cmath>

namespace {

inline float block_decay(float position) {
  return dsp_lut_interpolate(synth_dsp_glide_coefficient, synth_dsp_smoothing_size, position);
}

// Curve of |x| (limited to 1) with the sign of x.
inline float signed_curve(float x, float w, uint8_t type) {
  // The tables are read with the magnitude only, and the sign is put back afterwards.
  const float c = synth_dsp_mod_curve_value(std::fabs(x) < 1.0f ? std::fabs(x) : 1.0f, w, type);
  return x < 0.0f ? -c : c;
}

} // namespace

float synth_dsp_mod_curve_value(float m, float w, uint8_t type) {
  const bool sigmoid = type == 1;
  const float a = synth_dsp_curve_read(sigmoid ? synth_dsp_mod_sigmoid_a : synth_dsp_curve_concave, m);
  const float line = synth_dsp_curve_read(synth_dsp_curve_linear, m);
  // The weight blends three tables: 0 gives a, 0.5 the line and 1 gives b, so 0.25 lies halfway
  // between a and the line.
  if (w < 0.5f)
    return a + (line - a) * (2.0f * w);
  const float b = synth_dsp_curve_read(sigmoid ? synth_dsp_mod_sigmoid_b : synth_dsp_curve_convex, m);
  return line + (b - line) * (2.0f * w - 1.0f);
}

void synth_dsp_mod_xform::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_xform_param;
  const synth_dsp_mod_slot s{p};
  // The input window lo..hi (over-127 scaling); a reversed window mirrors the input in it.
  const float a = s.value(b::min) / 127.0f;
  const float c = s.value(b::max) / 127.0f;
  const float lo = a < c ? a : c;
  const float hi = a < c ? c : a;
  const float x = s.source(b::input);
  // With min 127 and max 0 the window is 0..1 and an input of 0.2 becomes 0.8.
  const float mirrored = c < a ? hi - x + lo : x;
  const float y = mirrored < lo ? lo : (mirrored < hi ? mirrored : hi);
  const float target = signed_curve(y, s.unit(b::curve), s.raw(b::curve_type));
  // The time is chosen anew in each block, so a target that crosses the current value switches
  // between rise and fall in mid-glide.
  const float time = glide.current <= target ? s.value(b::rise_time) : s.value(b::fall_time);
  p.out = glide.process(target, time);
}

void synth_dsp_mod_curve::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_curve_param;
  const synth_dsp_mod_slot s{p};
  p.out = signed_curve(s.source(b::input), s.unit(b::amount), s.raw(b::shape));
}

void synth_dsp_mod_quantize::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_quantize_param;
  const synth_dsp_mod_slot s{p};
  // s values 0..2 all give two levels; n + 1 levels in all.
  const uint8_t steps = static_cast<uint8_t>(s.value(b::steps));
  // Raising the count to 2 keeps n at 1 or more, so the division below cannot be by 0.
  const float n = static_cast<float>((steps < 3 ? 2 : steps) - 1);
  // With 5 steps n is 4, and 0.6 gives round(2.4) / 4 = 0.5.
  p.out = std::round(s.source(b::input) * n) / n;
}

void synth_dsp_mod_polarize::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_polarize_param;
  const synth_dsp_mod_slot s{p};
  const float x = s.source(b::input);
  // The two maps undo each other: 0.75 goes to 0.5, and 0.5 goes back to 0.75.
  p.out = s.raw(b::polarity_change) == 0 ? 2.0f * x - 1.0f : 0.5f * x + 0.5f;
}

void synth_dsp_mod_smooth::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_smooth_param;
  const synth_dsp_mod_slot s{p};
  const float x = s.source(b::input);
  const float rise = s.unit(b::rise_time);
  const float fall = s.raw(b::link) != 0 ? rise : s.unit(b::fall_time);
  if (s.trigger(b::reset_trigger)) {
    glide.jump(x);
    exponential = x;
  }
  // Both smoothers run whatever the shape, so a change of shape finds the other one up to date.
  const float linear = glide.process(x, 127.0f * (glide.current <= x ? rise : fall));
  // A fraction of the distance to x remains: from 0 towards 1 a coefficient of 0.9 gives 0.1, then
  // 0.19.
  exponential = (exponential - x) * block_decay(127.0f * (exponential <= x ? rise : fall)) + x;
  p.out = s.raw(b::shape) != 0 ? linear : exponential;
}

void synth_dsp_mod_accumulate::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_accumulate_param;
  const synth_dsp_mod_slot s{p};
  const float x2 = s.value(b::gain);
  const float v = s.source(b::input) * (x2 < 127.0f ? x2 / 512.0f : 0.25f);
  // High-pass: the part of v that the low-pass has not followed yet; filter 127 follows at once.
  const float x3 = s.value(b::filter);
  // d is the distance left after this block's decay: lowpassed 0, v 0.25 and a coefficient of 0.8
  // give d = -0.2 and a new lowpassed of 0.05.
  const float d = (lowpassed - v) * block_decay(x3 < 127.0f ? 127.0f - 0.9921875f * x3 : 0.0f);
  lowpassed = v + d;
  // The magnitude makes falls of the input add up just as rises do.
  const float step = std::fabs(d);

  if (s.trigger(b::reset_trigger))
    accumulator = 0.0f;
  const uint8_t mode = s.raw(b::overflow_behavior);
  float next;
  if (mode == overflow_fold && descending) {
    next = accumulator - step;
    if (next < 0.0f) {
      // Reflected at 0: 0.1 less a step of 0.3 becomes 0.2, and the sum climbs again from the next
      // block.
      next = -next;
      descending = false;
    }
  } else {
    // Leaving fold mode forgets the direction, so a later return to it starts upwards.
    if (mode != overflow_fold)
      descending = false;
    next = accumulator + step;
  }

  bool overflow = false;
  if (next >= 1.0f) {
    switch (mode) {
    case overflow_saturate:
      // Fires on arrival at 1 only, not in each block that the sum is held there.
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
      // 2.3 becomes 0.3, while 2.0 becomes 1 and not 0.
      if (next > 1.0f)
        next -= std::ceil(next) - 1.0f;
      break;
    case overflow_fold:
      overflow = true;
      // Reflected at 1: 1.2 becomes 0.8, and later steps are subtracted.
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

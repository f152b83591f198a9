/*
 * Band-limited analogue-style cores on 32-bit phases, where one cycle is 2^32. The saw with a
 * notch handles one sample per call and passes its edge corrections on through the caller's carry;
 * the other cores render a block, mixing two oscillators per sample. They ramp pitch or increment
 * from the value stored by the last block, and recompute it only once when it has not changed.
 */
#include "engine/osc/tressel/dsp_braids_analog.h"

#include <bit>

// Approximates 2^y by building the bits of a float: y plus about 127 goes into the exponent, and
// the fraction term bends the mantissa into the curve.
float dsp_fast_pow2(float y) {
  // Written as a negated test so that NaN also becomes -126; the limits keep the exponent in the
  // normal range.
  if (!(y > -126.0f))
    y = -126.0f;
  if (y > 126.0f)
    y = 126.0f;
  float z = y - static_cast<float>(static_cast<int32_t>(y));
  // The cast truncates towards zero, so negative input needs the extra 1: -1.25 leaves -0.25,
  // which becomes 0.75.
  if (y < 0.0f)
    z += 1.0f;
  const float bits = (y + 121.274055f + 27.728024f / (4.8425255f - z) - 1.4901291f * z) * 8388608.0f;
  return std::bit_cast<float>(static_cast<uint32_t>(bits));
}

float dsp_braids_csaw::process(int32_t& carry, float increment) {
  const uint32_t inc = dsp_braids_increment(increment);
  const uint32_t h = inc >> 16;
  // An increment below 65536, about 0.7 Hz at 48 kHz, gives silence and leaves phase and carry
  // untouched.
  if (h == 0)
    return 0.0f;
  // The notch never closes below 8 increments (limited to a whole cycle at the top notes).
  const uint64_t least = 8ull * inc;
  // Writes the member itself, so a width raised by a high note stays raised until it is set again.
  if (width < least)
    width = least > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(least);

  int64_t current = carry;
  int64_t correction = 0;
  phase += inc;
  const int32_t saw = static_cast<int32_t>(phase >> 18);
  // Jump from the notch level up to the saw, split between the sample going out and the carried
  // one.
  auto width_edge = [&] {
    high = true;
    const uint32_t t = dsp_braids_edge_position(phase - width, h);
    const int64_t d = saw - notch_level;
    current += (d * dsp_braids_blep_this(t)) >> 15;
    correction += (-d * dsp_braids_blep_next(t)) >> 15;
  };
  if (!high && phase >= width)
    width_edge();
  if (phase < inc) {
    // The depth is taken over only at the wrap, so a change cannot cause a step inside the notch.
    notch_level = depth;
    high = false;
    const uint32_t t = dsp_braids_edge_position(phase, h);
    const int64_t d = depth - 16383;
    current += (d * dsp_braids_blep_this(t)) >> 15;
    correction += (-d * dsp_braids_blep_next(t)) >> 15;
    if (phase >= width)
      width_edge();
  }
  carry = static_cast<int32_t>(correction + (phase >= width ? saw : notch_level));
  // The constant centres the wave once the result is cut to 16 bits: with shift 0, a saw of 0
  // gives -26624 and 16383 gives 26620.
  const uint32_t mixed = static_cast<uint32_t>(26 * current + 13 * shift + 6602752);
  return static_cast<float>(dsp_s16(mixed >> 3)) * dsp_braids_sample_scale;
}

void dsp_braids_morph::process(float* out, size_t count, float pitch) {
  const int32_t p = dsp_braids_pitch(pitch);
  int32_t c = lp_offset + p;
  c = c < 0 ? 0 : c > 32767 ? 32767 : c;
  const int32_t coefficient = dsp_braids_svf_coefficient(c);
  int32_t amount = fuzz;
  // Above 80 semitones the fuzz fades by 2048 per semitone; a full 65535 is gone at 112.
  if (p >= 10241) {
    amount -= 16 * (p - 10240);
    if (amount < 0)
      amount = 0;
  }

  // A pitch held from the last block keeps the increment for the whole block.
  const bool held = p == previous_pitch;
  uint32_t inc = 0;
  for (size_t k = 1; k <= count; ++k) {
    if (k == 1 || !held) {
      // Interpolates the pitch, not the increment, so the glide is even in semitones.
      int32_t m =
          dsp_s16(previous_pitch + ((static_cast<int64_t>(k) * dsp_braids_ramp_step * (p - previous_pitch)) >> 15));
      if (m > 16383)
        m = 16383;
      inc = dsp_braids_pitch_increment(m);
    }
    const int32_t va = shape_a == triangle ? dsp_braids_triangle_step(a.phase, inc)
                                           : dsp_braids_step<dsp_braids_square>(a, inc, width);
    const int32_t vb = dsp_braids_step<dsp_braids_saw>(b, inc, width);
    const int32_t mix =
        static_cast<int32_t>((static_cast<int64_t>(vb) * balance + static_cast<int64_t>(va) * (65535 - balance)) >> 16);
    // Only the overdriven path is low-passed; the blend below adds it to the unfiltered mix.
    lp = dsp_clamp16(lp + ((static_cast<int64_t>(mix - lp) * coefficient) >> 15));
    const int32_t fuzzed = dsp_braids_curve_at16(dsp_braids_overdrive, lp);
    const int64_t y = (static_cast<int64_t>(65535 - amount) * mix + static_cast<int64_t>(fuzzed) * amount) >> 16;
    out[k - 1] = static_cast<float>(y) * dsp_braids_sample_scale;
  }
  previous_pitch = p;
}

void dsp_braids_saw_square::process(float* out, size_t count, float increment, float crossfade) {
  dsp_parameter_ramp f(previous_increment, increment, count);
  dsp_parameter_ramp x(previous_crossfade, crossfade, count);
  const bool increment_held = f.held(), crossfade_held = x.held();
  uint32_t inc = 0;
  int64_t c = 0;
  for (size_t k = 0; k < count; ++k) {
    // The ramp advances only through next(), so a moving value must be fetched for every sample,
    // while a held one needs a single fetch.
    if (k == 0 || !increment_held)
      inc = dsp_braids_increment(f.next());
    if (k == 0 || !crossfade_held)
      c = static_cast<int64_t>(dsp_clamp(x.next(), 0.0f, 1.0f) * 65535.0f);
    const int64_t v_saw = dsp_braids_step<dsp_braids_variable_saw>(saw, inc, saw_width);
    // Scales the square to 37888 / 65536, about 0.58, before the crossfade.
    const int64_t v_square =
        (static_cast<int64_t>(dsp_braids_step<dsp_braids_square>(square, inc, square_width)) * 37888) >> 16;
    out[k] = static_cast<float>((v_square * c + v_saw * (65535 - c)) >> 16) * dsp_braids_sample_scale;
  }
  previous_increment = increment;
  previous_crossfade = crossfade;
}

template <class Shape> void dsp_braids_sub<Shape>::process(float* out, size_t count, float increment) {
  dsp_parameter_ramp f(previous_increment, increment, count);
  const bool held = f.held();
  uint32_t inc = 0;
  for (size_t k = 0; k < count; ++k) {
    if (k == 0 || !held)
      inc = dsp_braids_increment(f.next());
    const int64_t v_main = dsp_braids_step<Shape>(main, inc, width);
    // The sub runs on a phase of its own, sub_shift octaves below the main increment, as an even
    // square.
    const int64_t v_sub = dsp_braids_step<dsp_braids_square>(sub, inc >> sub_shift, 0x80000000u);
    out[k] = static_cast<float>((v_main * (65535 - level) + v_sub * level) >> 16) * dsp_braids_sample_scale;
  }
  previous_increment = increment;
}

template <class Shape> void dsp_braids_dual_sync<Shape>::process(float* out, size_t count, float increment) {
  dsp_parameter_ramp ramp(previous_increment, increment, count);
  const bool held = ramp.held();
  uint32_t master_inc = 0, slave_inc = 0;
  for (size_t k = 0; k < count; ++k) {
    if (k == 0 || !held) {
      const float f = ramp.next();
      const float slave_f = ratio * f;
      master_inc = dsp_braids_increment(f);
      // The cap keeps the slave below one cycle per sample: f = 0.3 with a ratio of 4 gives 0.95,
      // not 1.2.
      slave_inc = dsp_braids_increment(slave_f < 0.95f ? slave_f : 0.95f);
    }
    const float m = static_cast<float>(dsp_braids_step<Shape>(master, master_inc, width)) * dsp_braids_sample_scale;
    // Must follow the master's step, because it looks for a wrap in the phase that step has just
    // moved.
    const uint32_t sync = dsp_braids_sync_position(master, master_inc);
    const float s =
        static_cast<float>(dsp_braids_synced_step<Shape>(slave, slave_inc, width, sync)) * dsp_braids_sample_scale;
    out[k] = ((s - m) * balance + m) * 0.75f;
  }
  previous_increment = increment;
}

// The template bodies live in this source file, so other files can link only the shapes
// instantiated here; a new shape needs its own line.
template class dsp_braids_sub<dsp_braids_square>;
template class dsp_braids_sub<dsp_braids_variable_saw>;
template class dsp_braids_dual_sync<dsp_braids_square>;
template class dsp_braids_dual_sync<dsp_braids_variable_saw>;

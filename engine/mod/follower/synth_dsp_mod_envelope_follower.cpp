#include "engine/mod/follower/synth_dsp_mod_envelope_follower.h"

#include "engine/mod/follower/synth_dsp_mod_follower_gain.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "engine/mod/synth_dsp_mod_tables.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch_modules.h"

#include <algorithm>
#include <emmintrin.h>

// The follower v' = (v - o) (rise when v <= o, else fall) + o over one block. Written as
// r(v) = rise v + (1 - rise) o and f(v) = fall v + (1 - fall) o, the step is the larger of the
// two when rise <= fall (for v <= o the smaller coefficient stays nearer o, for v > o the larger
// one does) and the smaller otherwise. Maxima (minima) of increasing straight lines compose into
// maxima (minima) of straight lines, one per power rise^i fall^(k-i): k samples fold into k + 1
// lines. Folded four samples at a time, v waits on one step per four samples, and the lines'
// offsets of all groups of four come from vector arithmetic with no dependency between groups.
namespace {

template <bool larger>
float follow_folded(float v, const float* in, float rise, float fall) {
  const auto pick = [](__m128 a, __m128 b) { return larger ? _mm_max_ps(a, b) : _mm_min_ps(a, b); };
  const auto pick1 = [](float a, float b) { return larger ? std::max(a, b) : std::min(a, b); };
  constexpr size_t quads = synth_dsp_block_size / 4;
  static_assert(quads % 4 == 0);
  alignas(16) float offset[5][quads];
  const __m128 r = _mm_set1_ps(rise), f = _mm_set1_ps(fall);
  const __m128 r_rest = _mm_set1_ps(1.0f - rise), f_rest = _mm_set1_ps(1.0f - fall);
  const __m128 rr = _mm_mul_ps(r, r), rf = _mm_mul_ps(r, f), ff = _mm_mul_ps(f, f);
  const __m128 sign = _mm_set1_ps(-0.0f), limit = _mm_set1_ps(1.0e4f);
  for (size_t q = 0; q < quads; q += 4) {
    // Lane j of s[k] is sample k of group q + j.
    __m128 s[4];
    for (size_t k = 0; k < 4; ++k)
      s[k] = _mm_loadu_ps(in + 4 * (q + k));
    _MM_TRANSPOSE4_PS(s[0], s[1], s[2], s[3]);
    __m128 lo_r[4], lo_f[4]; // (1 - rise) o and (1 - fall) o, o = sqrt|x| (0 for wild samples)
    for (size_t k = 0; k < 4; ++k) {
      const __m128 size = _mm_andnot_ps(sign, s[k]);
      const __m128 o = _mm_sqrt_ps(_mm_and_ps(_mm_cmple_ps(size, limit), size));
      lo_r[k] = _mm_mul_ps(r_rest, o);
      lo_f[k] = _mm_mul_ps(f_rest, o);
    }
    // Two samples: lines of slopes rise^2, rise fall, fall^2.
    __m128 two[2][3];
    for (size_t h = 0; h < 2; ++h) {
      const __m128 r0 = lo_r[2 * h], f0 = lo_f[2 * h], r1 = lo_r[2 * h + 1], f1 = lo_f[2 * h + 1];
      two[h][0] = _mm_add_ps(_mm_mul_ps(r, r0), r1);
      two[h][1] = pick(_mm_add_ps(_mm_mul_ps(r, f0), r1), _mm_add_ps(_mm_mul_ps(f, r0), f1));
      two[h][2] = _mm_add_ps(_mm_mul_ps(f, f0), f1);
    }
    // Four samples: the second pair's lines applied to the first pair's.
    const __m128* c = two[0];
    const __m128* d = two[1];
    const __m128 o0 = _mm_add_ps(_mm_mul_ps(rr, c[0]), d[0]);
    const __m128 o1 = pick(_mm_add_ps(_mm_mul_ps(rr, c[1]), d[0]), _mm_add_ps(_mm_mul_ps(rf, c[0]), d[1]));
    const __m128 o2 = pick(pick(_mm_add_ps(_mm_mul_ps(rr, c[2]), d[0]), _mm_add_ps(_mm_mul_ps(rf, c[1]), d[1])),
                           _mm_add_ps(_mm_mul_ps(ff, c[0]), d[2]));
    const __m128 o3 = pick(_mm_add_ps(_mm_mul_ps(rf, c[2]), d[1]), _mm_add_ps(_mm_mul_ps(ff, c[1]), d[2]));
    const __m128 o4 = _mm_add_ps(_mm_mul_ps(ff, c[2]), d[2]);
    _mm_store_ps(offset[0] + q, o0);
    _mm_store_ps(offset[1] + q, o1);
    _mm_store_ps(offset[2] + q, o2);
    _mm_store_ps(offset[3] + q, o3);
    _mm_store_ps(offset[4] + q, o4);
  }
  const float r2 = rise * rise, f2 = fall * fall;
  const float s0 = r2 * r2, s1 = r2 * (rise * fall), s2 = r2 * f2, s3 = (rise * fall) * f2, s4 = f2 * f2;
  for (size_t q = 0; q < quads; ++q)
    v = pick1(pick1(pick1(s0 * v + offset[0][q], s1 * v + offset[1][q]), pick1(s2 * v + offset[2][q], s3 * v + offset[3][q])),
              s4 * v + offset[4][q]);
  return v;
}

} // namespace

float synth_dsp_mod_envelope_follower::follow(float v, const float* in, float rise, float fall) {
  return rise <= fall ? follow_folded<true>(v, in, rise, fall) : follow_folded<false>(v, in, rise, fall);
}

void synth_dsp_mod_envelope_follower::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_envelope_follower_param;
  const synth_dsp_mod_slot s{p};
  const float* in = s.audio(b::input);
  if (!in) {
    p.out = 0.0f;
    return;
  }
  const float rise = dsp_lut_interpolate(synth_dsp_mod_sample_decay, synth_dsp_mod_decay_size, 127.0f * s.unit(b::rise_time));
  const float fall = dsp_lut_interpolate(synth_dsp_mod_sample_decay, synth_dsp_mod_decay_size, 127.0f * s.unit(b::fall_time));
  const float x4 = s.value(b::noise_floor);
  const float floor = x4 < 127.0f ? 0.999f * x4 / 128.0f : 0.999f;

  const float v = value = follow(value, in, rise, fall);
  const float above = v > floor ? v - floor : 0.0f;
  const float y = above * synth_dsp_mod_follower_gain(s.value(b::gain)) / (floor > 0.0f ? 1.0f - floor : 1.0f);
  p.out = y < 1.0f ? y : 1.0f;
}


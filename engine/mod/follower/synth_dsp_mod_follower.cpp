#include "engine/mod/follower/synth_dsp_mod_follower.h"

#include "engine/dsp/dsp_ladder.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "engine/mod/synth_dsp_mod_tables.h"
#include "engine/voice/synth_dsp_tables.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch_modules.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>

namespace {

// Audio far beyond any playable level, or not a number, would poison the followers' state:
// such samples read as silence.
inline float sane(float x) { return std::fabs(x) <= 1.0e4f ? x : 0.0f; }

// Follower gain: x/32 below 127 (unity at 32), 4 at 127.
inline float gain(float x) { return x < 127.0f ? x * (1.0f / 32.0f) : 4.0f; }

// Coefficient at position 3 x / 128 (3 at 127) of a decoded time byte.
inline float drum_coefficient(float x) {
  return dsp_lut_interpolate(synth_dsp_mod_drum_trigger_time, synth_dsp_mod_drum_trigger_time_size,
                             x < 127.0f ? 3.0f * x / 128.0f : 3.0f);
}

} // namespace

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
  const float y = above * gain(s.value(b::gain)) / (floor > 0.0f ? 1.0f - floor : 1.0f);
  p.out = y < 1.0f ? y : 1.0f;
}

float synth_dsp_mod_timbre_follower::cutoff(float sensitivity) {
  const float u = sensitivity < 127.0f ? 120.65f - 0.59531254f * sensitivity : 44.45f;
  const float n = std::floor(u);
  const size_t fine = static_cast<size_t>((u - n) * 256.0f);
  return 1.5f * dsp_osc_lut_note_increment[static_cast<size_t>(n)] * synth_dsp_mod_fine_pitch[fine];
}

namespace {

// The power followers P' = (P - v) d + v = d P + (1 - d) v, d = 0.99856144, are read once per
// block, so a block of n samples folds into P_n = d^n P_0 + sum_i (1 - d) d^(n-1-i) v_i: weights
// per sample, and no dependency from one sample to the next.
struct power_weights_t {
  float w[synth_dsp_block_size];
  float decay_block;
};
constexpr power_weights_t make_power_weights() {
  const double d = 0.99856144f;
  power_weights_t p{};
  double dk = 1.0;
  for (size_t i = synth_dsp_block_size; i-- > 0;) {
    p.w[i] = static_cast<float>((1.0 - d) * dk);
    dk *= d;
  }
  p.decay_block = static_cast<float>(dk);
  return p;
}
constexpr power_weights_t power_weights = make_power_weights();

// One trapezoidal one-pole high-pass stage over four samples in the lanes of `in`. With
// a = 1 - 2 G and b = 2 G the state runs s[n+1] = a s[n] + b in[n]; the low-pass output is
// s[n] + G (in[n] - s[n]) and the high-pass in[n] minus it, (1 - G) (in[n] - s[n]). The four
// next states come at once as a^(i+1) s + sum_j<=i a^(i-j) b in[j] (lane i): the input part by
// two shift-and-add steps (b in, then lanes i and i - 1, then lanes i and i - 2), so the stage
// waits on the previous state only through one multiply and one add per four samples. The
// stage returns in[n] - s[n] and leaves the factor 1 - G to its owner (its state then runs in
// units of its input divided by 1 - G). The cascade of four such high-passes is the ladder's
// 4th-order high-pass tap (1 - H)^4 without resonance.
struct hp_stage_t {
  __m128 a_pow; // a, a^2, a^3, a^4
  __m128 a1, a2, b;

  explicit hp_stage_t(float G) {
    const double a = 1.0 - 2.0 * static_cast<double>(G);
    a_pow = _mm_setr_ps(static_cast<float>(a), static_cast<float>(a * a), static_cast<float>(a * a * a),
                        static_cast<float>(a * a * a * a));
    a1 = _mm_set1_ps(static_cast<float>(a));
    a2 = _mm_set1_ps(static_cast<float>(a * a));
    b = _mm_set1_ps(2.0f * G);
  }

  static __m128 up1(__m128 v) { return _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 4)); }
  static __m128 up2(__m128 v) { return _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 8)); }

  // `s` holds the state in all lanes and is advanced by four samples.
  __m128 run(__m128 in, __m128& s) const {
    __m128 drive = _mm_mul_ps(b, in);
    drive = _mm_add_ps(drive, _mm_mul_ps(a1, up1(drive)));
    drive = _mm_add_ps(drive, _mm_mul_ps(a2, up2(drive)));
    const __m128 next = _mm_add_ps(_mm_mul_ps(a_pow, s), drive); // s[n+1..n+4]
    const __m128 current = _mm_move_ss(up1(next), s);             // s[n..n+3]
    s = _mm_shuffle_ps(next, next, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_sub_ps(in, current);
  }
};

} // namespace

void synth_dsp_mod_timbre_powers::process(const float* x, float G, float threshold) {
  constexpr size_t n = synth_dsp_block_size;
  const __m128 thr = _mm_set1_ps(threshold);
  const __m128 sign = _mm_set1_ps(-0.0f);
  alignas(16) float signal[n];
  __m128 input = _mm_setzero_ps(), high = _mm_setzero_ps();
  for (size_t i = 0; i < n; i += 4) {
    const __m128 v = _mm_loadu_ps(x + i);
    // Samples beyond 1e4 in size, or not numbers, count as silence, as those below the threshold.
    const __m128 size = _mm_andnot_ps(sign, v);
    const __m128 gated = _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(size, thr), _mm_cmple_ps(size, _mm_set1_ps(1.0e4f))), v);
    input = _mm_add_ps(input, _mm_mul_ps(_mm_loadu_ps(power_weights.w + i), _mm_mul_ps(gated, gated)));
    // Soft clip x (x^2 + 27) / (9 x^2 + 27), which reaches exactly +-1 at +-3; beyond, +-1.
    const __m128 c = _mm_max_ps(_mm_min_ps(gated, _mm_set1_ps(3.0f)), _mm_set1_ps(-3.0f));
    const __m128 c2 = _mm_mul_ps(c, c);
    _mm_store_ps(signal + i, _mm_div_ps(_mm_mul_ps(c, _mm_add_ps(c2, _mm_set1_ps(27.0f))),
                                        _mm_add_ps(_mm_mul_ps(_mm_set1_ps(9.0f), c2), _mm_set1_ps(27.0f))));
  }
  // Stage by stage over the whole block: only each stage's state links its groups of four
  // samples, so the groups of one stage overlap in the processor.
  // Stage k runs on its input divided by (1 - G)^k, and so does its state; the high-pass
  // output comes out divided by (1 - G)^4.
  if (!(G >= 0.0f))
    G = 0.0f;
  if (G > 0.5f)
    G = 0.5f;
  const hp_stage_t hp{G};
  const float rest = 1.0f - G;
  const float scale[4] = {1.0f, rest, rest * rest, rest * rest * rest};
  __m128 s[4];
  for (size_t k = 0; k < 4; ++k) {
    s[k] = _mm_set1_ps(stage[k] / scale[k]);
    for (size_t i = 0; i < n; i += 4)
      _mm_store_ps(signal + i, hp.run(_mm_load_ps(signal + i), s[k]));
  }
  for (size_t k = 0; k < 4; ++k)
    stage[k] = _mm_cvtss_f32(s[k]) * scale[k];
  for (size_t i = 0; i < n; i += 4) {
    const __m128 h = _mm_load_ps(signal + i);
    high = _mm_add_ps(high, _mm_mul_ps(_mm_loadu_ps(power_weights.w + i), _mm_mul_ps(h, h)));
  }
  alignas(16) float in_part[4], high_part[4];
  _mm_store_ps(in_part, input);
  _mm_store_ps(high_part, high);
  input_power = power_weights.decay_block * input_power + ((in_part[0] + in_part[1]) + (in_part[2] + in_part[3]));
  const float rest2 = rest * rest, rest8 = (rest2 * rest2) * (rest2 * rest2);
  highpass_power = power_weights.decay_block * highpass_power +
                   rest8 * ((high_part[0] + high_part[1]) + (high_part[2] + high_part[3]));
}

void synth_dsp_mod_timbre_follower::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_timbre_follower_param;
  const synth_dsp_mod_slot s{p};
  const float* in = s.audio(b::input);
  if (!in) {
    p.out = 0.0f;
    return;
  }
  // The filter gain follows the sensitivity, which seldom moves: it is worked out again only
  // when the decoded value changes.
  const float sensitivity = s.value(b::sensitivity);
  if (!(sensitivity == last_sensitivity)) {
    dsp_filter_ladder_multimode ladder;
    ladder.set_coefficients(cutoff(sensitivity), 0.0f);
    last_sensitivity = sensitivity;
    last_gain = ladder.G;
  }
  powers.process(in, last_gain, s.unit(b::noise_floor));
  const float input = powers.input_power;
  const float high = powers.highpass_power;

  const float r = 1000.0f * high / (input + 1.0f);
  const float time = ratio <= r ? s.unit(b::rise_time) : s.unit(b::fall_time);
  const float c = dsp_lut_interpolate(synth_dsp_glide_coefficient, synth_dsp_smoothing_size, 127.0f * time);
  ratio = (ratio - r) * c + r;
  const float y = ratio * gain(s.value(b::gain));
  p.out = y > 0.0f ? (y < 1.0f ? y : 1.0f) : 0.0f;
}

void synth_dsp_mod_drum_trigger::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_drum_trigger_param;
  const synth_dsp_mod_slot s{p};
  const float* in = s.audio(b::input);
  if (!in) {
    p.out = 0.0f;
    return;
  }
  const float attack = drum_coefficient(s.value(b::attack));
  const float release = drum_coefficient(s.value(b::release));
  const float threshold = s.unit(b::threshold);
  const float x5 = s.value(b::gain);
  const float g = x5 < 127.0f ? x5 / 1536.0f : 1.0f / 12.0f;

  // The timbre estimate is not used here.
  float x[synth_dsp_block_size];
  for (size_t i = 0; i < synth_dsp_block_size; ++i)
    x[i] = sane(in[i]);
  const float sum = follower.process_sum(x, attack, release);

  float d = g * sum - threshold;
  d = d > 0.0f ? (d < 1.0f ? d : 1.0f) : 0.0f;
  const float before = previous;
  previous = d;
  // While the detection rises the output is held at 0 and the trigger fires; the value shows
  // from the peak on and follows the decay.
  if (d > before) {
    s.fire(b::trigger_out);
    p.out = 0.0f;
  } else {
    p.out = d;
  }
}

#include "engine/mod/follower/synth_dsp_mod_timbre_follower.h"

#include "engine/dsp/dsp_ladder.h"
#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/mod/follower/synth_dsp_mod_follower_gain.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "engine/voice/synth_dsp_tables.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch_modules.h"

#include <cmath>
#include <emmintrin.h>

float synth_dsp_mod_timbre_follower::cutoff(float sensitivity) {
  const float u = sensitivity < 127.0f ? 120.65f - 0.59531254f * sensitivity : 44.45f;
  const float n = std::floor(u);
  const size_t fine = static_cast<size_t>((u - n) * 256.0f);
  return 1.5f * dsp_osc_lut_note_increment[static_cast<size_t>(n)] * synth_dsp_mod_fine_pitch[fine];
}

namespace {

// The power followers P' = (P - v) d + v = d P + (1 - d) v, d the 100 ms one-pole factor, are
// read once per block, so a block of n samples folds into
// P_n = d^n P_0 + sum_i (1 - d) d^(n-1-i) v_i: weights per sample, and no dependency from one
// sample to the next.
struct power_weights_t {
  float w[synth_dsp_block_size];
  float decay_block;
};
constexpr power_weights_t make_power_weights() {
  const double d = static_cast<double>(dsp_one_pole_100ms_per_sample);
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
  G = dsp_clamp(G, 0.0f, 0.5f);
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
  ratio = (ratio - r) * synth_dsp_mod_block_decay(127.0f * time) + r;
  const float y = ratio * synth_dsp_mod_follower_gain(s.value(b::gain));
  p.out = dsp_clamp(y, 0.0f, 1.0f);
}


#pragma once
// Three-band envelope follower for onset detection. Two fixed state-variable filters split the
// input into a low band (low-pass of A), a mid band (low-pass of B) and a high band (high-pass of
// B); each band's squared signal is peak-held between local maxima, then followed by a fast
// follower (attack and release chosen per call) and a slow one (60 dB in 200 ms).
//
// The four filter states s1A, s2A, s1B, s2B share one SSE vector; the three bands run side by
// side in lanes 0..2 of another (lane 3 repeats the high band and is never read). Lane-wise SSE
// arithmetic rounds exactly as the scalar operations do.

#include "engine/dsp/dsp_math.h"

#include <cmath>
#include <cstddef>
#include <emmintrin.h>

// Each filter, hp = (x - (k1 s1 + s2)) a, bp = s1 + g hp, lp = s2 + g bp, s1' = bp + g hp,
// s2' = g bp + lp, is linear in its state: s' = s + E s + N x with
//   E = [-2 g a k1, -2 g a; 2 g - 2 g^2 a k1, -2 g^2 a],  N = [2 g a; 2 g^2 a].
// The states move by small corrections, so rounding the coefficients does not move the filters'
// gain at low frequencies. Two samples at once, s'' = s + (M^2 - I) s + M N x0 + N x1 with
// M = I + E: the state then waits on one multiply and two adds per two samples.
// The bands come from neighbouring states: lp = (s2 + s2') / 2 and hp = (s1' - s1) / (2 g).
// The band signals are kept as 2 lp and 2 g hp; peak hold and followers are homogeneous, so the
// scale passes through them and is undone where the bands are summed.
struct dsp_envelope_follower_coefficients_t {
  // Lanes: s1A, s2A, s1B, s2B. A state's own coefficient in `own`, its partner's in `other`.
  float own1[4], other1[4], in1[4];           // one sample
  float own2[4], other2[4], in20[4], in21[4]; // two samples, inputs x0 and x1
  float unscale[4];                           // band lanes: 1/4, 1/4, 1/(2 g_B)^2, 1/(2 g_B)^2
};
constexpr dsp_envelope_follower_coefficients_t dsp_envelope_follower_make_coefficients() {
  // A: g = 0.011306921, k1 = 2.011307, a = 0.977764; B: g = 0.12120319, k1 = 2.1212032,
  // a = 0.7954839.
  const float gf[2] = {0.011306921f, 0.12120319f};
  const float k1f[2] = {2.011307f, 2.1212032f};
  const float af[2] = {0.977764f, 0.7954839f};
  dsp_envelope_follower_coefficients_t c{};
  for (size_t f = 0; f < 2; ++f) {
    const double g = gf[f], k1 = k1f[f], a = af[f];
    const double e[2][2] = {{-2.0 * g * a * k1, -2.0 * g * a}, {2.0 * g - 2.0 * g * g * a * k1, -2.0 * g * g * a}};
    const double n[2] = {2.0 * g * a, 2.0 * g * g * a};
    for (size_t r = 0; r < 2; ++r) {
      const size_t lane = 2 * f + r, o = 1 - r;
      // M^2 - I = E^2 + 2 E, M N = N + E N.
      const double e2_own = e[r][0] * e[0][r] + e[r][1] * e[1][r] + 2.0 * e[r][r];
      const double e2_other = e[r][0] * e[0][o] + e[r][1] * e[1][o] + 2.0 * e[r][o];
      c.own1[lane] = static_cast<float>(e[r][r]);
      c.other1[lane] = static_cast<float>(e[r][o]);
      c.in1[lane] = static_cast<float>(n[r]);
      c.own2[lane] = static_cast<float>(e2_own);
      c.other2[lane] = static_cast<float>(e2_other);
      c.in20[lane] = static_cast<float>(n[r] + e[r][0] * n[0] + e[r][1] * n[1]);
      c.in21[lane] = static_cast<float>(n[r]);
    }
  }
  const double two_g = 2.0 * static_cast<double>(gf[1]);
  c.unscale[0] = c.unscale[1] = 0.25f;
  c.unscale[2] = c.unscale[3] = static_cast<float>(1.0 / (two_g * two_g));
  return c;
}
inline constexpr dsp_envelope_follower_coefficients_t dsp_envelope_follower_coefficients =
    dsp_envelope_follower_make_coefficients();

class dsp_envelope_follower {
public:
  // One sample. Returns the envelope sqrt(F1 + F2 + F3) of the fast followers and writes the
  // timbre estimate (2 S3 + S2) / (S3 + S1 + 1 + S2) of the slow ones. `attack` and `release`
  // are per-sample one-pole coefficients.
  float process_with_timbre(float x, float attack, float release, float* timbre);
  // The envelope alone.
  float process(float x, float attack, float release);
  // The sum of the envelopes of n samples, as n calls of `process` would give (up to rounding).
  // For owners that read the envelope only: the slow followers, which serve the timbre estimate
  // alone, are left where they were.
  template <size_t n>
  float process_sum(const float (&x)[n], float attack, float release);

private:
  // The whole state in registers.
  struct lanes_t {
    __m128 z;             // s1A, s2A, s1B, s2B
    __m128 older, newer;  // scaled squared band values two and one samples back
    __m128 up, down;      // older < newer, older > newer
    __m128 peak, fast, slow;
  };
  // Per-call constants of the followers.
  struct rates_t {
    __m128 release, attack_xor_release;
  };
  lanes_t load() const;
  void store(const lanes_t& v);
  static rates_t rates(float attack, float release);
  // The band signals of the sample between states z and z1.
  static __m128 bands(__m128 z, __m128 z1);
  // One sample of the band followers on the band signals y, the slow ones too when `timbre`;
  // returns the fast followers.
  template <bool timbre>
  static __m128 follow(lanes_t& v, __m128 y, const rates_t& r);
  // Sum of the unscaled fast followers of the bands, one sum per lane of four samples' vectors.
  static __m128 band_sums(__m128 f0, __m128 f1, __m128 f2, __m128 f3);

  float z_[4] = {};
  float older_[4] = {}, newer_[4] = {};
  float peak_[4] = {}, fast_[4] = {}, slow_[4] = {};
};

inline dsp_envelope_follower::lanes_t dsp_envelope_follower::load() const {
  lanes_t v;
  v.z = _mm_loadu_ps(z_);
  v.older = _mm_loadu_ps(older_);
  v.newer = _mm_loadu_ps(newer_);
  v.up = _mm_cmplt_ps(v.older, v.newer);
  v.down = _mm_cmplt_ps(v.newer, v.older);
  v.peak = _mm_loadu_ps(peak_);
  v.fast = _mm_loadu_ps(fast_);
  v.slow = _mm_loadu_ps(slow_);
  return v;
}

inline void dsp_envelope_follower::store(const lanes_t& v) {
  _mm_storeu_ps(z_, v.z);
  _mm_storeu_ps(older_, v.older);
  _mm_storeu_ps(newer_, v.newer);
  _mm_storeu_ps(peak_, v.peak);
  _mm_storeu_ps(fast_, v.fast);
  _mm_storeu_ps(slow_, v.slow);
}

inline dsp_envelope_follower::rates_t dsp_envelope_follower::rates(float attack, float release) {
  const __m128 r = _mm_set1_ps(release);
  return {r, _mm_xor_ps(_mm_set1_ps(attack), r)};
}

inline __m128 dsp_envelope_follower::bands(__m128 z, __m128 z1) {
  // Lanes 2 lp_A, 2 lp_B, 2 g hp_B, 2 g hp_B.
  return _mm_shuffle_ps(_mm_add_ps(z, z1), _mm_sub_ps(z1, z), _MM_SHUFFLE(2, 2, 3, 1));
}

template <bool timbre>
inline __m128 dsp_envelope_follower::follow(lanes_t& v, __m128 y, const rates_t& r) {
  const __m128 e = _mm_mul_ps(y, y);
  // Hold the peak while the squared signal rises (older < newer < e, and e above the held
  // peak); at a local maximum (neither older > newer nor newer < e) take it as the new peak.
  // The band value u is the held peak. This sample's comparisons of newer and e are the next
  // sample's comparisons of older and newer.
  const __m128 rising = _mm_cmplt_ps(v.newer, e);
  const __m128 falling = _mm_cmplt_ps(e, v.newer);
  const __m128 moving = _mm_or_ps(v.down, rising);
  // Squares are >= 0, so a cleared e leaves the peak as it is.
  const __m128 held = _mm_max_ps(_mm_and_ps(_mm_and_ps(v.up, rising), e), v.peak);
  const __m128 u = _mm_or_ps(_mm_and_ps(moving, held), _mm_andnot_ps(moving, v.newer));
  v.peak = u;
  v.older = v.newer;
  v.newer = e;
  v.up = rising;
  v.down = falling;

  // Fast follower F = (F - u) (attack when F < u, else release) + u; slow follower
  // S = (S - u) c + u, c the 200 ms factor.
  const __m128 c = _mm_xor_ps(r.release, _mm_and_ps(_mm_cmplt_ps(v.fast, u), r.attack_xor_release));
  v.fast = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(v.fast, u), c), u);
  if constexpr (timbre)
    v.slow = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(v.slow, u), _mm_set1_ps(dsp_one_pole_200ms_per_sample)), u);
  return v.fast;
}

inline __m128 dsp_envelope_follower::band_sums(__m128 f0, __m128 f1, __m128 f2, __m128 f3) {
  // Transposed, lane i holds sample i's bands: F1 + F2 (same scale) then F3.
  const __m128 unscale = _mm_loadu_ps(dsp_envelope_follower_coefficients.unscale);
  _MM_TRANSPOSE4_PS(f0, f1, f2, f3);
  const __m128 low = _mm_mul_ps(_mm_add_ps(f0, f1), _mm_shuffle_ps(unscale, unscale, _MM_SHUFFLE(0, 0, 0, 0)));
  return _mm_add_ps(low, _mm_mul_ps(f2, _mm_shuffle_ps(unscale, unscale, _MM_SHUFFLE(2, 2, 2, 2))));
}

inline float dsp_envelope_follower::process(float x, float attack, float release) {
  constexpr const dsp_envelope_follower_coefficients_t& k = dsp_envelope_follower_coefficients;
  lanes_t v = load();
  const __m128 swapped = _mm_shuffle_ps(v.z, v.z, _MM_SHUFFLE(2, 3, 0, 1));
  const __m128 z1 = _mm_add_ps(_mm_add_ps(v.z, _mm_mul_ps(_mm_loadu_ps(k.in1), _mm_set1_ps(x))),
                               _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(k.own1), v.z), _mm_mul_ps(_mm_loadu_ps(k.other1), swapped)));
  const __m128 f = follow<true>(v, bands(v.z, z1), rates(attack, release));
  v.z = z1;
  store(v);
  return std::sqrt(_mm_cvtss_f32(band_sums(f, f, f, f)));
}

template <size_t n>
float dsp_envelope_follower::process_sum(const float (&x)[n], float attack, float release) {
  static_assert(n % 4 == 0);
  constexpr const dsp_envelope_follower_coefficients_t& k = dsp_envelope_follower_coefficients;
  lanes_t v = load();
  const rates_t r = rates(attack, release);
  const __m128 own1 = _mm_loadu_ps(k.own1), other1 = _mm_loadu_ps(k.other1), in1 = _mm_loadu_ps(k.in1);
  const __m128 own2 = _mm_loadu_ps(k.own2), other2 = _mm_loadu_ps(k.other2);
  const __m128 in20 = _mm_loadu_ps(k.in20), in21 = _mm_loadu_ps(k.in21);
  // Four samples at a time, the filters two at a time; the square root of four samples' band
  // sums in one vector. Four running sums, added at the end, take the place of one.
  __m128 sums = _mm_setzero_ps();
  for (size_t i = 0; i < n; i += 4) {
    __m128 f[4];
    for (size_t j = 0; j < 4; j += 2) {
      const __m128 x0 = _mm_set1_ps(x[i + j]), x1 = _mm_set1_ps(x[i + j + 1]);
      const __m128 z = v.z;
      const __m128 swapped = _mm_shuffle_ps(z, z, _MM_SHUFFLE(2, 3, 0, 1));
      const __m128 z1 = _mm_add_ps(_mm_add_ps(z, _mm_mul_ps(in1, x0)), _mm_add_ps(_mm_mul_ps(own1, z), _mm_mul_ps(other1, swapped)));
      const __m128 z2 = _mm_add_ps(_mm_add_ps(z, _mm_add_ps(_mm_mul_ps(in20, x0), _mm_mul_ps(in21, x1))),
                                   _mm_add_ps(_mm_mul_ps(own2, z), _mm_mul_ps(other2, swapped)));
      v.z = z2;
      f[j] = follow<false>(v, bands(z, z1), r);
      f[j + 1] = follow<false>(v, bands(z1, z2), r);
    }
    sums = _mm_add_ps(sums, _mm_sqrt_ps(band_sums(f[0], f[1], f[2], f[3])));
  }
  alignas(16) float part[4];
  _mm_store_ps(part, sums);
  store(v);
  return ((part[0] + part[1]) + part[2]) + part[3];
}

inline float dsp_envelope_follower::process_with_timbre(float x, float attack, float release, float* timbre) {
  const float envelope = process(x, attack, release);
  const float* unscale = dsp_envelope_follower_coefficients.unscale;
  const float s1 = slow_[0] * unscale[0], s2 = slow_[1] * unscale[1], s3 = slow_[2] * unscale[2];
  *timbre = (2.0f * s3 + s2) / (s3 + s1 + 1.0f + s2);
  return envelope;
}

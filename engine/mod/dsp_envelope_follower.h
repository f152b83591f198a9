#pragma once
// Three-band envelope follower for onset detection. Two fixed state-variable filters split the
// input into a low band (low-pass of A), a mid band (low-pass of B) and a high band (high-pass of
// B); each band's squared signal is peak-held between local maxima, then followed by a fast
// follower (attack and release chosen per call) and a slow one (about 1.4 s at 48 kHz).
//
// The three bands run side by side in lanes 0..2 of SSE vectors (lane 3 is idle): lane 0 holds
// filter A, lanes 1 and 2 both hold filter B (the same arithmetic on the same values, so the
// two copies stay identical), and lane 2 reads the high-pass where the others read the low-pass.
// Lane-wise SSE arithmetic rounds exactly as the scalar operations do.

#include <cmath>
#include <cstddef>
#include <emmintrin.h>

// The filter hp = (x - (k1 s1 + s2)) a, bp = s1 + g hp, lp = s2 + g bp, s1' = bp + g hp,
// s2' = g bp + lp, with k1 = 2 + g and a = 1 / (1 + g)^2, rewritten in terms of d = x - s2:
//   s1' = s1 + 2 g hp = s1 + (2 g a) d - (2 g a k1) s1
//   s2' = s2 + 2 g bp = s2 + (2 g^2 a) d + (2 g (1 - g a k1)) s1,   lp = s2 + g bp.
// The state then waits on one subtraction, one multiply and two adds per sample instead of a
// chain through hp, bp and lp, and the updates stay small corrections to s1 and s2, so the
// rounding of the coefficients does not move the filters' gain at low frequencies.
// The band signal y (lp = s2 + g bp in lanes 0 and 1, hp in lane 2) is y_s2 s2 + y_d d + y_s1 s1.
struct dsp_envelope_follower_filters_t {
  float y_s2[4], y_d[4], y_s1[4];
  float h_d[4], h_s1[4]; // 2 g hp = h_d d - h_s1 s1
  float t_d[4], t_s1[4]; // 2 g bp = t_d d + t_s1 s1
};
constexpr dsp_envelope_follower_filters_t dsp_envelope_follower_make_filters() {
  // A: g = 0.011306921, k1 = 2.011307, a = 0.977764; B: g = 0.12120319, k1 = 2.1212032,
  // a = 0.7954839.
  const float gf[2] = {0.011306921f, 0.12120319f};
  const float k1f[2] = {2.011307f, 2.1212032f};
  const float af[2] = {0.977764f, 0.7954839f};
  dsp_envelope_follower_filters_t c{};
  for (size_t lane = 0; lane < 3; ++lane) {
    const size_t f = lane == 0 ? 0 : 1;
    const double g = gf[f], k1 = k1f[f], a = af[f];
    if (lane < 2) { // lp = s2 + g^2 a d + g (1 - g a k1) s1
      c.y_s2[lane] = 1.0f;
      c.y_d[lane] = static_cast<float>(g * g * a);
      c.y_s1[lane] = static_cast<float>(g * (1.0 - g * a * k1));
    } else { // hp = a d - a k1 s1
      c.y_d[lane] = af[f];
      c.y_s1[lane] = static_cast<float>(-a * k1);
    }
    c.h_d[lane] = static_cast<float>(2.0 * g * a);
    c.h_s1[lane] = static_cast<float>(2.0 * g * a * k1);
    c.t_d[lane] = static_cast<float>(2.0 * g * g * a);
    c.t_s1[lane] = static_cast<float>(2.0 * g * (1.0 - g * a * k1));
  }
  return c;
}
// Per-lane filter coefficients (lane 0 filter A, lanes 1 and 2 filter B, lane 3 idle).
inline constexpr dsp_envelope_follower_filters_t dsp_envelope_follower_filters =
    dsp_envelope_follower_make_filters();

class dsp_envelope_follower {
public:
  // One sample. Returns the envelope sqrt(F1 + F2 + F3) of the fast followers and writes the
  // timbre estimate (2 S3 + S2) / (S3 + S1 + 1 + S2) of the slow ones. `attack` and `release`
  // are per-sample one-pole coefficients.
  float process_with_timbre(float x, float attack, float release, float* timbre);
  // The envelope alone.
  float process(float x, float attack, float release);
  // The sum of the envelopes of n samples, as n calls of `process` would give (up to the order
  // of the additions).
  template <size_t n>
  float process_sum(const float (&x)[n], float attack, float release);

private:
  // The whole state, one lane per band.
  struct lanes_t {
    __m128 s1, s2;
    __m128 older, newer; // squared values two and one samples back
    __m128 peak, fast, slow;
  };
  lanes_t load() const;
  void store(const lanes_t& v);
  // One sample; returns the fast followers.
  static __m128 step(lanes_t& v, float x, __m128 attack, __m128 release);
  // F1 + F2 + F3.
  static float fast_sum(__m128 fast);

  float s1_[4] = {}, s2_[4] = {};
  float older_[4] = {}, newer_[4] = {};
  float peak_[4] = {}, fast_[4] = {}, slow_[4] = {};
};

inline dsp_envelope_follower::lanes_t dsp_envelope_follower::load() const {
  return {_mm_loadu_ps(s1_),    _mm_loadu_ps(s2_),   _mm_loadu_ps(older_), _mm_loadu_ps(newer_),
          _mm_loadu_ps(peak_), _mm_loadu_ps(fast_), _mm_loadu_ps(slow_)};
}

inline void dsp_envelope_follower::store(const lanes_t& v) {
  _mm_storeu_ps(s1_, v.s1);
  _mm_storeu_ps(s2_, v.s2);
  _mm_storeu_ps(older_, v.older);
  _mm_storeu_ps(newer_, v.newer);
  _mm_storeu_ps(peak_, v.peak);
  _mm_storeu_ps(fast_, v.fast);
  _mm_storeu_ps(slow_, v.slow);
}

inline __m128 dsp_envelope_follower::step(lanes_t& v, float x, __m128 attack, __m128 release) {
  constexpr const dsp_envelope_follower_filters_t& k = dsp_envelope_follower_filters;
  const auto select = [](__m128 mask, __m128 yes, __m128 no) {
    return _mm_xor_ps(no, _mm_and_ps(mask, _mm_xor_ps(yes, no)));
  };
  // Filters.
  const __m128 d = _mm_sub_ps(_mm_set1_ps(x), v.s2);
  const __m128 t = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(k.t_d), d), _mm_mul_ps(_mm_loadu_ps(k.t_s1), v.s1));
  const __m128 h = _mm_sub_ps(_mm_mul_ps(_mm_loadu_ps(k.h_d), d), _mm_mul_ps(_mm_loadu_ps(k.h_s1), v.s1));
  const __m128 y = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(k.y_s2), v.s2), _mm_mul_ps(_mm_loadu_ps(k.y_d), d)),
                              _mm_mul_ps(_mm_loadu_ps(k.y_s1), v.s1));
  v.s1 = _mm_add_ps(v.s1, h);
  v.s2 = _mm_add_ps(v.s2, t);
  const __m128 e = _mm_mul_ps(y, y);

  // Hold the peak while the squared signal rises (older < newer < e, and e above the held
  // peak); at a local maximum (neither older > newer nor newer < e) take it as the new peak.
  // The band value u is the held peak.
  const __m128 rising = _mm_cmplt_ps(v.newer, e);
  const __m128 higher = _mm_and_ps(_mm_cmplt_ps(v.older, v.newer), rising);
  // Squares are >= 0, so a cleared e leaves the peak as it is.
  const __m128 held = _mm_max_ps(_mm_and_ps(higher, e), v.peak);
  const __m128 u = select(_mm_or_ps(_mm_cmpgt_ps(v.older, v.newer), rising), held, v.newer);
  v.peak = u;
  v.older = v.newer;
  v.newer = e;

  // Fast follower F = (F - u) (attack when F < u, else release) + u; slow follower
  // S = (S - u) 0.99928045 + u.
  const __m128 c = select(_mm_cmplt_ps(v.fast, u), attack, release);
  v.fast = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(v.fast, u), c), u);
  v.slow = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(v.slow, u), _mm_set1_ps(0.99928045f)), u);

  return v.fast;
}

inline float dsp_envelope_follower::fast_sum(__m128 fast) {
  alignas(16) float f[4];
  _mm_store_ps(f, fast);
  return f[0] + f[1] + f[2];
}

inline float dsp_envelope_follower::process(float x, float attack, float release) {
  lanes_t v = load();
  const float f = fast_sum(step(v, x, _mm_set1_ps(attack), _mm_set1_ps(release)));
  store(v);
  return std::sqrt(f);
}

template <size_t n>
float dsp_envelope_follower::process_sum(const float (&x)[n], float attack, float release) {
  static_assert(n % 4 == 0);
  lanes_t v = load();
  const __m128 a = _mm_set1_ps(attack), r = _mm_set1_ps(release);
  // Four samples at a time: transposed, the bands of four samples add up lane-wise, in the same
  // order F1 + F2 + F3, and one vector square root serves all four. Four running sums, added
  // at the end, take the place of one.
  __m128 sums = _mm_setzero_ps();
  for (size_t i = 0; i < n; i += 4) {
    __m128 f0 = step(v, x[i], a, r);
    __m128 f1 = step(v, x[i + 1], a, r);
    __m128 f2 = step(v, x[i + 2], a, r);
    __m128 f3 = step(v, x[i + 3], a, r);
    _MM_TRANSPOSE4_PS(f0, f1, f2, f3);
    sums = _mm_add_ps(sums, _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(f0, f1), f2)));
  }
  alignas(16) float part[4];
  _mm_store_ps(part, sums);
  store(v);
  return ((part[0] + part[1]) + part[2]) + part[3];
}

inline float dsp_envelope_follower::process_with_timbre(float x, float attack, float release, float* timbre) {
  const float envelope = process(x, attack, release);
  const float s1 = slow_[0], s2 = slow_[1], s3 = slow_[2];
  *timbre = (2.0f * s3 + s2) / (s3 + s1 + 1.0f + s2);
  return envelope;
}

#include "engine/fx/filter/dsp_filter_ladder.h"

#include "engine/fx/filter/dsp_filter_lanes.h"

namespace {

constexpr size_t group = dsp_filter_ramp::group;

// The coefficients of each sample of a group.
struct coefficients_t {
  float L[group];
  float G[group];
  float k[group];
  float norm[group];

  void fill(const float* c, const float* q, size_t count);
  void apply(dsp_filter_ladder_multimode& f, size_t j) const {
    f.L = L[j];
    f.G = G[j];
    f.k = k[j];
    f.norm = norm[j];
  }
};

// What dsp_filter_ladder_multimode::set_coefficients gives for each (c, q), four samples at a
// time: every lane takes the same operations, and masks pick the branch (the unpicked one may
// divide by anything, harmlessly). maxps returns its second operand for a NaN, as the limit at 0
// does.
void coefficients_t::fill(const float* c, const float* q, size_t count) {
  constexpr float half_pi = 1.57079632679f;
  const __m128 zero = _mm_setzero_ps();
  const __m128 one = _mm_set1_ps(1.0f);
  const __m128 hp = _mm_set1_ps(half_pi);
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128 x = _mm_max_ps(_mm_loadu_ps(c + i), zero);
    const __m128 low = _mm_div_ps(one, _mm_add_ps(one, dsp_filter_tan_approx4(_mm_mul_ps(x, hp))));
    const __m128 high = _mm_sub_ps(
        one, _mm_div_ps(one, _mm_add_ps(one, dsp_filter_tan_approx4(_mm_sub_ps(hp, _mm_mul_ps(x, hp))))));
    const __m128 l = dsp_select4(_mm_cmplt_ps(x, _mm_set1_ps(0.5f)), low,
                                        dsp_select4(_mm_cmplt_ps(x, one), high, zero));
    const __m128 g = _mm_sub_ps(one, l);
    const __m128 feedback = _mm_mul_ps(_mm_loadu_ps(q + i), _mm_set1_ps(4.01f));
    const __m128 g2 = _mm_mul_ps(g, g);
    _mm_storeu_ps(L + i, l);
    _mm_storeu_ps(G + i, g);
    _mm_storeu_ps(k + i, feedback);
    _mm_storeu_ps(norm + i, _mm_div_ps(one, _mm_add_ps(one, _mm_mul_ps(_mm_mul_ps(feedback, g2), g2))));
  }
  for (; i < count; ++i) {
    dsp_filter_ladder_multimode f;
    f.set_coefficients(c[i], q[i]);
    L[i] = f.L;
    G[i] = f.G;
    k[i] = f.k;
    norm[i] = f.norm;
  }
}

} // namespace

void dsp_filter_ladder::process(const float* in, float* out, size_t n, dsp_filter_ladder_mode_t mode, float cutoff,
                                float resonance, bool saturate) {
  // The tap is chosen once per call, outside the sample loop. While cutoff and resonance move,
  // the coefficients of a group of samples are computed together ahead of the filter's chain.
  auto run = [&](auto tap) { ramp.run_filter<coefficients_t>(filter, in, out, n, cutoff, resonance, saturate, tap); };
  using f_t = const dsp_filter_ladder_multimode&;
  switch (mode) {
  case dsp_filter_ladder_lp1: return run([](f_t f) { return f.lp1; });
  case dsp_filter_ladder_lp2: return run([](f_t f) { return f.lp2; });
  case dsp_filter_ladder_lp3: return run([](f_t f) { return f.lp3; });
  case dsp_filter_ladder_hp1: return run([](f_t f) { return f.hp1(); });
  case dsp_filter_ladder_hp2: return run([](f_t f) { return f.hp2(); });
  case dsp_filter_ladder_hp3: return run([](f_t f) { return f.hp3(); });
  case dsp_filter_ladder_hp4: return run([](f_t f) { return f.hp4(); });
  case dsp_filter_ladder_bp1: return run([](f_t f) { return f.bp1(); });
  case dsp_filter_ladder_bp2: return run([](f_t f) { return f.bp2(); });
  case dsp_filter_ladder_notch: return run([](f_t f) { return f.notch(); });
  case dsp_filter_ladder_phaser: return run([](f_t f) { return f.phaser(); });
  default: return run([](f_t f) { return f.lp4; });
  }
}

#include "engine/fx/filter/dsp_filter_svf.h"

#include "engine/fx/filter/dsp_filter_lanes.h"

namespace {

constexpr size_t group = dsp_filter_ramp::group;

// The coefficients of each sample of a group.
struct coefficients_t {
  float g[group];
  float r[group];
  float g_plus_r[group];
  float h[group];

  void fill(const float* c, const float* q, size_t count);
  void apply(dsp_filter_svf_multimode& f, size_t j) const {
    f.g = g[j];
    f.r = r[j];
    f.g_plus_r = g_plus_r[j];
    f.h = h[j];
  }
};

// What dsp_filter_svf_multimode::set_coefficients gives for each (c, q), four samples at a time:
// every lane takes the same operations, and a mask picks the branch. maxps returns its second
// operand for a NaN, as the limit at 0 does.
void coefficients_t::fill(const float* c, const float* q, size_t count) {
  constexpr float half_pi = 1.57079632679f;
  const __m128 one = _mm_set1_ps(1.0f);
  const __m128 hp = _mm_set1_ps(half_pi);
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128 x = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(c + i), _mm_setzero_ps()), _mm_set1_ps(0.99f));
    const __m128 low = dsp_filter_tan_approx4(_mm_mul_ps(x, hp));
    const __m128 high = _mm_div_ps(one, dsp_filter_tan_approx4(_mm_mul_ps(_mm_sub_ps(one, x), hp)));
    const __m128 gain = dsp_select4(_mm_cmplt_ps(x, _mm_set1_ps(0.5f)), low, high);
    const __m128 damping =
        _mm_mul_ps(_mm_set1_ps(2.0f), _mm_sub_ps(one, _mm_mul_ps(_mm_set1_ps(1.02f), _mm_loadu_ps(q + i))));
    const __m128 sum = _mm_add_ps(gain, damping);
    _mm_storeu_ps(g + i, gain);
    _mm_storeu_ps(r + i, damping);
    _mm_storeu_ps(g_plus_r + i, sum);
    _mm_storeu_ps(h + i, _mm_div_ps(one, _mm_add_ps(one, _mm_mul_ps(gain, sum))));
  }
  for (; i < count; ++i) {
    dsp_filter_svf_multimode f;
    f.set_coefficients(c[i], q[i]);
    g[i] = f.g;
    r[i] = f.r;
    g_plus_r[i] = f.g_plus_r;
    h[i] = f.h;
  }
}

} // namespace

void dsp_filter_svf::process(const float* in, float* out, size_t n, dsp_filter_svf_mode_t mode, float cutoff,
                             float resonance, bool clip) {
  // The tap is chosen once per call, outside the sample loop. While cutoff and resonance move,
  // the coefficients of a group of samples are computed together ahead of the filter's chain.
  auto run = [&](auto tap) { ramp.run_filter<coefficients_t>(filter, in, out, n, cutoff, resonance, clip, tap); };
  using f_t = const dsp_filter_svf_multimode&;
  switch (mode) {
  case dsp_filter_svf_hp2: return run([](f_t f) { return f.hp2(); });
  case dsp_filter_svf_bp2: return run([](f_t f) { return f.bp2(); });
  case dsp_filter_svf_notch: return run([](f_t f) { return f.notch(); });
  default: return run([](f_t f) { return f.lp2(); });
  }
}

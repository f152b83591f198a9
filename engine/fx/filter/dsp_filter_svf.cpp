#include "engine/fx/filter/dsp_filter_svf.h"

#include "engine/fx/filter/dsp_filter_lanes.h"

namespace {

constexpr size_t chunk = dsp_filter_ramp::chunk;

// The coefficients of each sample of a chunk.
struct coefficients_t {
  float g[chunk];
  float r[chunk];
  float g_plus_r[chunk];
  float h[chunk];
};

// What dsp_filter_svf_multimode::set_coefficients gives for each (c, q), four samples at a time:
// every lane takes the same operations, and a mask picks the branch. maxps returns its second
// operand for a NaN, as the limit at 0 does.
void coefficients(const float* c, const float* q, size_t count, coefficients_t& out) {
  constexpr float half_pi = 1.57079632679f;
  const __m128 one = _mm_set1_ps(1.0f);
  const __m128 hp = _mm_set1_ps(half_pi);
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128 x = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(c + i), _mm_setzero_ps()), _mm_set1_ps(0.99f));
    const __m128 low = dsp_filter_tan_approx4(_mm_mul_ps(x, hp));
    const __m128 high = _mm_div_ps(one, dsp_filter_tan_approx4(_mm_mul_ps(_mm_sub_ps(one, x), hp)));
    const __m128 g = dsp_filter_select4(_mm_cmplt_ps(x, _mm_set1_ps(0.5f)), low, high);
    const __m128 r =
        _mm_mul_ps(_mm_set1_ps(2.0f), _mm_sub_ps(one, _mm_mul_ps(_mm_set1_ps(1.02f), _mm_loadu_ps(q + i))));
    const __m128 g_plus_r = _mm_add_ps(g, r);
    _mm_storeu_ps(out.g + i, g);
    _mm_storeu_ps(out.r + i, r);
    _mm_storeu_ps(out.g_plus_r + i, g_plus_r);
    _mm_storeu_ps(out.h + i, _mm_div_ps(one, _mm_add_ps(one, _mm_mul_ps(g, g_plus_r))));
  }
  for (; i < count; ++i) {
    dsp_filter_svf_multimode f;
    f.set_coefficients(c[i], q[i]);
    out.g[i] = f.g;
    out.r[i] = f.r;
    out.g_plus_r[i] = f.g_plus_r;
    out.h[i] = f.h;
  }
}

} // namespace

void dsp_filter_svf::process(const float* in, float* out, size_t n, dsp_filter_svf_mode_t mode, float cutoff,
                             float resonance, bool clip) {
  // The tap is chosen once per call, outside the sample loop. While cutoff and resonance move,
  // the coefficients of a chunk of samples are computed together ahead of the filter's chain.
  auto run = [&](auto tap) {
    auto sample = [&](size_t i) {
      filter.process(in[i], clip);
      out[i] = tap(filter);
    };
    ramp.run(
        n, cutoff, resonance,
        [&](float c, float q) {
          filter.set_coefficients(c, q);
          for (size_t i = 0; i < n; ++i)
            sample(i);
        },
        [&](const float* c, const float* q, size_t count, size_t start) {
          coefficients_t each;
          coefficients(c, q, count, each);
          for (size_t j = 0; j < count; ++j) {
            filter.g = each.g[j];
            filter.r = each.r[j];
            filter.g_plus_r = each.g_plus_r[j];
            filter.h = each.h[j];
            sample(start + j);
          }
        });
  };
  using f_t = const dsp_filter_svf_multimode&;
  switch (mode) {
  case dsp_filter_svf_hp2: return run([](f_t f) { return f.hp2(); });
  case dsp_filter_svf_bp2: return run([](f_t f) { return f.bp2(); });
  case dsp_filter_svf_notch: return run([](f_t f) { return f.notch(); });
  default: return run([](f_t f) { return f.lp2(); });
  }
}

// Mapping curves and smoothing tables, computed at compile time in double precision.

#include "engine/synth_dsp_tables.h"

#include <cmath>

namespace {

// Builds the mapping curves and the time-dependent smoothing tables as constants, then exposes
// their arrays through references. The smoothing tables share one duration formula, so their
// entries for the same time value describe the same length.
template <size_t N>
struct table_t {
  float v[N];
};

enum class curve { concave, linear, convex };

constexpr table_t<synth_dsp_curve_size> make_curve(curve kind) {
  table_t<synth_dsp_curve_size> t{};
  for (size_t i = 0; i < 64; ++i) {
    const double x = static_cast<double>(i) / 63.0;
    double y = x;
    // Halfway, at x = 0.5, concave gives about 0.990 and convex about 0.0099; both are scaled to
    // run exactly from 0 to 1.
    if (kind == curve::concave)
      y = (1.0 - std::pow(10000.0, -x)) / (1.0 - 1.0 / 10000.0);
    else if (kind == curve::convex)
      y = (std::pow(10000.0, x) - 1.0) / (10000.0 - 1.0);
    t.v[i] = static_cast<float>(y);
  }
  // Repeats the last point so that interpolation at the top can read one entry further.
  t.v[64] = t.v[63];
  return t;
}

// Smoothing duration in blocks of time value i: piecewise linear through 0, 100, 250, 500 and
// 5000 at i/127 = 0, 1/4, 1/2, 3/4 and 1 (the same values as dsp_lut_glide_time).
constexpr double duration(size_t i) {
  // Both arrays are scaled by 127: `a` holds the value at i = 0, 32, 64 and 96, `s` the rise per
  // step. For i = 127, (77000 + 18000 x 31) / 127 = 5000.
  constexpr double a[4] = {0.0, 12850.0, 32250.0, 77000.0};
  constexpr double s[4] = {400.0, 600.0, 1000.0, 18000.0};
  const size_t m = i / 32 < 3 ? i / 32 : 3;
  return (a[m] + s[m] * static_cast<double>(i - 32 * m)) / 127.0;
}

constexpr table_t<synth_dsp_smoothing_size> make_reciprocal() {
  table_t<synth_dsp_smoothing_size> t{};
  // duration(0) is 0 and cannot be divided by; 1 completes the change in one block.
  t.v[0] = 1.0f;
  for (size_t i = 1; i < 128; ++i)
    t.v[i] = static_cast<float>(1.0 / duration(i));
  t.v[128] = t.v[127];
  return t;
}

constexpr table_t<synth_dsp_smoothing_size> make_glide_coefficient() {
  table_t<synth_dsp_smoothing_size> t{};
  // Entry 0 stays 0, which means no smoothing. For the others, exp(-6.91) is about 0.001, so after
  // duration(i) blocks about 0.1 % of the distance is left.
  for (size_t i = 1; i < 128; ++i)
    t.v[i] = static_cast<float>(std::exp(-6.91 / duration(i)));
  t.v[128] = t.v[127];
  return t;
}

// constinit makes the build fail if a table would need run-time initialization, so other static
// objects can read them at any time.
constinit const table_t<synth_dsp_curve_size> concave = make_curve(curve::concave);
constinit const table_t<synth_dsp_curve_size> linear = make_curve(curve::linear);
constinit const table_t<synth_dsp_curve_size> convex = make_curve(curve::convex);
constinit const table_t<synth_dsp_smoothing_size> reciprocal = make_reciprocal();
constinit const table_t<synth_dsp_smoothing_size> glide_coefficient = make_glide_coefficient();

} // namespace

constinit const float (&synth_dsp_curve_concave)[synth_dsp_curve_size] = concave.v;
constinit const float (&synth_dsp_curve_linear)[synth_dsp_curve_size] = linear.v;
constinit const float (&synth_dsp_curve_convex)[synth_dsp_curve_size] = convex.v;
constinit const float (&synth_dsp_smoothing_reciprocal)[synth_dsp_smoothing_size] = reciprocal.v;
constinit const float (&synth_dsp_glide_coefficient)[synth_dsp_smoothing_size] = glide_coefficient.v;

#include "engine/fx/filter/dsp_filter_svf.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_soft_clip.h"

namespace {

float tan_approx(float z) {
  const float z2 = z * z;
  return z * (1.0f + z2 * (0.31755f + 0.2033f * z2));
}

} // namespace

void dsp_filter_svf_multimode::set_coefficients(float c, float q) {
  constexpr float half_pi = 1.57079632679f;
  c = dsp_clamp(c, 0.0f, 0.99f);
  g = c < 0.5f ? tan_approx(c * half_pi) : 1.0f / tan_approx((1.0f - c) * half_pi);
  r = 2.0f * (1.0f - 1.02f * q);
  g_plus_r = g + r;
  h = 1.0f / (1.0f + g * g_plus_r);
}

void dsp_filter_svf_multimode::process(float x, bool clip) {
  hp = (x - g_plus_r * s1 - s2) * h;
  const float v = hp * g;
  bp = s1 + v;
  lp = s2 + g * bp;
  no = x - r * bp;
  s1 = bp + v;
  if (clip)
    s1 = dsp_soft_clip_limited(s1);
  s2 = lp + g * bp;
}

void dsp_filter_svf::process(const float* in, float* out, size_t n, dsp_filter_svf_mode_t mode, float cutoff,
                             float resonance, bool clip) {
  // The tap is chosen once per call, outside the sample loop.
  auto run = [&](auto tap) {
    ramp.run(
        n, cutoff, resonance, [&](float c, float q) { filter.set_coefficients(c, q); },
        [&](size_t i) {
          filter.process(in[i], clip);
          out[i] = tap(filter);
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

#pragma once
// Two-pole state-variable filter (trapezoidal integrators) with low-pass, high-pass, band-pass and
// notch outputs and an optional soft clip on the band-pass state, which keeps self-oscillation at
// full resonance bounded.

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_soft_clip.h"
#include "engine/fx/filter/dsp_filter_ramp.h"

#include <cstddef>

enum dsp_filter_svf_mode_t { dsp_filter_svf_lp2 = 0, dsp_filter_svf_hp2 = 1, dsp_filter_svf_bp2 = 2, dsp_filter_svf_notch = 3 };

class dsp_filter_svf_multimode {
public:
  // g = tan(pi c / 2) from the polynomial z (1 + z^2 (0.31755 + 0.2033 z^2)), taken on the
  // complementary angle above c = 0.5; R = 2 (1 - 1.02 q) turns slightly negative at q = 1.
  void set_coefficients(float c, float q) {
    constexpr float half_pi = 1.57079632679f;
    c = dsp_clamp(c, 0.0f, 0.99f);
    g = c < 0.5f ? tan_approx(c * half_pi) : 1.0f / tan_approx((1.0f - c) * half_pi);
    r = 2.0f * (1.0f - 1.02f * q);
    g_plus_r = g + r;
    h = 1.0f / (1.0f + g * g_plus_r);
  }

  void process(float x, bool clip) {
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

  float lp2() const { return lp; }
  float hp2() const { return hp; }
  float bp2() const { return bp; }
  float notch() const { return no; }

  float s1 = 0.0f; // band-pass state
  float s2 = 0.0f; // low-pass state
  float g = 1.0f;
  float h = 0.0f;
  float g_plus_r = 0.0f;
  float r = 0.0f;
  float lp = 0.0f, hp = 0.0f, bp = 0.0f, no = 0.0f;

private:
  static float tan_approx(float z) {
    const float z2 = z * z;
    return z * (1.0f + z2 * (0.31755f + 0.2033f * z2));
  }
};

// The multimode filter with cutoff and resonance ramped across each call (dsp_filter_ramp).
class dsp_filter_svf {
public:
  // `cutoff` is normalised (1 = Nyquist), resonance 0..1.
  void process(const float* in, float* out, size_t n, dsp_filter_svf_mode_t mode, float cutoff, float resonance,
               bool clip);

  dsp_filter_svf_multimode filter;
  dsp_filter_ramp ramp;
};

#pragma once
// Four-pole ladder low-pass in zero-delay-feedback form, one sample per call, with twelve
// responses mixed from its input and four stage outputs. The owner sets the coefficients (with
// `set_coefficients` or directly), calls `process` once per sample and reads the tap it needs.
// The stage states are never reset here; an owner that wants a clean start zeroes the object.

#include "engine/dsp/dsp_soft_clip.h"

class dsp_filter_ladder_multimode {
public:
  // Coefficients from a normalised cutoff c = 2 fc / fs (1 = Nyquist) and a resonance 0..1.
  // g = tan(pi c / 2) is approximated by z (1 + z^2 (0.31755 + 0.2033 z^2)); above c = 0.5 the
  // approximation runs on the complementary angle, where it is accurate, through
  // 1 / (1 + tan(a)) = 1 - 1 / (1 + tan(pi/2 - a)). Resonance 0 gives k = 0 and norm = 1.
  void set_coefficients(float c, float resonance) {
    constexpr float half_pi = 1.57079632679f;
    if (!(c > 0.0f))
      c = 0.0f;
    if (c < 0.5f)
      L = 1.0f / (1.0f + tan_approx(c * half_pi));
    else if (c < 1.0f)
      L = 1.0f - 1.0f / (1.0f + tan_approx(half_pi - c * half_pi));
    else
      L = 0.0f;
    G = 1.0f - L;
    k = resonance * 4.01f;
    const float g2 = G * G;
    norm = 1.0f / (1.0f + k * g2 * g2);
  }

  void process(float x, bool saturate) {
    // 0.5 k + 1 makes up the pass-band loss that the feedback causes. Without resonance the
    // feedback term is 0 and is left out, so that each sample's input does not wait for the
    // previous sample's stages.
    float in = (0.5f * k + 1.0f) * x;
    if (k != 0.0f) {
      const float feedback = ((s1 * G + s2) * G + s3) * G + s4;
      in -= k * L * feedback;
    }
    u = in * norm;
    if (saturate)
      u = dsp_soft_clip_limited(u);
    lp1 = stage(u, s1);
    lp2 = stage(lp1, s2);
    lp3 = stage(lp2, s3);
    lp4 = stage(lp3, s4);
  }

  float hp1() const { return u - lp1; }
  float hp2() const { return u - 2.0f * lp1 + lp2; }
  float hp3() const { return u - 3.0f * lp1 + 3.0f * lp2 - lp3; }
  float hp4() const { return u - 4.0f * lp1 + 6.0f * lp2 - 4.0f * lp3 + lp4; }
  float bp1() const { return 2.0f * (lp1 - lp2); }
  float bp2() const { return 4.0f * lp2 - 8.0f * lp3 + 4.0f * lp4; }
  float notch() const { return u - 2.0f * lp1 + 2.0f * lp2; }
  float phaser() const { return u - 8.0f * lp1 + 24.0f * lp2 - 32.0f * lp3 + 16.0f * lp4; }

  // Stage states and outputs.
  float s1 = 0.0f, lp1 = 0.0f;
  float s2 = 0.0f, lp2 = 0.0f;
  float s3 = 0.0f, lp3 = 0.0f;
  float s4 = 0.0f, lp4 = 0.0f;
  float u = 0.0f; // ladder input of the last sample, after feedback and saturation

  // Coefficients.
  float k = 0.0f;    // feedback gain
  float L = 0.0f;    // 1 / (1 + g)
  float G = 0.0f;    // g / (1 + g), the one-pole gain
  float norm = 0.0f; // input normalisation

private:
  static float tan_approx(float z) {
    const float z2 = z * z;
    return z * (1.0f + z2 * (0.31755f + 0.2033f * z2));
  }

  // Trapezoidal one-pole: returns the low-pass output and advances the state.
  float stage(float in, float& s) const {
    const float v = (in - s) * G;
    const float y = s + v;
    s = y + v;
    return y;
  }
};

#pragma once
// Pieces of the waveguide models: a 4-point Hermite read of a circular delay line, the
// all-pass-based one-pole low-pass of their loss filters and the dispersion all-pass.

#include <cstddef>
#include <cstdint>

// Line of `size` entries (a power of two) read `delay` samples behind `write`. A position that
// stays negative after one wrap, lies at or past the end, or is not a number reads 0.
inline float dsp_waveguide_read(const float* line, size_t size, uint32_t write, float delay) {
  const float n = static_cast<float>(size);
  float position = static_cast<float>(write) - delay;
  if (position < 0.0f)
    position += n;
  if (!(position >= 0.0f) || position >= n)
    return 0.0f;
  const uint32_t mask = static_cast<uint32_t>(size - 1);
  const uint32_t i = static_cast<uint32_t>(position);
  const float f = position - static_cast<float>(i);
  const float xm = line[(i - 1) & mask], x0 = line[i], x1 = line[(i + 1) & mask], x2 = line[(i + 2) & mask];
  const float c = (x1 - xm) * 0.5f;
  const float v = x0 - x1;
  const float w = c + v;
  const float a = w + v + (x2 - x0) * 0.5f;
  return ((a * f - (w + a)) * f + c) * f + x0;
}

// tan(w) by z (1 + z^2 (0.31755 + 0.2033 z^2)), for w up to about pi/3.
inline float dsp_waveguide_tan(float w) {
  const float w2 = w * w;
  return w * (1.0f + w2 * (0.31755f + 0.2033f * w2));
}

// Low-pass as the mean of the input and a first-order all-pass with coefficient k = (g-1)/(g+1).
struct dsp_allpass_lowpass {
  float process(float x, float k) {
    const float zn = x - k * z;
    const float y = (z + x + k * zn) * 0.5f;
    z = zn;
    return y;
  }
  float z = 0.0f;
};

// First-order all-pass with coefficient rho, its input and output scaled by sqrt((1 - rho)/(1 + rho))
// and its inverse so that the low frequencies keep their level.
struct dsp_dispersion_allpass {
  float process(float x, float rho, float in_scale, float out_scale) {
    const float a = x * in_scale;
    const float t = (a - state) * rho;
    const float y = (t + state) * out_scale;
    state = a + t;
    return y;
  }
  float state = 0.0f;
};

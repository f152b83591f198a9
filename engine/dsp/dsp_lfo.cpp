#include "engine/dsp/dsp_lfo.h"

#include "engine/dsp/dsp_math.h"
#include "patch/dsp_random.h"
#include "patch/dsp_tables.h"

namespace {

// Entry k plus the 16-bit fraction f of the step to entry k + 1, truncated to 16 bits.
inline int16_t interpolate_at(const int16_t* table, uint32_t k, uint32_t u) {
  const int64_t f = (u >> 6) & 0xFFFF;
  const int64_t a = table[k];
  const int64_t b = table[k + 1];
  return static_cast<int16_t>(a + ((f * (b - a)) >> 16));
}

inline float random_bipolar() { return static_cast<float>(dsp_random()) * 0x1p-31f - 1.0f; }

constexpr float output_scale = 3.051851e-05f; // 1 / 32767

} // namespace

int16_t dsp_lfo_interpolate(const int16_t* table, uint32_t u) { return interpolate_at(table, u >> 22, u); }

dsp_lfo::dsp_lfo() : noise_current(random_bipolar()) {}

uint32_t dsp_lfo::rate_increment(float r) {
  const float u = dsp_clamp(r, 0.0f, 1.0f);
  return dsp_lut_increment_at(dsp_lut_lfo_increment, static_cast<uint32_t>(u * 65535.0f));
}

float dsp_lfo::process(bool reset, bool* end_of_cycle, const uint32_t* inc) {
  if (reset) {
    // A reset phase of 1.0 is a whole cycle: 2^32 truncated to 32 bits is 0.
    const double u = dsp_clamp(reset_phase, 0.0f, 1.0f);
    phase = static_cast<uint32_t>(static_cast<int64_t>(u * 4294967296.0));
    if (end_of_cycle)
      *end_of_cycle = true;
  }
  increment = inc ? *inc : rate_increment(rate);
  const uint32_t before = phase;
  phase += increment;
  if (phase < before && end_of_cycle)
    *end_of_cycle = true;

  if (shape > shape_noise)
    return 0.0f;

  // d is the variation as 16 bits, v the same centred and signed: 0.5 gives -1, 0 gives -32768.
  const uint32_t d = static_cast<uint32_t>(dsp_clamp(variation, 0.0f, 1.0f) * 65535.0f) & 0xFFFF;
  const int32_t v = static_cast<int16_t>(static_cast<uint16_t>(d ^ 0x8000));

  int16_t w = 0;
  switch (shape) {
  case shape_sine:
    w = sine(v);
    break;
  case shape_triangle:
    w = triangle(d, v);
    break;
  case shape_square:
    w = square(d);
    break;
  case shape_stepped_triangle:
    w = stepped_triangle(v);
    break;
  default:
    return noise(v);
  }
  return static_cast<float>(w) * output_scale;
}

int16_t dsp_lfo::sine(int32_t v) const {
  const int32_t s = dsp_lfo_interpolate(dsp_lfo_wave, phase);
  if (v < 1) {
    // Towards the seventh-power pulse: the folding index is the triangle of the phase a quarter
    // cycle ahead, so that the pulse peaks where the sine does.
    const uint32_t t = phase + (1u << 30);
    uint32_t u = t << 1;
    if (t & 0x80000000u)
      u = ~u;
    const int32_t p = dsp_lfo_interpolate(dsp_lfo_fold_power, u);
    return static_cast<int16_t>(s + static_cast<int32_t>((static_cast<int64_t>(s - p) * v) >> 15));
  }
  // Wave folding: the sine amplified by 1x .. 32x (gain 2048 = unity) through the folding curve.
  const int64_t g = ((static_cast<int64_t>(v) * 63487) >> 15) + 2048;
  const uint32_t u = static_cast<uint32_t>(static_cast<int64_t>(g * s));
  const int32_t q = interpolate_at(dsp_lfo_fold_sine, (u >> 22) ^ 0x200, u);
  return static_cast<int16_t>(s + static_cast<int32_t>((static_cast<int64_t>(q - s) * v) >> 15));
}

int16_t dsp_lfo::triangle(uint32_t d, int32_t v) {
  if (triangle_key != v) {
    if (d < 2) {
      triangle_rise = 1u << 27;
      triangle_fall = 2048;
    } else {
      triangle_rise = (1u << 27) / d;
      triangle_fall = (1u << 27) / (65536 - d);
    }
    triangle_breakpoint = d << 16;
    triangle_key = v;
  }
  // u runs 0 .. 2^31 over the rise and 2^31 .. 2^32 over the fall (modulo 2^32).
  const uint32_t u = phase < triangle_breakpoint ? (phase >> 12) * triangle_rise
                                                  : ((phase - triangle_breakpoint) >> 12) * triangle_fall + 0x80000000u;
  const uint16_t x = static_cast<uint16_t>(u >> 15);
  return static_cast<int16_t>(static_cast<uint16_t>(u < 0x80000000u ? x ^ 0x8000 : x ^ 0x7FFF));
}

int16_t dsp_lfo::square(uint32_t d) const {
  // Each half lasts at least two increments, so the wave toggles even at variation 0 or 1; when
  // both limits apply the lower one wins.
  const int64_t lower = 2 * static_cast<int64_t>(increment);
  const int64_t upper = static_cast<int64_t>(0xFFFFFFFFu) - lower;
  int64_t t = static_cast<int64_t>(d) << 16;
  if (t > upper)
    t = upper;
  if (t < lower)
    t = lower;
  return static_cast<int64_t>(phase) < t ? 32767 : -32767;
}

int16_t dsp_lfo::stepped_triangle(int32_t v) const {
  const int32_t n = (v * 15 + 0x78000) >> 16; // 0..14: 2..16 levels
  const uint32_t levels = static_cast<uint32_t>(n) + 2;
  uint32_t tri = phase << 1;
  if (phase >= 0x80000000u)
    tri = ~tri;
  const uint32_t q = ((tri >> 16) * levels) >> 16;
  const uint16_t w = static_cast<uint16_t>(q * (65535u / static_cast<uint32_t>(n + 1)));
  return static_cast<int16_t>(static_cast<uint16_t>(w ^ 0x8000));
}

float dsp_lfo::noise(int32_t v) {
  // Two values per cycle; v = 0 holds (sample and hold), positive v glides to the new value,
  // negative v moves away from it.
  const uint32_t e = phase << 1;
  if (e < noise_last_phase) {
    noise_previous = noise_current;
    noise_current = random_bipolar();
  }
  noise_last_phase = e;
  float smooth = static_cast<float>(v) / 32767.0f;
  smooth = smooth < -1.0f ? -1.0f : (smooth > 1.0f ? 1.0f : smooth);
  const float y = noise_previous + (noise_current - noise_previous) * (static_cast<float>(e) * 0x1p-32f) * smooth;
  return y < -1.0f ? -1.0f : (y > 1.0f ? 1.0f : y);
}

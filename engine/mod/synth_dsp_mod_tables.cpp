// Modulator tables, computed at compile time in double precision and stored as float.

#include "engine/mod/synth_dsp_mod_tables.h"

#include <cmath>

namespace {

// A function cannot return a bare array, so the builders below return it inside this struct.
template <size_t N>
struct table_t {
  float v[N];
};

// Glide duration in blocks of time value i (the same pieces as dsp_lut_glide_time).
constexpr double glide_duration(size_t i) {
  // Start values of four pieces of 32 steps, with their slopes below. For i = 127, m is 3 and
  // (77000 + 18000 * 31) / 127 gives 5000 blocks.
  constexpr double a[4] = {0.0, 12850.0, 32250.0, 77000.0};
  constexpr double s[4] = {400.0, 600.0, 1000.0, 18000.0};
  const size_t m = i / 32 < 3 ? i / 32 : 3;
  return (a[m] + s[m] * static_cast<double>(i - 32 * m)) / 127.0;
}

constexpr table_t<synth_dsp_mod_decay_size> make_sample_decay() {
  table_t<synth_dsp_mod_decay_size> t{};
  for (size_t i = 1; i < 128; ++i)
    t.v[i] = static_cast<float>(std::exp(-6.91 / (48.0 * glide_duration(i))));
  // Repeating the last value keeps interpolation beyond 127 flat.
  t.v[128] = t.v[127];
  return t;
}

constexpr table_t<synth_dsp_mod_curve_size> make_sigmoid_a() {
  table_t<synth_dsp_mod_curve_size> t{};
  for (size_t i = 0; i < 64; ++i) {
    const double x = static_cast<double>(i) / 63.0 - 0.5;
    // At the ends 17 * 0.5^5 is 0.53125, so y runs from -0.03125 to 1.03125 and needs the clipping
    // below.
    const double y = 0.5 + 17.0 * x * x * x * x * x;
    t.v[i] = static_cast<float>(y < 0.0 ? 0.0 : (y > 1.0 ? 1.0 : y));
  }
  t.v[64] = 1.0f;
  return t;
}

// The logistic never quite reaches 0 or 1, so the end entries are set exactly.
constexpr table_t<synth_dsp_mod_curve_size> make_sigmoid_b() {
  table_t<synth_dsp_mod_curve_size> t{};
  for (size_t i = 1; i < 63; ++i)
    t.v[i] = static_cast<float>(1.0 / (1.0 + std::exp(-0.265951 * (static_cast<double>(i) - 31.5))));
  t.v[63] = 1.0f;
  t.v[64] = 1.0f;
  return t;
}

// 3072 is 12 * 256, so each entry is 1/256 of a semitone.
constexpr table_t<synth_dsp_mod_fine_pitch_size> make_fine_pitch() {
  table_t<synth_dsp_mod_fine_pitch_size> t{};
  for (size_t j = 0; j < synth_dsp_mod_fine_pitch_size; ++j)
    t.v[j] = static_cast<float>(std::pow(2.0, static_cast<double>(j) / 3072.0));
  return t;
}

constexpr table_t<synth_dsp_mod_circle_sine_size> make_circle_sine() {
  table_t<synth_dsp_mod_circle_sine_size> t{};
  for (size_t i = 0; i < synth_dsp_mod_circle_sine_size; ++i)
    t.v[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * static_cast<double>(i) / 128.0));
  return t;
}

// With constinit, a table that needs run-time initialisation is a compile error.
constinit const table_t<synth_dsp_mod_decay_size> sample_decay = make_sample_decay();
constinit const table_t<synth_dsp_mod_curve_size> sigmoid_a = make_sigmoid_a();
constinit const table_t<synth_dsp_mod_curve_size> sigmoid_b = make_sigmoid_b();
constinit const table_t<synth_dsp_mod_fine_pitch_size> fine_pitch = make_fine_pitch();
constinit const table_t<synth_dsp_mod_circle_sine_size> circle_sine = make_circle_sine();

} // namespace

// The references expose the arrays without copying and keep their sizes in the type.
constinit const float (&synth_dsp_mod_sample_decay)[synth_dsp_mod_decay_size] = sample_decay.v;
constinit const float (&synth_dsp_mod_sigmoid_a)[synth_dsp_mod_curve_size] = sigmoid_a.v;
constinit const float (&synth_dsp_mod_sigmoid_b)[synth_dsp_mod_curve_size] = sigmoid_b.v;
constinit const float (&synth_dsp_mod_fine_pitch)[synth_dsp_mod_fine_pitch_size] = fine_pitch.v;
constinit const float (&synth_dsp_mod_circle_sine)[synth_dsp_mod_circle_sine_size] = circle_sine.v;

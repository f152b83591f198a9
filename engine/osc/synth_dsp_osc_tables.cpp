// Oscillator tables, computed at compile time (each entry in double precision, rounded once).

#include "engine/osc/synth_dsp_osc_factory.h"

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

// Wraps the array, since a function cannot return a bare array by value.
template <size_t N>
struct table_t {
  float v[N];
};

// Entry i is 2^(i / 3060), so entry 0 is 1 and entry 255 is a whole semitone, 1.05946.
constexpr table_t<dsp_osc_lut_semitone_fraction_size> make_semitone_fraction() {
  table_t<dsp_osc_lut_semitone_fraction_size> t{};
  for (size_t i = 0; i < dsp_osc_lut_semitone_fraction_size; ++i)
    t.v[i] = static_cast<float>(std::pow(2.0, static_cast<double>(i) / (255.0 * 12.0)));
  return t;
}

// The modulo makes entry 1024 exactly equal to entry 0, instead of the tiny rounding residue of
// sin(2 pi).
constexpr table_t<dsp_osc_lut_sine_size> make_sine() {
  table_t<dsp_osc_lut_sine_size> t{};
  for (size_t i = 0; i < dsp_osc_lut_sine_size; ++i)
    t.v[i] = static_cast<float>(std::sin(2.0 * pi * static_cast<double>(i % 1024) / 1024.0));
  return t;
}

// constinit stops the build if a table cannot be computed at compile time.
constinit const table_t<dsp_osc_lut_semitone_fraction_size> semitone_fraction = make_semitone_fraction();
constinit const table_t<dsp_osc_lut_sine_size> sine = make_sine();

} // namespace

constinit const float (&dsp_osc_lut_semitone_fraction)[dsp_osc_lut_semitone_fraction_size] = semitone_fraction.v;
constinit const float (&dsp_osc_lut_sine)[dsp_osc_lut_sine_size] = sine.v;

#pragma once
// Modal resonator bank: up to three voices, each a bank of up to 24 band-pass modes tuned to the
// partials of a struck structure. On every new note (the owner's counter) the next voice takes
// the input and the new pitch while the others ring out at the pitch they had; the sum is limited
// and soft-clipped.

#include <cstddef>
#include <cstdint>

// 0..4: 24, 16, 12, 8 and 4 modes.
using dsp_resonator_modal_resolution_t = uint8_t;

// Four state-variable band-passes run together.
class dsp_resonator_modal_batch_svf {
public:
  // Per-block coefficients of the four filters.
  struct coefficients_t {
    float rg[4]; // 1 / q + g
    float gh[4]; // g / (1 + (1 / q + g) g)
    float g2[4]; // 2 g
    float gain[4];
  };

  static coefficients_t coefficients(const float* f, const float* q, const float* gain);

  // Adds sum_j gain[j] x band-pass_j(in / 8) to `out`.
  void process(const float* in, float* out, size_t n, const float* f, const float* q, const float* gain);
  void clear();

  // One sample x (already scaled by 1/8); adds each filter's weighted band-pass to its lane of `sum`.
  void tick(float x, const coefficients_t& c, float* sum) {
    for (size_t j = 0; j < 4; ++j) {
      const float v = (x - c.rg[j] * s1[j] - s2[j]) * c.gh[j];
      const float bp = s1[j] + v;
      s1[j] = bp + v;
      s2[j] += c.g2[j] * bp;
      sum[j] += c.gain[j] * bp;
    }
  }

  float s1[4]{};
  float s2[4]{};
};

namespace dsp_resonator_private {
class svf_lp_dirty {
public:
  void process(const float* in, float* out, size_t n, float f, float q);

  float s1 = 0.0f;
  float s2 = 0.0f;
};
} // namespace dsp_resonator_private

class dsp_resonator_modal {
public:
  static constexpr size_t batch_count = 6;

  void process(const float* in, float* excitation_out, float* resonator_out, size_t n, float frequency,
               float structure, float brightness, float damping, float position, float excitation,
               dsp_resonator_modal_resolution_t resolution);
  // Clears the filter states; the burst stays.
  void clear_filters();

  dsp_resonator_modal_batch_svf batches[batch_count];
  dsp_resonator_private::svf_lp_dirty input_filter;
  uint64_t burst_remaining = 0;
  float burst_amplitude = 0.0f;
};

class dsp_resonator_modals {
public:
  static constexpr size_t voice_capacity = 3;

  // `in` feeds the active voice (counter modulo the voice count), `silence` the others;
  // `excitation_out` and `voice_out` are scratch blocks of n floats.
  void process(const float* in, const float* silence, float* excitation_out, float* voice_out, float* out, size_t n,
               float frequency, float structure, float brightness, float damping, float position, float excitation,
               dsp_resonator_modal_resolution_t resolution, uint64_t counter);
  // Sets the voice count (1..3), silencing every voice: filters cleared, stored pitches 0.
  void set_voice_count(uint64_t count);

  dsp_resonator_modal voices[voice_capacity];
  float limiter = 0.5f;
  float frequencies[voice_capacity]{}; // 0: the voice has never sounded
  uint64_t voice_count = 1;
};

#pragma once
// Exciters: bowing noise, breath noise through a diffuser, and strikes (sample playback,
// double impulses, bouncing particles). They feed the resonator effects and serve as raw noise
// sources. Tables in dsp_exciter_data.cpp (tools/gen_ring_tables.py) and
// dsp_exciter_gain_data.cpp.

#include <cstddef>
#include <cstdint>

inline constexpr size_t dsp_exciter_svf_size = 257;
inline constexpr size_t dsp_exciter_svf_g_size = 260; // 257 entries and 3 zeros
inline constexpr size_t dsp_exciter_sample_count = 9;
inline constexpr size_t dsp_exciter_sample_data_size = 62736;
inline constexpr size_t dsp_exciter_noise_size = 41024;

namespace dsp_exciter_elements_private {
// tan(pi f / 48000) for f = 32 x 10^(2.7 i / 256) Hz.
extern const float lut_approx_svf_g[dsp_exciter_svf_g_size];
// 1 / (1 + 2 g + g^2) for the same g.
extern const float lut_approx_svf_h[dsp_exciter_svf_size];
// Amplitude factors of the strikes' impulses and particles, falling with the filter frequency.
extern const float lut_approx_svf_gain[dsp_exciter_svf_size];
// Sample k occupies [sample_boundaries[k], sample_boundaries[k + 1]) of the sample data.
inline constexpr uint64_t sample_boundaries[dsp_exciter_sample_count + 1] = {
    0, 8193, 9730, 14851, 30724, 40965, 46598, 50951, 55560, 62729};
// Nine percussive one-shots: felt mallet, stick click, wooden mallet, brush sweep, brush tap,
// plectrum, rim stick, felt pick, rubber mallet.
extern const int8_t sample_data_impl[dsp_exciter_sample_data_size];
// Breath noise.
extern const int8_t noise_sample_impl[dsp_exciter_noise_size];
// The two tables the exciters read, chosen by dsp_compressed_data_use; they start at the built-in
// ones, so code that runs the engine without the processor reads the same tables.
extern const int8_t* sample_data;
extern const int8_t* noise_sample;

// Critically damped state-variable low-pass (r = 2) whose g and h come from the tables.
struct svf {
  void set(float timbre);
  void process(float* out, size_t n);

  float g = 0.0f, r = 0.0f, h = 0.0f, s1 = 0.0f, s2 = 0.0f;
};

// Four all-passes in series (coefficient 0.625; 125, 179, 268 and 443 samples) in a 1024-float ring.
struct diffuser {
  static constexpr size_t ring_size = 1024;

  void process(float* buffer, size_t n);

  int32_t write = 0;
  float* ring = nullptr;
};
} // namespace dsp_exciter_elements_private

// Points the exciters at their sample tables, once, before any voice runs. No decoded external
// tables exist, so `external` true selects the built-in tables as false does.
void dsp_compressed_data_use(bool external);

class dsp_exciter_elements_bow {
public:
  // `restart` sets the sign to 0.5 (an onset); pressure raises the noise and the sign flips.
  void process(float* out, size_t n, bool restart, float timbre, float pressure);

  dsp_exciter_elements_private::svf filter;
  float sign = 0.0f;
};

class dsp_exciter_elements_blow {
public:
  static constexpr size_t buffer_bytes = dsp_exciter_elements_private::diffuser::ring_size * sizeof(float);

  // Binds and clears the diffuser's ring.
  void reset(float* buffer);
  void process(float* out, size_t n, float level, float timbre, float flow, float color);

  dsp_exciter_elements_private::diffuser diffuser;
  float amplitude = 0.0f;
  uint32_t phase = 0; // 17 fractional bits
};

class dsp_exciter_elements_strike {
public:
  void process(float* out, size_t n, bool gate, bool trigger, float level, float timbre, float mallet);

  dsp_exciter_elements_private::svf filter;
  float amplitude = 0.0f;
  float particle_scale = 0.0f;
  float particle_amplitude = 0.0f;
  uint32_t position = 0; // 16 fractional bits
  int32_t impulse_countdown = 0;
  int32_t particle_countdown = 0;

private:
  void play_samples(float* out, size_t n, bool trigger, float timbre, float mallet);
  void bounce(float* out, size_t n, bool gate, bool trigger, float gain, float mallet);
  void impulse(float* out, size_t n, bool trigger, float gain, float mallet);
};

#pragma once
// String resonator bank: up to three Karplus-Strong strings (delay loop, damping low-pass, DC
// blocker, optional dispersion through a noise-modulated all-pass stretch line, pickup tap), with
// the modal bank's voice rotation, limiter and soft clip. The lines live in the owner's buffer:
// voice k at byte 5120 k, a 1024-float string line, then a 256-float stretch line.

#include <cstddef>
#include <cstdint>

class dsp_resonator_string {
public:
  static constexpr size_t line_size = 1024;
  static constexpr size_t stretch_size = 256;

  // Binds the two lines (zeroed here) and clears their write indices.
  void bind(float* line_memory, float* stretch_memory);
  // Zeroes both lines and their write indices.
  void clear_lines();
  // Zeroes the damping filter, the DC blocker and the output pair.
  void clear_filters();
  void process(const float* in, float* out, size_t n, bool dispersion, float frequency, float nonlinearity,
               float brightness, float sustain, float position);

  float g = 0.0f, r = 2.0f, h = 0.0f, s1 = 0.0f, s2 = 0.0f; // damping filter
  float dc_pole = 0.9995833f;                               // 1 - 20 / 48000
  float dc_x = 0.0f, dc_y = 0.0f;
  float* line = nullptr;
  uint64_t write_index = 0;
  float* stretch = nullptr;
  uint64_t stretch_index = 0;
  float newest = 0.0f, previous = 0.0f;
  float delay = 0.0f, pickup = 0.0f, compensation = 0.0f; // smoothed
  float phase = 1.0f;
  float noise = 0.0f;
};

class dsp_resonator_string_voice {
public:
  void process(const float* in, float* scratch, float* out, size_t n, float frequency, float structure,
               float brightness, float sustain, float position, float excitation);
  // The lines, the burst low-pass and the burst length cleared; the rest stays.
  void clear();

  dsp_resonator_string string;
  float g = 0.0f, r = 2.0f, h = 0.0f, s1 = 0.0f, s2 = 0.0f; // burst low-pass
  float sustain = 0.0f;                                     // smoothed
  uint64_t burst_remaining = 0;
  float burst_amplitude = 0.0f;
};

class dsp_resonator_strings {
public:
  static constexpr size_t voice_capacity = 3;
  static constexpr size_t voice_stride_bytes = 5120;
  static constexpr size_t buffer_bytes = voice_capacity * voice_stride_bytes;

  // Binds and clears the three voices' lines in `data` (buffer_bytes, 4-byte aligned).
  void bind(uint8_t* data);
  void process(const float* in, const float* silence, float* scratch, float* voice_out, float* out, size_t n,
               float frequency, float structure, float brightness, float sustain, float position, float excitation,
               uint64_t counter);
  // Sets the voice count (1..3) and clears every voice's lines; stored pitches stay.
  void set_voice_count(uint64_t count);

  dsp_resonator_string_voice voices[voice_capacity];
  float limiter = 0.5f;
  float frequencies[voice_capacity]{};
  uint64_t voice_count = 1;
};

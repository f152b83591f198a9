#pragma once
// Mono reverberator: four input all-passes feeding one recirculating loop (one-pole damping,
// two long all-passes, a slowly swept delay). All lines share one ring of 16384 floats that the
// owner lends; the write position runs backwards, so a value written at offset h is read at
// offset h + d exactly d samples later. Produces the wet signal only.

#include <cstddef>
#include <cstdint>

class dsp_reverb_elements {
public:
  static constexpr size_t buffer_floats = 16384;
  static constexpr size_t buffer_bytes = buffer_floats * sizeof(float);

  // Recursive sine, stepped every 32 samples: next = coefficient * current - previous.
  struct lfo_t {
    float previous;
    float current;
    float coefficient;
    float start;
  };

  // Binds the first buffer_bytes of `buffer` as the ring (never owned), then restarts.
  void reset(float* buffer);
  // Zeroes the bound ring and restarts the write position, the LFOs and the smoothed controls.
  void reset();

  // Reverberates `count` samples; `in` may equal `out`. time, diffusion and damping are 0..1
  // (limited there, NaN reading 0); they glide in with a 250 ms step per call.
  void process(const float* in, float* out, size_t count, float time, float diffusion,
               float damping);

  int32_t write_index = 0;
  float* buffer = nullptr;
  lfo_t lfo[2] = {};
  float diffusion_gain = 0.0f;
  float damping_coefficient = 0.0f;
  float decay_gain = 0.0f;
  float damping_state = 0.0f;

private:
  struct sweep_t;
  struct chunk_t;
  void follow_controls(float time, float diffusion, float damping);
  // The smear and the input diffusion of `length` samples from write position `w` down.
  void diffuse(const float* in, size_t length, uint32_t w, sweep_t& sweep, chunk_t& c);
  // The recirculating loop over the same samples; returns the new write position.
  uint32_t recirculate(const chunk_t& c, size_t length, uint32_t w, float* out);
};

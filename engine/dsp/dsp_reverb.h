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
  void follow_controls(float time, float diffusion, float damping);
  // Steps the LFOs when the write position is a multiple of 32, and the swept positions with them.
  void step_lfos(uint32_t position, sweep_t& sweep);
  // One sample at write position w: smear, input diffusion, loop; returns the output sample.
  float process_one(float x, uint32_t w, const sweep_t& sweep);
  // The loop of one sample with diffused input x.
  float recirculate(float x, uint32_t w, uint32_t loop_index, float loop_fraction);
  // Four samples down from write position w, returning the new write position. `unwrapped`: no
  // access but the swept loop's reads runs past the end of the ring.
  template <bool unwrapped>
  uint32_t process_four(const float* in, float* out, uint32_t w, sweep_t& sweep);
};

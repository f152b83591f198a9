#pragma once
// Folding and multi-oscillator cores: a sine and a triangle through wavefolders (FOLD), three
// oscillators of one shape at independent offsets or three ring-modulated sines (X3), seven
// detuned saws through a high-pass (SAWSWARM) and a saw through a tuned comb (SAWCOMB). Each core
// writes float samples s / 32767.

#include "engine/osc/tressel/dsp_braids_shape.h"

#include <cstddef>
#include <cstdint>

class dsp_braids_sine_triangle {
public:
  // `pitch` in semitones; `fold` the fold word, `balance` 0 sine .. 65534 triangle.
  void process(float* out, size_t count, float pitch, int32_t fold, uint32_t balance);

  float previous_increment = 0.001f;
  int32_t previous_sine_gain = 0;
  int32_t previous_triangle_gain = 0;
  uint32_t sine_phase = 0;
  uint32_t triangle_phase = 0;
};

// Voice shapes of dsp_braids_multiple.
enum class dsp_braids_multiple_shape : uint8_t { square, saw, triangle, sine };

// Three voices of one shape at the base pitch and two offsets (semitones), each contributing 21/64.
template <dsp_braids_multiple_shape Shape> class dsp_braids_multiple {
public:
  // The base pitch (semitones) glides from the previous block's across the block.
  void process(float* out, size_t count, float pitch);

  float previous_pitch = 1.0f;
  dsp_braids_step_state voice[3];
  float offset2 = 0.0f;
  float offset3 = 0.0f;
};

extern template class dsp_braids_multiple<dsp_braids_multiple_shape::square>;
extern template class dsp_braids_multiple<dsp_braids_multiple_shape::saw>;
extern template class dsp_braids_multiple<dsp_braids_multiple_shape::triangle>;
extern template class dsp_braids_multiple<dsp_braids_multiple_shape::sine>;

// Three sines at the pitch and two offsets, multiplied, through the soft-clip curve.
class dsp_braids_ring {
public:
  void process(float* out, size_t count, float pitch);

  uint32_t phase[3] = {};
  float offset2 = 0.0f;
  float offset3 = 0.0f;
};

class dsp_braids_saw_swarm {
public:
  // Phases start at seven successive dsp_random() words.
  dsp_braids_saw_swarm();

  // `detune` 0..1 (smoothed control), `filter` the high-pass word.
  void process(float* out, size_t count, float pitch, float detune, int32_t filter);

  uint32_t phase[7];
  int32_t next[7] = {};
  int32_t low = 0;
  int32_t band = 0;
};

class dsp_braids_saw_comb {
public:
  static constexpr size_t line_size = 8192;

  // `tuning` is the comb's offset in semitones, `feedback` a signed 16-bit gain.
  void process(float* out, size_t count, float pitch, float tuning, int32_t feedback);

  // Comb delay in 16.16 samples of comb pitch c (1/128 semitone), at most 8192 samples.
  static uint32_t delay(int32_t c);

  float previous_increment = 0.001f;
  dsp_braids_step_state saw;
  uint32_t write_index = 0;
  int32_t comb_pitch = 0;
  int16_t line[line_size] = {};
};

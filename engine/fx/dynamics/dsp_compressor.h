#pragma once
// Level-domain dynamics: a lookahead ring for the audio path, the compressor core (detector in dB,
// soft knee, gain envelope with attack and release, makeup) and the crest-factor timing that the
// booster uses. Levels and gains go through the dB approximations of dsp_fast_math.h.

#include <cstddef>
#include <cstdint>

// Delay of the audio path by a fractional number of samples within a ring of 1920 floats.
class dsp_lookahead {
public:
  static constexpr size_t capacity = 1920;
  static constexpr size_t buffer_bytes = capacity * sizeof(float);

  void setup(float* buffer);

  // delayed[i] = in[i] read back `samples` after it was written (interpolated). Writing before the
  // read makes a delay of D samples come out D - 1 samples late.
  void process(const float* in, float* delayed, size_t n, float samples);

  float* ring = nullptr;
  uint64_t write_index = 0;
};

class dsp_compressor {
public:
  void setup(float* buffer) { lookahead.setup(buffer); }

  // threshold, ratio, knee and makeup are 0..1 positions; attack and release are per-sample
  // coefficients; lookahead 1 delays the audio by 47 samples and 2 by 479 (else none), using
  // `delayed` as scratch. out may be in.
  void process_with_time_constants(const float* in, const float* detector, float* delayed, float* out, size_t count,
                                   float threshold, float ratio, float knee, float makeup, float attack_coefficient,
                                   float release_coefficient, uint8_t lookahead_mode, bool clip, bool auto_makeup);

  dsp_lookahead lookahead;
  float envelope = 0.0f; // gain reduction in dB
};

// Attack and release coefficients from the mean crest factor C of a block: time constants of
// about 28.9 ms / C and 289 ms / C.
class dsp_compressor_autotime {
public:
  void process(const float* samples, size_t count);

  float attack_coefficient = 0.0f;
  float release_coefficient = 0.0f;
  float peak = 0.0f;
  float mean = 0.0f;
};

// Attack 0..1 of the compressor effect: 0 is instant, else about 0.01 ms, 1 ms, 10 ms, 1 s.
float dsp_compressor_attack_coefficient(float attack);
// Release 0..1: about 1 ms, 100 ms, 1 s, 3 s.
float dsp_compressor_release_coefficient(float release);

#pragma once
// Delay-line pitch shifter: a read tap sweeps through a window of the recent input at a rate set
// by the pitch ratio; a second tap one window further back covers the first one's wrap with a
// crossfade over 960 samples. The line holds 65536 floats in slot memory.

#include <cstddef>
#include <cstdint>

class dsp_pitch_shifter {
public:
  static constexpr size_t length = 65536;
  static constexpr size_t buffer_bytes = length * sizeof(float);

  void setup(float* buffer);

  // pitch 0..1: -12 .. +12 semitones in tenths (0.5 is no shift); time 0..1: a window of 20 ms to
  // 1 s. In place allowed. A fresh shifter blends from the dry input over about 35 ms.
  void process(const float* in, float* out, size_t n, float pitch, float time);

  float* line = nullptr;
  float fade = 0.0f;
  float window = 0.0f; // samples
  float phase = 0.0f;  // delay of the first tap, 0 <= phase < window
  uint32_t write_index = 0;
};

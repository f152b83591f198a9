#pragma once
// Snare drum resonator: the input, high-passed, excites a small feedback delay network whose lines
// are coupled by slowly wandering random rotations (the rattle), damped by two one-poles and fed
// back with a gain set by the buzz. A gate closes the damping while the input is silent.
//
// Of the network's five 2400-sample lines (line i at 9600 i bytes of the owner's buffer), line 1
// carries no signal (its only input would be its own inverted output, which stays 0): it keeps its
// place in the buffer and is not run.

#include <cstddef>
#include <cstdint>

class dsp_snare_drum {
public:
  static constexpr size_t line_count = 5;
  static constexpr size_t capacity = 2400; // 50 ms
  static constexpr size_t buffer_bytes = line_count * capacity * sizeof(float);

  struct line_t {
    float* data = nullptr;
    uint64_t write = 0;

    // Linear read `delay` (1..2400) samples behind the write index.
    float read(float delay) const;
    // Writes at the write index and advances it.
    void write_next(float x);
  };

  // Binds the lines in `data` (buffer_bytes, zeroed here).
  void setup(uint8_t* data);
  // tuning a = 1 - byte/128, buzz b = 1 - byte/128, damping c (0.5 neutral), distance d; in place.
  void process(const float* in, float* out, size_t n, float a, float b, float c, float d);

  line_t lines[line_count];
  float high_pass[4]{};
  float lp1 = 0.0f, lp1_coefficient = 0.0f;
  float lp2 = 0.0f, lp2_coefficient = 0.0f;
  float angle1 = 0.0f, angle2 = 0.0f;
  float delay0 = 0.0f, delay4 = 0.0f;
  float excitation = 0.0f; // h
  float loop_gain = 0.0f;
  float lp1_cutoff = 0.0f, lp2_cutoff = 0.0f;
  float gate = 1.0f; // u
};

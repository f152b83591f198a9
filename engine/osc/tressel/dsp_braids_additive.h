#pragma once
// Sine cores: twelve harmonics shaped by two resonance peaks (HARM) and two-operator phase
// modulation in three topologies (FM). Each writes float samples s / 32767.

#include "engine/osc/tressel/dsp_braids_shape.h"

#include <cstddef>
#include <cstdint>

class dsp_braids_harmonics {
public:
  static constexpr size_t count_of_harmonics = 12;

  // `increment` in cycles per sample.
  void process(float* out, uint64_t count, float increment);

  uint32_t phase = 0;
  int32_t amplitude[count_of_harmonics] = {};
  int32_t centre = 0;    // 0..32767
  int32_t bandwidth = 0; // 0..32767
};

// State of the two operators that the three FM topologies share.
struct dsp_braids_fm_operators {
  int32_t previous_index = 0;
  uint32_t carrier_phase = 0;
  uint32_t modulator_phase = 0;
  int32_t index = 0;
  int32_t modulator_offset = 0; // 1/128 semitone
};

// Classic: the modulator (at the carrier pitch plus the offset, an octave down) shifts the
// carrier's phase by 4 x index x m.
class dsp_braids_fm : public dsp_braids_fm_operators {
public:
  void process(float* out, uint64_t count, float pitch);
};

// Feedback: the modulator's phase is pushed by the previous output, and the index fades out as the
// modulator rises above 84 semitones.
class dsp_braids_fbfm : public dsp_braids_fm_operators {
public:
  void process(float* out, uint64_t count, float pitch);

  int32_t attenuation_offset = 0; // modulator offset - 84 semitones
  int32_t previous_sample = 0;
};

// Chaotic feedback: a slow modulator whose speed follows the output.
class dsp_braids_wtfm : public dsp_braids_fm_operators {
public:
  void process(float* out, uint64_t count, float pitch);
};

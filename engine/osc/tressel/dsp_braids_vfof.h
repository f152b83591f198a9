#pragma once
// Five 16-bit state-variable band-pass filters on the formants of a vowel: the sound of the VFOF
// oscillator (over its own band-limited saw) and the filter of the formant filter effect.

#include <cstddef>
#include <cstdint>

class dsp_braids_vfof {
public:
  static constexpr size_t formant_count = 5;

  // Places the formants: `vowel` sweeps five vowels and `shift` five voice rows, both 0..1 in four
  // segments each (1.0 lands just short of the last cell).
  void set(float vowel, float shift);

  // Oscillator: the band-pass outputs over a saw of `increment` cycles per sample, summed
  // unweighted.
  void process(float* out, size_t count, float increment);

  // Effect: filters `io` in place, weighting the formants by their amplitudes and saturating the
  // sum with x (x^2 + 27) / (9 x^2 + 27).
  void process_fx(float* io, size_t count);

  int16_t amplitude[formant_count] = {};
  int16_t coefficient[formant_count] = {};
  int16_t state[formant_count][2] = {}; // low-pass, band-pass
  uint32_t phase = 0;
  uint16_t next = 0;

private:
  void filter(int32_t x);
};

// The effect's output for a weighted sum s of the band-pass outputs (16-bit).
float dsp_braids_vfof_saturate(int32_t s);

// Formant pitches in 1/128 semitone and gains (16384 = 0.5): [row][vowel][formant].
extern const int16_t dsp_braids_formant_frequency[5][5][5];
extern const int16_t dsp_braids_formant_amplitude[5][5][5];

#pragma once
// Formant and vocal cores: two detuned band-limited pulse trains (BUZZ), phase-distortion filter
// imitations (ZPDF) and an early-speech-synthesizer vowel and consonant generator (VOWL). Each
// writes float samples s / 32767.

#include "engine/osc/tressel/dsp_braids_shape.h"

#include <array>
#include <cstddef>
#include <cstdint>

class dsp_braids_buzz {
public:
  // `pitch` in semitones, `waveform` the brightness word, `detune` 0..1 (up to a semitone).
  void process(float* out, size_t count, float pitch, int32_t waveform, float detune);

  uint32_t phase[2] = {};
};

// Resonant low-pass (mode 0), peaking (1), band-pass (2) and high-pass (3) imitations: a formant
// sine restarted at each carrier cycle, windowed by the carrier.
class dsp_braids_digital {
public:
  // `cutoff` and `waveform` 0..1; `mode` 0..3.
  void process(float* out, size_t count, float pitch, float cutoff, float waveform, uint32_t mode);

  uint32_t carrier_phase = 0;
  uint32_t formant_phase = 0;
  uint32_t second_formant_phase = 0;
  uint32_t previous_formant_increment = 0;
  bool polarity = false;
  int32_t integrator = 0;
  bool first_block = true; // the first block takes the formant increment without a ramp
};

class dsp_braids_vowl {
public:
  static constexpr uint32_t consonant_count = 8;

  // A random consonant at formant scale 200, sounding for 320 blocks.
  dsp_braids_vowl();

  // Loads consonant `index` (0..7) for `blocks` blocks at the current formant scale.
  void start_consonant(uint32_t index, uint32_t blocks);

  // `increment` in cycles per sample, constant for the block.
  void process(float* out, size_t count, float increment);

  uint32_t formant_increment[3] = {};
  uint32_t formant_amplitude[3] = {};
  uint32_t formant_phase[3] = {};
  uint32_t carrier_phase = 0;
  uint32_t vowel_fraction = 0; // 0..4095
  uint32_t vowel_index = 0;    // 0..7
  uint32_t formant_scale = 200;
  uint32_t countdown = 0; // blocks of consonant left
  int32_t noise = 0;      // 0 or 4095
};

// Rows of three formant frequency factors and three amplitudes 0..15.
extern const uint8_t dsp_braids_vowl_vowels[10][6];
extern const uint8_t dsp_braids_vowl_consonants[8][6];
// Wave values [phase 0..15][amplitude 0..15].
using dsp_braids_vowl_wave = std::array<std::array<int8_t, 16>, 16>;
extern const dsp_braids_vowl_wave dsp_braids_vowl_sine;
extern const dsp_braids_vowl_wave dsp_braids_vowl_square;

#pragma once
// A tonewheel organ voice: nine drawbars feed up to nine sine wheels chosen per note with octave
// foldback, the wheels below index 12 carry extra third and fifth harmonics, a percussion and a
// key click ride on two drawbars, and a drive stage with makeup gain shapes the sum.

#include "engine/dsp/dsp_drive_stage.h"

#include <cstddef>
#include <cstdint>

inline constexpr size_t dsp_tonewheel_drawbar_count = 9;
inline constexpr size_t dsp_tonewheel_wheel_count = 91;
inline constexpr size_t dsp_tonewheel_registration_count = 76;
inline constexpr int32_t dsp_tonewheel_lowest_note = 24;
inline constexpr int32_t dsp_tonewheel_highest_note = 108;

// Frequency of wheel j (0..90) in cycles per sample.
float dsp_tonewheel_wheel_increment(size_t j);

// Registration row r (0..75), drawbar k (16' first): position 0..8.
uint8_t dsp_tonewheel_registration(size_t r, size_t k);

// The wheels a note sounds, in drawbar order, each once, with the drawbars that feed it.
struct dsp_tonewheel_wheel_list {
  uint8_t count = 0;
  uint8_t wheel[dsp_tonewheel_drawbar_count] = {};
  uint16_t drawbars[dsp_tonewheel_drawbar_count] = {}; // bit k = drawbar k
};

// Notes outside 24..108 sound no wheel.
dsp_tonewheel_wheel_list dsp_tonewheel_wheels(int32_t note);

// Amplitude of a drawbar at position x in 0..1 (8 x = 0..8): 0, then -21 dB .. 0 dB in 3 dB steps.
float dsp_tonewheel_drawbar_gain(float x);

class dsp_tonewheel_organ {
public:
  // `note` in semitones; `percussion` 0..1 goes on the third harmonic when `third` is set, else on
  // the second; `drawbars` 0..1 each.
  void process(float* out, size_t count, float note, bool onset, float level, float gain, float click,
               float percussion, bool third, const float* drawbars);

private:
  float phase_[dsp_tonewheel_drawbar_count] = {};
  float low_phase_[4] = {};     // third and fifth of low wheel 0, then of low wheel 1
  float low_increment_[2] = {};
  float amplitude_[dsp_tonewheel_drawbar_count] = {};
  float low_amplitude_[4] = {};
  dsp_drive_stage drive_;
  float click_envelope_ = 0.0f;
  float percussion_envelope_ = 0.0f;
  uint8_t last_note_ = 0;
};

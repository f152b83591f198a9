#pragma once
// Pitch to phase increment: the tables of semitone fractions and the rule that combines them with
// the note increments. The note table lies with the tables the value texts share
// (patch/dsp_tables.h), since a cutoff's text shows the frequency it sets; the fraction tables are
// written by scripts/gen_engine_tables.py into dsp_pitch_tables_data.cpp.

#include "engine/dsp/dsp_math.h"
#include "patch/dsp_tables.h" // dsp_osc_lut_note_increment

#include <cstddef>

inline constexpr size_t dsp_osc_lut_semitone_fraction_size = 256;
inline constexpr size_t synth_dsp_mod_fine_pitch_size = 257;

// Entry i = 2^(i / (255 x 12)): entry 255 is a whole semitone (the step is 1/255 semitone).
extern const float dsp_osc_lut_semitone_fraction[dsp_osc_lut_semitone_fraction_size];

// Fractions of a semitone at 256 steps: 2^(j / 3072), entry 256 = one semitone.
extern const float synth_dsp_mod_fine_pitch[synth_dsp_mod_fine_pitch_size];

// Phase increment in cycles per sample of pitch p (semitones, MIDI scale); p is limited to 1..127
// first, so a non-finite or out-of-range pitch plays at the nearest bound (NaN at 1).
inline float dsp_osc_pitch_increment(float p) {
  p = dsp_clamp(p, 1.0f, 127.0f);
  const size_t n = static_cast<size_t>(p);
  const size_t f = static_cast<size_t>((p - static_cast<float>(n)) * 256.0f);
  return dsp_osc_lut_semitone_fraction[f < 255 ? f : 255] * dsp_osc_lut_note_increment[n];
}

#pragma once
// The oscillator factory, the tables every oscillator shares and the common pitch rule.

#include "engine/dsp/dsp_math.h"
#include "engine/voice/synth_dsp_module.h"
#include "patch/dsp_tables.h" // dsp_osc_lut_note_increment

#include <cstddef>
#include <cstdint>

// Builds the model of oscillator ordinal `type` (low 8 bits; 1..59) in place at `obj`, which must
// be a slot's instance area, calls its `setup(data)` and returns it. Ordinal 0, the replicant (60),
// every other value and every ordinal whose model is not part of this build construct nothing,
// write nothing to `obj` and return null.
synth_dsp_osc* synth_dsp_make_osc(uint32_t type, uint8_t* obj, uint8_t* data);

inline constexpr size_t dsp_osc_lut_semitone_fraction_size = 256;
inline constexpr size_t dsp_osc_lut_sine_size = 1026;

// Entry i = 2^(i / (255 x 12)): entry 255 is a whole semitone (the step is 1/255 semitone).
extern const float dsp_osc_lut_semitone_fraction[dsp_osc_lut_semitone_fraction_size];

// Entry i = sin(2 pi i / 1024) for i = 0..1025. Entries 1024 and 1025 repeat entries 0 and 1, so
// that a phase in [0, 1] (1.0 included) can read entries i and i + 1 with i = trunc(phase x 1024).
extern const float dsp_osc_lut_sine[dsp_osc_lut_sine_size];

// Sine of a phase in cycles, read with linear interpolation. The phase is limited to 0..1 first
// (NaN reads 0), so the table is never read outside its entries.
inline float dsp_osc_sine(float phase) {
  const float x = dsp_clamp(phase, 0.0f, 1.0f) * 1024.0f;
  const int32_t i = static_cast<int32_t>(x); // 0..1024: a plain 32-bit conversion
  return dsp_osc_lut_sine[i] + (dsp_osc_lut_sine[i + 1] - dsp_osc_lut_sine[i]) * (x - static_cast<float>(i));
}

// The increment a model glides from in its first block: 0.001 cycles per sample, 48 Hz.
inline constexpr float dsp_osc_start_increment = 0.001f;

// Phase increment in cycles per sample of pitch p (semitones, MIDI scale); p is limited to 1..127
// first, so a non-finite or out-of-range pitch plays at the nearest bound (NaN at 1).
inline float dsp_osc_pitch_increment(float p) {
  p = dsp_clamp(p, 1.0f, 127.0f);
  const size_t n = static_cast<size_t>(p);
  const size_t f = static_cast<size_t>((p - static_cast<float>(n)) * 256.0f);
  return dsp_osc_lut_semitone_fraction[f < 255 ? f : 255] * dsp_osc_lut_note_increment[n];
}

// The pitch of a model in semitones, 1..127: note source (pitch byte 1; 10 and above read the
// fixed note 64) - 64 + semitone byte 2 + bipolar fine byte 3, taken from `replicant_record` when
// it is set, retuned through `tuning` when that is set.
float synth_dsp_osc_pitch(const synth_dsp_osc_process_param_t& param);

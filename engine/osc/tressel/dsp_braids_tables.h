#pragma once
// Constant tables of the Tressel cores (dsp_braids_tables_data.cpp, written by
// scripts/gen_tressel_tables.py).

#include <cstddef>
#include <cstdint>

inline constexpr size_t dsp_braids_pitch_table_size = 97; // one octave in steps of 1/8 semitone
inline constexpr size_t dsp_braids_curve_size = 257;      // 256 steps plus the entry read at i + 1
inline constexpr size_t dsp_braids_buzz_rows = 15;

// Twice the 32-bit increment of pitches 116 + n/8 semitones: the octave 14848..16384 in
// 1/128 semitone, in steps of 16.
extern const uint32_t dsp_braids_oscillator_increments[dsp_braids_pitch_table_size];
// Periods of the same pitches in samples, 16.16 fixed point times 2^11.
extern const uint32_t dsp_braids_comb_delays[dsp_braids_pitch_table_size];
// One sine cycle from its trough (entry 0 = -32512, 64 = 126, 128 = 32766).
extern const int16_t dsp_braids_sine[dsp_braids_curve_size];
// 32767 tanh(2 x) / tanh(2) over x = -1..1.
extern const int16_t dsp_braids_soft_clip[dsp_braids_curve_size];
// 32767 tanh(8 x) over x = -1..1, limited to -32766..32766.
extern const int16_t dsp_braids_overdrive[dsp_braids_curve_size];
extern const int16_t dsp_braids_sine_fold[dsp_braids_curve_size];
extern const int16_t dsp_braids_triangle_fold[dsp_braids_curve_size];
// 65536 sin(pi f / 48000) of note n (the state-variable coefficient 2 sin(pi f / fs) in 1/32768),
// constant 25078 from note 115 on.
extern const uint16_t dsp_braids_svf_cutoff[dsp_braids_curve_size];
// Row r: one cycle of a pulse train of equal harmonics peaking at entry 64, each row about 2^(2/3)
// fewer harmonics than the one before; row 14 is a sine.
extern const int16_t dsp_braids_buzz_waves[dsp_braids_buzz_rows][dsp_braids_curve_size];
// Damping d / 32768 = 1 / Q of resonance index i (65534 at 0, 317 at 255, 253 at 256).
extern const uint16_t dsp_braids_svf_damp[dsp_braids_curve_size];
// Output gain of a resonant filter at resonance index i, about 32767 sqrt(damping / 65534).
extern const uint16_t dsp_braids_svf_scale[dsp_braids_curve_size];

inline constexpr size_t dsp_braids_peak_size = 129; // MIDI notes 0..128
// 2 cos(2 pi f / 48000) in 1/32768 of MIDI note n, limited to 0..65535: a two-pole resonator's
// feedback before its pole radius.
extern const uint16_t dsp_braids_peak_coefficient[dsp_braids_peak_size];
// Input gain of a resonant peak at MIDI note n, about 128 x 2^((n - 69) / 8) within 1..256.
extern const uint16_t dsp_braids_peak_gain[dsp_braids_peak_size];

inline constexpr size_t dsp_braids_wave_size = 129; // 128 bytes of one cycle plus the guard byte
// 256 eight-bit single-cycle waves centred on 128; byte 128 of each repeats byte 0. Wave 176 is a
// sine.
extern const uint8_t dsp_braids_wavetable_waves[256 * dsp_braids_wave_size];

// Grain envelope rates: entry i = floor(2048 x 2^(i / 64)), 2048 at 0 to 32768 at 256.
extern const uint16_t dsp_braids_clou_rates[dsp_braids_curve_size];
inline constexpr size_t dsp_braids_clou_window_size = 516;
// A Hann window from 0 through 32767 at entry 128 back to 0 at 256, then zeros.
extern const uint16_t dsp_braids_clou_window[dsp_braids_clou_window_size];

// Bow friction at |velocity| >> 9: min(32768, 32768 (0.75 + i / 64)^-4).
extern const uint16_t dsp_braids_bowd_friction[dsp_braids_curve_size];
// One-pole coefficients in 1/4096 per MIDI note: min(2867, 1638.4 x 2^((i - 69) / 12)).
extern const uint16_t dsp_braids_lut_blow_coefficient[128];
// The flute jet's nonlinearity at the jet signal's upper byte: 0 at 0 and 128, minimum -12611 at 74,
// 32767 from 170 on.
extern const int16_t dsp_braids_flut_jet[256];

#pragma once
// Reading the eight-bit wavetable waves and the wave lists of the wavetable models.
//
// A wave read at a 32-bit phase uses the top 7 bits as the byte and the next 24 as the fraction:
// wave[i] x 256 + floor((wave[i + 1] - wave[i]) x frac / 65536) - 32768. The guard byte makes
// i + 1 = 128 a valid read.

#include "engine/osc/tressel/dsp_braids_tables.h"

#include <cstdint>

inline const uint8_t* dsp_braids_wave(uint32_t n) {
  return dsp_braids_wavetable_waves + (n & 255) * dsp_braids_wave_size;
}

inline int32_t dsp_braids_wave_read(const uint8_t* w, uint32_t ph) {
  const uint32_t i = ph >> 25;
  const int64_t frac = (ph >> 1) & 0xFFFFFF;
  return w[i] * 256 + static_cast<int32_t>(((w[i + 1] - w[i]) * frac) >> 16) - 32768;
}

// The read of the even byte below, without interpolation.
inline int32_t dsp_braids_wave_even(const uint8_t* w, uint32_t ph) { return w[(ph >> 25) & ~1u] * 256 - 32768; }

// The read of the byte at a multiple of eight below, without interpolation.
inline int32_t dsp_braids_wave_eighth(const uint8_t* w, uint32_t ph) { return w[(ph >> 25) & ~7u] * 256 - 32768; }

// a + floor((b - a) x x / 65536).
constexpr int32_t dsp_braids_crossfade(int32_t a, int32_t b, uint32_t x) {
  return a + static_cast<int32_t>((static_cast<int64_t>(b - a) * x) >> 16);
}

// A read of wave a faded toward the same read of wave b by x / 65536.
template <int32_t (*Read)(const uint8_t*, uint32_t) = dsp_braids_wave_read>
int32_t dsp_braids_wave_fade(const uint8_t* a, const uint8_t* b, uint32_t ph, uint32_t x) {
  return dsp_braids_crossfade(Read(a, ph), Read(b, ph), x);
}

inline constexpr int dsp_braids_wtbl_bank_count = 20;
inline constexpr int dsp_braids_wtx4_chord_count = 16;

// Bank rows {count, wave numbers...}: a bank of count positions reads entries 1..count + 1.
extern const uint8_t dsp_braids_wtbl_banks[dsp_braids_wtbl_bank_count][18];
// WMAP's grid: entry 16 x + y is the wave of cell (x, y).
extern const uint8_t dsp_braids_wavetable_map[256];
extern const uint8_t dsp_braids_wlin_waves[64];
extern const uint8_t dsp_braids_wtx4_waves[33];
// Intervals of voices 2..4 above voice 1 in 1/128 semitone; entry 16 repeats entry 15.
extern const int16_t dsp_braids_wtx4_chords[dsp_braids_wtx4_chord_count + 1][3];

#pragma once
// Rate, time and pitch tables that the engine and the value texts share, so that a knob's text
// states what the engine does with its byte. The data lies in dsp_tables_data.cpp, written by
// scripts/gen_dsp_tables.py (each entry computed in double precision, then rounded once).

#include <algorithm>
#include <cstddef>
#include <cstdint>

inline constexpr size_t dsp_lut_envelope_time_size = 258;
inline constexpr size_t dsp_lut_increment_size = 258;
inline constexpr size_t dsp_lut_glide_time_size = 129;
inline constexpr size_t dsp_osc_lut_note_increment_size = 129;
inline constexpr size_t dsp_lut_cellular_automaton_rule_size = 94;

// Envelope segment rates: entry i (0..256) is the per-block increment 1 / t(i) of a 0-to-1 ramp
// lasting t(i) = (2^(7/40) + (8000^(7/40) - 2^(7/40)) i / 256)^(40/7) blocks (milliseconds), from
// 2 ms at 0 to 8 s at 256. Entry 257 repeats entry 256 so that position 256 can interpolate.
extern const float dsp_lut_envelope_time[dsp_lut_envelope_time_size];

// LFO phase increments per block in 2^-32 cycle, 1/15 Hz at entry 0 to 150 Hz at entry 256:
// floor(2^32 / 1000 x 1/15 x 2250^(i / 256)). The 258th entry is 0.
extern const uint32_t dsp_lut_lfo_increment[dsp_lut_increment_size];

// Slow LFO phase increments per block, one cycle a day at entry 0 to one a second at entry 256:
// floor(2^32 / 1000 / 86400^((256 - i) / 256)). The 258th entry is 0.
extern const uint32_t dsp_lut_slow_lfo_increment[dsp_lut_increment_size];

// Glide and smoothing durations in blocks (milliseconds) by time value 0..127, piecewise linear
// through 0, 100, 250, 500 and 5000 at values 0, 32, 64, 96 and 127; entry 128 = 5000.
extern const float dsp_lut_glide_time[dsp_lut_glide_time_size];

// Phase increment in cycles per sample of MIDI note n (0..128) at 48 kHz: 440 x 2^((n - 69) / 12) / 48000.
extern const float dsp_osc_lut_note_increment[dsp_osc_lut_note_increment_size];

// Elementary cellular automaton rules (Wolfram numbering) in the order of the rule knob.
extern const uint8_t dsp_lut_cellular_automaton_rule[dsp_lut_cellular_automaton_rule_size];

// Increment at a 16-bit position of dsp_lut_lfo_increment or dsp_lut_slow_lfo_increment:
// entry position >> 8 plus half the step to the next entry times the 8-bit fraction over 128,
// all in integers. Positions above 65535 read as 65535, so the final 0 is never reached.
inline uint32_t dsp_lut_increment_at(const uint32_t* table, uint32_t position) {
  position = std::min<uint32_t>(position, 65535);
  const uint32_t i = position >> 8;
  const uint64_t half_step = (table[i + 1] - table[i]) >> 1; // the tables rise, so no wrap
  return table[i] + static_cast<uint32_t>((half_step * (position & 255)) >> 7);
}

// Linear interpolation in a float table of `size` entries at a real position; positions are
// limited to 0..size - 1 and NaN reads entry 0, so no position can index outside the table.
inline float dsp_lut_interpolate(const float* table, size_t size, float position) {
  if (!(position > 0.0f))
    return table[0];
  if (position >= static_cast<float>(size - 1))
    return table[size - 1];
  const size_t i = static_cast<size_t>(position);
  const float fraction = position - static_cast<float>(i);
  return table[i] + (table[i + 1] - table[i]) * fraction;
}

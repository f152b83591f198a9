#pragma once
// Low-frequency oscillator: a 32-bit phase accumulator advanced once per call, five waveforms
// (sine, triangle, square, stepped triangle, smoothed noise) with a variation control that morphs
// each of them, a reset to a programmable phase and an end-of-cycle flag.
//
// The modulators call it once per block (1000 calls a second), so the rate table is in phase
// increments per block; other owners pass their own increments. Plain data: owners write the
// control fields and call `process`.

#include <cstddef>
#include <cstdint>

inline constexpr size_t dsp_lfo_table_size = 1025;

// One sine cycle at 1024 steps: trunc(32767 sin(2 pi i / 1024)); entry 1024 closes the cycle.
extern const int16_t dsp_lfo_wave[dsp_lfo_table_size];
// Folding curves over the input range -1..1 (entry 512 = input 0), entry 1024 repeating 1023.
extern const int16_t dsp_lfo_fold_power[dsp_lfo_table_size];
extern const int16_t dsp_lfo_fold_sine[dsp_lfo_table_size];

// A 1025-entry table read at a 32-bit word: entry u >> 22 plus the 16-bit fraction in bits 6..21
// times the step to the next entry, in 32-bit integers, truncated to 16 bits.
int16_t dsp_lfo_interpolate(const int16_t* table, uint32_t u);

class dsp_lfo {
public:
  static constexpr uint32_t shape_sine = 0;
  static constexpr uint32_t shape_triangle = 1;
  static constexpr uint32_t shape_square = 2;
  static constexpr uint32_t shape_stepped_triangle = 3;
  static constexpr uint32_t shape_noise = 4;

  // Draws the first target of the noise from dsp_random.
  dsp_lfo();

  // Phase increment per block of a rate 0..1 (1/15 Hz .. 150 Hz); values outside read the ends.
  static uint32_t rate_increment(float rate);

  // Advances one step and returns the output in -1..1 (0 for a shape above 4, while the phase
  // still advances). `end_of_cycle`, when given, is set (never cleared) on a reset or a phase
  // wrap. `increment`, when given, replaces the rate table.
  float process(bool reset, bool* end_of_cycle, const uint32_t* increment);

  // Controls, written by the owner.
  float rate = 0.5f;       // 0..1, used when no increment is passed
  uint32_t shape = shape_sine;
  float variation = 0.5f;  // 0..1; 0.5 is the plain sine, the symmetric triangle, the 50 % square
  float reset_phase = 0.0f; // 0..1, phase loaded by a reset

  // Running state.
  uint32_t phase = 0;
  uint32_t increment = 0; // increment of the last call
  uint32_t triangle_breakpoint = 0;
  uint32_t triangle_fall = 0;
  uint32_t triangle_rise = 0;
  int32_t triangle_key = 32768; // no 16-bit variation equals it: the first triangle call fills the cache
  float noise_previous = 0.0f;
  float noise_current = 0.0f;
  uint32_t noise_last_phase = 0xFFFFFFFFu; // so that the first noise call draws a new value

private:
  int16_t sine(int32_t v) const;
  int16_t triangle(uint32_t d, int32_t v);
  int16_t square(uint32_t d) const;
  int16_t stepped_triangle(int32_t v) const;
  float noise(int32_t v);
};

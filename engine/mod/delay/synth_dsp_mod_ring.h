#pragma once
// The 1000-entry ring in the slot's buffer that the delay kinds read back from, one entry per
// block.

#include <cstdint>

inline constexpr uint32_t synth_dsp_mod_ring_size = 1000;

// Delay in blocks of a decoded time byte x: 7.8125 x, at least 1, exactly 1000 from x = 127 or
// 1000 blocks on.
float synth_dsp_mod_delay_blocks(float x);

// Read position of a ring written at `write` and delayed by `delay` blocks (1..1000): the entry
// and the fraction towards the next one.
struct synth_dsp_mod_ring_position_t {
  uint32_t index;
  float fraction;
};
synth_dsp_mod_ring_position_t synth_dsp_mod_ring_read(uint32_t write, float delay);

// Delays an event lane through a ring of bytes (the nearest entry, no interpolation); returns
// the delayed value written to the lane.
bool synth_dsp_mod_delay_lane(uint8_t* ring, uint32_t& write, uint8_t& lane, float delay);

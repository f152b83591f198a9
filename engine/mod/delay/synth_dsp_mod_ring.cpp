/*
 * Turns a time value into blocks and a delay into a ring position, which the lane delay rounds to
 * one entry.
 */
#include "engine/mod/delay/synth_dsp_mod_ring.h"

#include <cmath>

float synth_dsp_mod_delay_blocks(float x) {
  const float d = 7.8125f * x;
  if (x >= 127.0f || d >= 1000.0f)
    return 1000.0f;
  return d > 1.0f ? d : 1.0f;
}

synth_dsp_mod_ring_position_t synth_dsp_mod_ring_read(uint32_t write, float delay) {
  // Write 2 and delay 5.5 give -3.5, wrapped to 996.5: index 996, fraction 0.5.
  float f = static_cast<float>(write) - delay;
  if (f < 0.0f)
    f += static_cast<float>(synth_dsp_mod_ring_size);
  // The negated test also catches NaN, which must not reach the integer cast.
  if (!(f >= 0.0f))
    f = 0.0f;
  const float whole = std::floor(f);
  uint32_t i = static_cast<uint32_t>(whole);
  if (i >= synth_dsp_mod_ring_size) // the sum above can round up to the ring's size
    i -= synth_dsp_mod_ring_size;
  return {i, f - whole};
}

bool synth_dsp_mod_delay_lane(uint8_t* ring, uint32_t& write, uint8_t& lane, float delay) {
  const synth_dsp_mod_ring_position_t r = synth_dsp_mod_ring_read(write, delay);
  const uint32_t i = r.fraction >= 0.5f ? (r.index + 1) % synth_dsp_mod_ring_size : r.index;
  const uint8_t delayed = ring[i];
  // Stored after the read, since a full-length delay reads this same entry.
  ring[write] = lane == 1 ? 1 : 0;
  write = (write + 1) % synth_dsp_mod_ring_size;
  lane = delayed;
  return delayed == 1;
}

#include "engine/fx/rotary/dsp_rotary_speaker.h"

#include "engine/dsp/dsp_ring.h"

#include <cstring>

float dsp_rotary_speaker::line_t::process(float x, float m) {
  data[index] = x;
  index = index + 1 < capacity ? index + 1 : 0;
  return dsp_ring_read(data, dsp_ring_tap_at(static_cast<float>(index) - m, capacity));
}

void dsp_rotary_speaker::setup(float* buffer) {
  std::memset(buffer, 0, buffer_bytes);
  line1 = {buffer, capacity, 0};
  line2 = {buffer + capacity, capacity, 0};
}

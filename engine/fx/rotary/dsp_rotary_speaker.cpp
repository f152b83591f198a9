/*
 * Clears the buffer and splits it into two adjacent lines of 240 floats.
 */
#include "engine/fx/rotary/dsp_rotary_speaker.h"

#include <cstring>

void dsp_rotary_speaker::setup(float* buffer) {
  std::memset(buffer, 0, buffer_bytes);
  line1 = {buffer, capacity, 0};
  line2 = {buffer + capacity, capacity, 0};
}

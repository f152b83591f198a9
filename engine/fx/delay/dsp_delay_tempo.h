#pragma once
// Delay time of the tempo-synced delays: the length of the last division period in whole blocks
// (1 ms each), at most one second, measured at each division boundary of the clock word.

#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

class dsp_delay_tempo {
public:
  // Before the block: at a boundary (the clock has moved on by the division's ticks since the last
  // one, and a block has passed since) returns true with the new time measured. Division bytes
  // above 13 never update.
  bool update(uint8_t division, uint32_t clock) {
    if (division >= synth_dsp_division_count || blocks == 0)
      return false;
    if (clock - static_cast<uint32_t>(last_clock) < synth_dsp_division_ticks[division])
      return false;
    last_clock = static_cast<int32_t>(clock);
    measured = blocks < 1000 ? 0.001f * static_cast<float>(blocks) : 1.0f;
    blocks = 0;
    return true;
  }

  // After the block.
  void advance() { ++blocks; }

  int32_t last_clock = 0;
  uint32_t blocks = 0;
  float measured = 0.5f; // seconds
};

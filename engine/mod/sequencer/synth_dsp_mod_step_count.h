#pragma once
// The step count shared by the 16-step kinds.

#include <cstdint>

// A raw step count: 1..16 in the catalogue, limited so that a crafted byte cannot index outside.
inline uint64_t synth_dsp_mod_step_count(uint8_t byte) { return byte < 1 ? 1 : (byte > 16 ? 16 : byte); }

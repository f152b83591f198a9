#pragma once
// The 14 tempo divisions (4/1 down to 1/32T) in ticks of the voice's clock word at 24 ticks per
// quarter note.

#include <cstddef>
#include <cstdint>

inline constexpr size_t dsp_clock_division_count = 14;
inline constexpr uint64_t dsp_clock_division_ticks[dsp_clock_division_count] = {384, 288, 192, 96, 48, 32, 24,
                                                                                16,  12,  8,   6,  4,  3,  2};

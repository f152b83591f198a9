#pragma once
// LZSS codec compatible with the heatshrink stream at window 2^8 and lookahead 2^4, no header.
//
// Bit stream, most significant bit first:
//   1 bit 1, 8-bit literal                   one byte
//   1 bit 0, 8-bit index i, 4-bit count c    copy c + 1 bytes starting i + 1 bytes back
// The last byte is padded with 0 bits. History before the start of the output reads as zeros;
// copies run byte by byte, so a reference that overlaps the bytes it writes repeats them.
//
// Both directions work on caller-owned buffers in one call: no allocation, no state between calls.

#include <cstddef>
#include <cstdint>

inline constexpr size_t heatshrink_window_bits = 8;
inline constexpr size_t heatshrink_lookahead_bits = 4;
inline constexpr size_t heatshrink_window_size = size_t{1} << heatshrink_window_bits;       // 256
inline constexpr size_t heatshrink_max_copy = size_t{1} << heatshrink_lookahead_bits;       // 16

// Largest stream the encoder writes for n input bytes: every byte a 9-bit literal.
constexpr size_t heatshrink_encode_bound(size_t n) { return (n * 9 + 7) / 8; }

// Compresses in[0..n) into out[0..cap). Returns the stream's length in bytes, or 0 when it does not
// fit in cap (an empty input also gives 0: its stream is empty). Never writes at or past out + cap.
size_t heatshrink_encode(const uint8_t* in, size_t n, uint8_t* out, size_t cap);

// Decompresses the stream in[0..n) into out[0..cap) and returns the number of bytes written. Stops
// when the input is used up (a trailing token that is cut short produces nothing) or when cap bytes
// are written (a copy that does not fit is cut at cap). Reads nothing outside in[0..n) and writes
// nothing outside out[0..cap).
size_t heatshrink_decode(const uint8_t* in, size_t n, uint8_t* out, size_t cap);

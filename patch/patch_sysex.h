#pragma once
// The System Exclusive patch dump shared with the Velor Oru: the 1024-byte patch record,
// heatshrink-compressed (window 2^8, lookahead 2^4) and cut into messages
//   F0 00 59 6B <model> 10 <flags> <escaped chunk of at most 28 bytes> F7
// model 0x4C when written, 0x4C..0x4E when read; flags bit 0 on the first message, bit 1 on the last.
// Escaping keeps every byte below 0x80: 0x61 -> 61 61, 0x62 -> 61 62, b >= 0x80 -> 62 (b & 0x7F).
// An escape pair never spans two messages.

#include "patch/patch.h"

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr size_t patch_sysex_payload_capacity = 1540; // compressed bytes of one dump
inline constexpr size_t patch_sysex_chunk_size = 28;         // payload bytes per message
inline constexpr size_t patch_sysex_message_max = 64;        // 7 header bytes, 56 escaped, F7
inline constexpr uint8_t patch_sysex_flag_first = 0x01;
inline constexpr uint8_t patch_sysex_flag_last = 0x02;

// One compressed dump, sent chunk by chunk.
struct patch_sysex_writer {
  uint8_t compressed[patch_sysex_payload_capacity] = {};
  uint64_t size = 0;     // valid bytes in compressed
  uint64_t position = 0; // bytes already sent

  // Compresses the patch's record; the next message is the dump's first.
  void reset(const patch_t& patch);
  // Writes the next message into out[0..64) and returns its length, or 0 when all was sent.
  size_t next_message(uint8_t* out);
};

// Reassembles one incoming dump from its messages.
struct patch_sysex_reader {
  uint8_t buffer[patch_sysex_payload_capacity] = {};
  uint64_t count = 0; // unescaped bytes collected
  // Set when a dump outgrew the buffer: its remaining messages are ignored until a first one.
  bool overflowed = false;

  // `data` is one message from its flags byte up to, not including, F7. Returns true, with
  // `patch` filled, when this message completed a dump that decodes to a record patch_read takes.
  bool process(const uint8_t* data, uint64_t size, patch_t& patch);
};

// The whole dump of the patch, its messages one after the other; empty when compression failed.
std::vector<uint8_t> QELDataFromPatch(const patch_t& patch);

// Reads a patch from the bytes of a patch file: a bare record, or a MIDI stream holding a dump
// among other messages. False (patch untouched) when the bytes hold no patch.
bool patch_sysex_read_file(const uint8_t* data, size_t size, patch_t& patch);

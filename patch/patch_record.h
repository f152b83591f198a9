#pragma once
// The patch record: the one serialised form of a patch (patch files, clipboard, System Exclusive
// dumps, bank entries). Module kinds and enumerated values travel by stable id, so a record keeps its
// meaning when the catalogue's ordinal order changes.
//
// Layout (1024 bytes):
//   0       'P'
//   1       format version (1; 0 is read as well)
//   2..18   name: up to 16 bytes, meant as UTF-8 and kept as they are, zero-terminated; byte 18 is
//           always 0
//   19..978 the 960 parameter bytes, enumerated bytes as stable ids; bytes a slot's module does not
//           use, and every byte of a slot whose kind is unknown, are 0x80 ("absent")
//   979..   0x80
// The body is the record from the name on (977 bytes); the uncompressed bank image stores bodies.

#include "patch/patch.h"

#include <cstddef>
#include <cstdint>

inline constexpr size_t patch_record_size = 1024;
inline constexpr size_t patch_record_body_offset = 2;
inline constexpr size_t patch_record_body_size = patch_name_size + patch_param_bytes; // 977
inline constexpr uint8_t patch_record_magic = 'P';

// Writes the record of `patch` into out[0..1024) and returns 1024.
size_t patch_write(const patch_t& patch, uint8_t* out);

// Reads a record of `size` bytes. Refuses (false, patch untouched) when size is below 1024, byte 0 is
// not 'P' or the version byte is above the catalogue's format version. Otherwise decodes name and
// parameter bytes into `patch` and returns true; patch.reserved is left as it was.
bool patch_read(patch_t& patch, const uint8_t* in, size_t size);

// Decodes one record body from [cursor, end) into `patch` and advances the cursor past it. Returns
// 977, or 0 (cursor and patch untouched) when fewer than 977 bytes remain.
size_t patch_read_body(const uint8_t*& cursor, const uint8_t* end, patch_t& patch);

// Length of the longest prefix of s[0..max) that ends before any zero byte and consists of whole,
// well-formed UTF-8 characters. A rename cuts there, never inside a character ("°" is the two bytes
// C2 B0: a 16-byte cut can fall between them). Reading and writing keep a stored name's bytes.
size_t patch_name_valid_length(const uint8_t* s, size_t max);

// Room for the display form of a name of n bytes: every byte may become a 3-byte U+FFFD, plus a zero.
constexpr size_t patch_name_display_size(size_t n) { return 3 * n + 1; }

// Writes the display form of s[0..max), up to its first zero, into out[0..patch_name_display_size(max)):
// well-formed characters as they are, every byte that does not start one as U+FFFD, then a zero.
// Returns its length without the zero.
size_t patch_name_display(const uint8_t* s, size_t max, char* out);

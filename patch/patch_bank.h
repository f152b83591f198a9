#pragma once
// The bank image: up to 200 patches, one per bank slot (bank files, the factory bank, the saved
// state's bank).
//
// Compressed image, written and read:
//   'b', version 1, then per patch a 16-bit little-endian length n and n bytes of the patch record
//   compressed on its own (heatshrink stream, window 2^8, lookahead 2^4). A length of 0 ends the
//   image; nothing is read after 200 entries.
// Uncompressed image, read only:
//   'B', version 0 or 1, then 200 record bodies of 977 bytes (name field and parameter bytes).

#include "patch/patch.h"

#include <cstddef>
#include <cstdint>

inline constexpr size_t patch_bank_capacity = 200;
inline constexpr uint8_t patch_bank_magic = 'b';
inline constexpr uint8_t patch_bank_magic_uncompressed = 'B';
inline constexpr size_t patch_bank_header_size = 2;
inline constexpr size_t patch_bank_entry_max = 1540; // compressed bytes of one entry, at most

// Bytes `patch_bank_write` may need for n patches.
constexpr size_t patch_bank_write_bound(size_t n) { return patch_bank_header_size + (2 + patch_bank_entry_max) * n; }

// Writes a compressed image of patches[0..n) into out, which must hold patch_bank_write_bound(n)
// bytes, and returns its length. A bank holds 200 patches: further ones are not written.
size_t patch_bank_write(const patch_t* patches, uint64_t n, uint8_t* out);

// Reads the image image[0..size) into patches[0..], which must hold 200 patches, and returns how many
// were read (0..200). Patches beyond the count are left as they were. A bad header, or an
// uncompressed image shorter than its 200 bodies, reads 0. In a compressed image reading stops at
// the first entry that is missing, cut off by the end of the data, of length 0 or negative, or that
// does not decompress to a whole record with a good header.
size_t patch_bank_read(patch_t* patches, const uint8_t* image, size_t size);

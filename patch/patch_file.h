#pragma once
// Reading patch and bank files: the file kinds by name, the size limits, and the bytes of a whole
// file turned into a patch or a bank of 200. The editor's imports and drops and the fuzz targets
// go through these; nothing here touches the file system.
//
//   bank   ".velororu-bank"                                 a bank image of at least 200 bytes
//   patch  ".velororu-patch", ".velororu-patch.syx", ".syx" a bare patch record, or a patch dump
//                                                           anywhere in MIDI data

#include "patch/patch.h"
#include "patch/patch_bank.h"

#include <cstddef>
#include <cstdint>

enum patch_file_kind_t : uint8_t {
  patch_file_kind_none,
  patch_file_kind_bank,
  patch_file_kind_patch,
};

// No real file comes near it (a bank image is at most about 300 KB): anything larger is refused
// before it is read.
inline constexpr size_t patch_file_size_max = size_t{4} << 20;
inline constexpr size_t patch_file_bank_size_min = 200;

inline constexpr char patch_file_bank_extension[] = ".velororu-bank";
inline constexpr char patch_file_patch_extension[] = ".velororu-patch";
inline constexpr char patch_file_sysex_extension[] = ".syx";

// The kind of file a name stands for, by its ending, ignoring ASCII case.
patch_file_kind_t patch_file_kind(const char* name, size_t length);

// Reads a bank file's bytes into bank[0..200). True when the file has 200 bytes up to the limit and
// holds at least one patch; slots after the patches it holds are the default patch. False leaves
// the bank untouched.
bool patch_file_read_bank(const uint8_t* data, size_t size, patch_t* bank);

// Reads a patch file's bytes (up to the limit). False leaves the patch untouched.
bool patch_file_read_patch(const uint8_t* data, size_t size, patch_t& patch);

#pragma once
// The content of the factory bank, built from the patch model so that it can be regenerated and
// checked byte for byte: slot 1 a plain sine with a touch of reverb, random patches (seeded, one
// seed per slot), and empty slots (the default patch) at the end.
//
// For tools and tests only: it reseeds the shared random pool (dsp_random_seed), which leaves the
// built-in generator in place of any other.

#include "patch/patch.h"

#include <cstddef>
#include <cstdint>

inline constexpr size_t factory_bank_patch_count = 200;
inline constexpr size_t factory_bank_first_empty_slot = 192; // slots 192..199 hold the default patch
inline constexpr size_t factory_bank_name_max = 15;

// Fills patches[0..200).
void factory_bank_make_patches(patch_t* patches);

// Writes the bank image of the 200 patches (without the zero bytes that follow it in
// factory_bank_data) into out[0..capacity) and returns its length; 0 when it does not fit.
// patch_bank_write_bound(200) bytes always suffice.
size_t factory_bank_make_image(uint8_t* out, size_t capacity);

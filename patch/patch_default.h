#pragma once
// Catalogue defaults, the default patch that new and empty bank slots receive, and what the bank
// list shows of a patch.

#include "patch/patch.h"

#include <cstdint>

struct patch_metadata_t {
  char name[patch_name_size]; // at most 16 characters, zero-terminated
  uint8_t color;              // 0..8: grey, red, orange, yellow, green, teal, blue, violet, pink
};

// Writes catalogue defaults into the 960 parameter bytes, slot by slot: typed slots become empty,
// keeping the bytes beyond a module's parameters; a typed slot of an unknown kind is left untouched.
void metapatch_init(uint8_t* data);

// The default patch "(empty)": a sine oscillator on the controller's pitch, a simple LFO, and three
// mappings (expression, control A to the matrix morph, control B to fine pitch with the LFO as
// sidechain).
patch_t patch_default();

// True while the patch still is the default patch in its identifying bytes (name, colour, the first
// oscillator, effect and modulators, two mapping sources); knob settings do not count.
bool patch_is_empty(const patch_t& patch);

patch_metadata_t patch_metadata(const patch_t& patch);

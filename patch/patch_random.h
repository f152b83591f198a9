#pragma once
// Random patches: a fixed recipe of weighted choices over the catalogue that yields a playable sound.
// Three times in four a "synthesizer" (two random oscillators into an envelope-driven filter), once in
// four a "physical model" (an exciter into a resonator effect); then an amplifier and up to three
// further effects while the cost model allows, arpeggiator, velocity envelope and glide settings,
// random modulations, and mappings for the macro knobs of the matrix.
//
// Every random number comes from dsp_random, in a fixed order: seeding the pool (dsp_random_seed)
// makes the result reproducible. Runs on the caller's thread on caller-owned bytes.

#include "patch/patch.h"

#include <cstdint>

// Rewrites the 960 parameter bytes at `data` with a generated patch. The name is not part of them.
// The caller reports every slot as changed (all 64 update codes 33) and records its own undo step.
void metapatch_init_random(uint8_t* data);

// Adds a mapping from `source` to the parameter (or extra target, 32 + k) `dest` in the first mapping
// slot of `data` whose source is 0, with the `mapping` defaults for every byte it does not set. The
// bytes are written into *target (the same patch; `data` when null) as eleven set-value transactions.
// A `sidechain` of 0 leaves the sidechain bytes at their defaults. Nothing is written when the
// destination slot is empty, has no targets, or does not list dest->param among them; the result
// is then still true. Returns false only when no mapping slot is free (or `data` is null).
bool metapatch_add_mapping(uint8_t* data, uint8_t source, const metapatch_param_coords_t* dest, uint8_t amount,
                           uint8_t** target, uint8_t sidechain, uint8_t sidechain_amount);

// Wires each macro knob of the matrix that no mapping uses yet (as source or sidechain) to what a
// survey of the patch finds: the first oscillator's timbre parameters, a resonator's position,
// geometry, material and decay, a filter's resonance, a drive, an equaliser or filter mix, the
// reverb send, the second oscillator's level and up to two further effects' mix. Stops when no
// mapping slot is free. Draws nothing from dsp_random.
void metapatch_add_macro_mappings(uint8_t* data);

#pragma once
// The one source of random numbers for sound and for random patches: a pool of 768 words,
// refilled from a generator when used up. Callers take (word >> 16) % n for integers,
// word * 2^-31 - 1 or word * 2^-32 for floats, and other bit fields where a module says so.
//
// The audio thread and the message thread call it without a lock; a call never blocks or
// allocates. Two simultaneous calls may hand out the same word.

#include <cstdint>

inline constexpr uint32_t dsp_random_pool_size = 768;

// Draws one 64-bit value for the pool; only its low 32 bits are stored.
using dsp_random_generator_fn = uint64_t (*)();

uint32_t dsp_random();

// n consecutive words, the same as n calls of dsp_random() on one thread, with one atomic step
// when the pool holds them all (the audio thread's noise takes 48 words a block).
void dsp_random_block(uint32_t* out, uint32_t n);

// Passes over n words as dsp_random_block does, without reading them.
void dsp_random_skip(uint32_t n);

// Replaces the generator used by later refills. Null restores the built-in seedable generator.
// The framework side installs its system generator here when the plug-in code loads.
void dsp_random_set_generator(dsp_random_generator_fn generator);

// Load-time fill: zeroes the pool, fills all 768 words from the current generator in order and
// leaves the counter at 1, so the next call returns word 1.
void dsp_random_fill();

// Reseeds the built-in generator and refills the pool from it: tests and tools get a
// reproducible sequence. Also makes the built-in generator the current one.
void dsp_random_seed(uint64_t seed);

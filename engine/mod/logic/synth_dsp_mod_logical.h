#pragma once
// The logical operations of the gate and trigger kinds.

#include <cstdint>

// Logical operation op(a, b) of the catalogue's `logical_operation` (a the accumulated value, b
// the new input): set, or, and, xor, imply, nor, nand, xnor, nimply; other values act as set.
// The `trigger_operation` values are the first five.
bool synth_dsp_mod_logical(uint8_t op, bool a, bool b);

#pragma once
// The modulator factory.

#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

// Builds the modulator of ordinal `type` (low 8 bits; 1..47) in place at `obj`, which must be a
// slot's instance area, calls its `setup(data)` and returns it. Ordinal 0, every value above 47
// and every ordinal whose modulator is not part of this build construct nothing, write nothing to
// `obj` and return null: the slot's value source is then 0.
synth_dsp_mod* synth_dsp_make_mod(uint32_t type, uint8_t* obj, uint8_t* data);

#pragma once
// The effect factory and what effects share: the send and dry/wet stage, the effect pitch and the
// filter cutoff with key tracking.

#include "engine/fx/dsp_fx_slot.h"
#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

// Builds the effect of ordinal `type` (low 8 bits; 1..35) in place at `obj`, which must be a
// slot's instance area, calls its `setup(data)` and returns it. Ordinal 0, every value above 35
// and every ordinal whose effect is not part of this build construct nothing, write nothing to
// `obj` and return null: the slot then leaves both buses unchanged.
synth_dsp_fx* synth_dsp_make_fx(uint32_t type, uint8_t* obj, uint8_t* data);

// Pitch of a pitched effect in semitones, 1..127: note source `source` (10 and above read the
// fixed note 64) + decoded semitone byte - 64 + bipolar fine byte.
float synth_dsp_fx_pitch(uint8_t source, uint8_t semitone, uint8_t fine, const synth_dsp_fx_process_param_t& param);

// Normalised cutoff (1.0 = Nyquist) of the filter effects: unipolar cutoff byte plus bipolar
// keyfollow byte times the played pitch's distance from `keyfollow_reference`, over 127 semitones
// from note 0 up, times 3.
float synth_dsp_fx_cutoff(uint8_t cutoff, uint8_t keyfollow, const synth_dsp_fx_process_param_t& param);

#pragma once
// The oscillator factory, the increment every model starts from and the common pitch rule.

#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

// Builds the model of oscillator ordinal `type` (low 8 bits; 1..59) in place at `obj`, which must
// be a slot's instance area, calls its `setup(data)` and returns it. Ordinal 0, the replicant (60),
// every other value and every ordinal whose model is not part of this build construct nothing,
// write nothing to `obj` and return null.
synth_dsp_osc* synth_dsp_make_osc(uint32_t type, uint8_t* obj, uint8_t* data);

// The increment a model glides from in its first block: 0.001 cycles per sample, 48 Hz.
inline constexpr float dsp_osc_start_increment = 0.001f;

// The pitch of a model in semitones, 1..127: note source (pitch byte 1; 10 and above read the
// fixed note 64) - 64 + semitone byte 2 + bipolar fine byte 3, taken from `replicant_record` when
// it is set, retuned through `tuning` when that is set.
float synth_dsp_osc_pitch(const synth_dsp_osc_process_param_t& param);

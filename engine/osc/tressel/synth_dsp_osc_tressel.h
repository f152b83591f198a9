#pragma once
// Glue that every Tressel wrapper shares: the per-block parameter smoother, parameter words and the
// 16-bit sample scale. Pitch and byte decoding are the oscillator framework's.

#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "engine/osc/tressel/dsp_braids_shape.h"

// Per-block one-pole of a continuous parameter: about 50 ms to -60 dB at 1 ms per block. In float
// it settles at 0.99999982 for a target of 1, so byte 127 gives the word 32766.
struct dsp_tressel_smoother {
  float value = 0.0f;

  float update(float x) {
    value = x + 0.8709245f * (value - x);
    return value;
  }
};

// The block's phase increment in cycles per sample from the pitch bytes.
inline float tressel_increment(const synth_dsp_osc_process_param_t& param) {
  return dsp_osc_pitch_increment(synth_dsp_osc_pitch(param));
}

// Byte `index` of the record as a smoothed unipolar value 0..1.
inline float tressel_unipolar(dsp_tressel_smoother& s, const synth_dsp_osc_process_param_t& param, uint8_t index) {
  return s.update(synth_dsp_unipolar_byte(param.record[index], param.slots));
}

// The same as a parameter word 0..32767.
inline int32_t tressel_word(dsp_tressel_smoother& s, const synth_dsp_osc_process_param_t& param, uint8_t index) {
  return dsp_braids_word(tressel_unipolar(s, param, index));
}

// Byte `index` as a smoothed semitone offset v - 64.
inline float tressel_semitones(dsp_tressel_smoother& s, const synth_dsp_osc_process_param_t& param, uint8_t index) {
  return s.update(synth_dsp_param_value(param.record[index], param.slots) - 64.0f);
}

// Square width threshold of a pulse-width word: half a cycle narrowing toward 1 - 32000/32768.
inline uint32_t tressel_square_width(int32_t word) {
  return 0x80000000u - static_cast<uint32_t>(word < 32000 ? word : 32000) * 65536u;
}

// Variable-saw width threshold of a pulse-width word.
inline uint32_t tressel_saw_width(int32_t word) { return static_cast<uint32_t>(word > 1024 ? word : 1024) << 16; }

/*
 * Plays four voices through the same pair of morphing waves. The wrapper sets the morph and chord
 * first; process then works out four increments per block, the first at the note and the others
 * offset by the chord table, and averages the voices.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_wtx4.h"

#include "engine/osc/tressel/dsp_braids_wavetable.h"
#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_wtx4_param;

void dsp_braids_wtx4::select_chord(int32_t v) {
  chord = v >> 11;
  const int32_t lo = v & 0x7FF;
  // The fade is 0 at 960, 32768 at 1024 and full from 1088, so the next chord is already reached
  // when the index steps up and the fade returns to 0.
  chord_fade = static_cast<uint16_t>(lo <= 959 ? 0 : lo >= 1088 ? 65535 : (lo - 960) * 512);
}

void dsp_braids_wtx4::process(float* out, size_t count, float pitch) {
  const int32_t p = dsp_braids_pitch(pitch);
  uint32_t inc[4] = {dsp_braids_pitch_increment(p < 16383 ? p : 16383)};
  for (int k = 0; k < 3; ++k) {
    // The chord index reaches 15, so the table needs a seventeenth row for chord + 1.
    const int32_t from = dsp_braids_wtx4_chords[chord][k], to = dsp_braids_wtx4_chords[chord + 1][k];
    const int32_t q = p + from + static_cast<int32_t>((static_cast<int64_t>(to - from) * chord_fade) >> 16);
    inc[k + 1] = dsp_braids_pitch_increment(q < 128 ? 128 : q > 16383 ? 16383 : q);
  }
  const uint8_t* wave_a = dsp_braids_wave(dsp_braids_wtx4_waves[morph >> 10]);
  // The morph word ends at 32767, so this index is at most 32, the last of the 33 waves.
  const uint8_t* wave_b = dsp_braids_wave(dsp_braids_wtx4_waves[(morph >> 10) + 1]);
  const uint32_t g = static_cast<uint32_t>(morph << 6) & 0xFFFF;
  for (size_t s = 0; s < count; ++s) {
    int32_t sum = 0;
    for (int k = 0; k < 4; ++k) {
      phase[k] += inc[k];
      sum += dsp_braids_wave_fade(wave_a, wave_b, phase[k], g);
    }
    out[s] = static_cast<float>(sum >> 2) * dsp_braids_sample_scale;
  }
}

void synth_dsp_osc_tressel_wtx4::process(synth_dsp_osc_process_param_t& param) {
  core.morph = tressel_word(morph, param, b::morph);
  core.select_chord(tressel_word(chord, param, b::chord));
  core.process(param.out, synth_dsp_block_size, synth_dsp_osc_pitch(param));
}

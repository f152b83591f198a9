/*
 * Filters one noise stream through two resonators and sums them. The wrapper sets resonance and
 * distance first; process then derives both pitches, gains and feedbacks once per block and runs
 * the samples with them fixed.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_twnq.h"

#include "engine/dsp/dsp_random_words.h"
#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_twnq_param;

void dsp_braids_twnq::pitches(int32_t p, int32_t q[2]) const {
  q[0] = p < 1 ? 0 : p > 16383 ? 16383 : p;
  // A distance of 16384 adds 8192 - 8192 = 0 to p; a distance of 0 subtracts 8192, which is 64
  // semitones at 128 units each.
  q[1] = dsp_braids_peak_pitch(p + (distance >> 1) - 8192);
}

void dsp_braids_twnq::process(float* out, size_t count, float pitch) {
  int32_t q[2];
  pitches(dsp_braids_pitch(pitch), q);
  // Pole radius r in 1/65536 (65240..65495); r^2 is the second feedback in 1/32768.
  const int32_t r = (resonance >> 7) + 65240;
  const int32_t r2 = dsp_braids_mul_shift(r, r, 17);
  int32_t gain[2], c[2];
  for (int i = 0; i < 2; ++i) {
    gain[i] = dsp_braids_peak_at(dsp_braids_peak_gain, q[i]);
    c[i] = dsp_braids_mul_shift(r, dsp_braids_peak_at(dsp_braids_peak_coefficient, q[i]), 16);
  }
  // Make-up gain from about 2 at resonance 0 to 1 at full resonance.
  const int32_t makeup = 8191 - (resonance >> 2);
  dsp_random_words random(count);
  for (size_t k = 0; k < count; ++k) {
    // The shift is signed, so the noise is centred on zero, from -16384 to 16383.
    const int32_t n = static_cast<int32_t>(random()) >> 17;
    int32_t sum = 0;
    for (int i = 0; i < 2; ++i)
      sum += peak[i].step(gain[i] * n / 65536, c[i], r2);
    // The make-up gain can push the sum past 16 bits, so it is clamped before the soft-clip
    // lookup.
    const int32_t f = dsp_clamp16(sum + dsp_braids_mul_shift(makeup, sum, 13));
    out[k] = static_cast<float>(dsp_braids_curve_at16(dsp_braids_soft_clip, f)) * dsp_braids_sample_scale;
  }
}

void synth_dsp_osc_tressel_twnq::process(synth_dsp_osc_process_param_t& param) {
  core.resonance = tressel_word(resonance, param, b::resonance);
  core.distance = tressel_word(distance, param, b::peak_distance);
  core.process(param.out, synth_dsp_block_size, synth_dsp_osc_pitch(param));
}

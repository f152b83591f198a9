/*
 * Random words decide when a particle arrives; each arrival retunes three resonators and restarts
 * a decaying noise burst that excites them. Gains and coefficients hold until the next arrival, so
 * a change of pitch or randomization is heard only from then on.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_prtc.h"

#include "engine/dsp/dsp_random_words.h"
#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_prtc_param;

void dsp_braids_prtc::process(float* out, size_t count, float pitch) {
  const int32_t p = dsp_braids_pitch(pitch);
  const int32_t rnd = randomization;
  dsp_random_words random(count);
  for (size_t k = 0; k < count; ++k) {
    const uint32_t w = random();
    // A particle arrives with probability threshold / 2^23 per sample.
    if ((w & 0x7FFFFF) < threshold) {
      ++particles;
      envelope = 65535;
      // At full randomization the first resonator moves by up to 12 semitones and the others by up
      // to 16. The first two share d and so move the same way.
      const int32_t d = (static_cast<int32_t>(w & 0xFFF) - 2048) * rnd;
      const int32_t spread3 = dsp_braids_mul_shift(static_cast<int32_t>((w >> 15) & 0x1FFF) - 4096, rnd, 16);
      const int32_t q[3] = {dsp_braids_peak_pitch(p + 1536 + ((3 * d) >> 17)),
                            dsp_braids_peak_pitch(p + 2432 + (d >> 15)), dsp_braids_peak_pitch(p + 1936 + spread3)};
      for (int i = 0; i < 3; ++i) {
        gain[i] = dsp_braids_peak_at(dsp_braids_peak_gain, q[i]);
        coefficient[i] = dsp_braids_mul_shift(dsp_braids_peak_at(dsp_braids_peak_coefficient, q[i]), 32636, 15);
      }
    }
    // The excitation falls to 1/e in about 85 samples.
    const int32_t e = dsp_braids_mul_shift(dsp_s16(w), envelope, 16);
    // The product needs unsigned arithmetic: 65535 * 64763 still fits in 32 bits. Truncation
    // brings the envelope down to exactly 0.
    envelope = (envelope * 64763u) >> 16;
    int32_t sum = 0;
    for (int i = 0; i < 3; ++i)
      sum += resonator[i].step(gain[i] * e / 65536, coefficient[i], 32506);
    out[k] = static_cast<float>(dsp_clamp16(sum)) * dsp_braids_sample_scale;
  }
}

void synth_dsp_osc_tressel_prtc::process(synth_dsp_osc_process_param_t& param) {
  // The added 1024 keeps particles coming at density 0, one in 8192 samples on average.
  core.threshold = static_cast<uint32_t>(tressel_word(density, param, b::density)) + 1024;
  core.randomization = tressel_word(randomization, param, b::randomization);
  core.process(param.out, synth_dsp_block_size, synth_dsp_osc_pitch(param));
}

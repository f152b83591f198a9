/*
 * Filters white noise with a two-integrator loop at the note's cutoff, mixes the filter's outputs
 * by mode, scales the mix and soft-clips it. Coefficients are worked out once per block, while the
 * integrators bp and lp carry over between blocks.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_nois.h"

#include "engine/dsp/dsp_random_words.h"
#include "engine/osc/tressel/dsp_braids_svf16.h"
#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_nois_param;
namespace svf = dsp_braids_svf16;

void dsp_braids_nois::process(float* out, size_t count, float pitch) {
  const int32_t f = svf::cutoff_from_phase(svf::phase_of(dsp_braids_pitch(pitch)));
  const int32_t d = svf::damp_from_phase(svf::phase_of(resonance));
  const int32_t g = svf::scale_from_phase(svf::phase_of(resonance));
  // The lower the cutoff against the resonance's gain, the more the output is turned down.
  const int32_t m = g < f ? (g * 32767) / f : 32767;
  const int32_t a = mode;
  dsp_random_words random(count);
  for (size_t k = 0; k < count; ++k) {
    // The shift keeps a signed 15-bit sample, -16384 to 16383.
    const int32_t n = static_cast<int32_t>(random()) >> 17;
    // The order matters: lp takes the old bp, hp takes the new lp, and bp then takes that hp.
    lp = dsp_clamp16(lp + dsp_braids_mul_shift(f, bp, 15));
    const int32_t hp = n - lp - dsp_braids_mul_shift(d, bp, 15);
    bp += dsp_braids_mul_shift(f, hp, 15);
    // Mode 0 is pure low-pass, 16384 leaves only band-pass and 32767 only high-pass.
    const int32_t u = a < 16384 ? (dsp_braids_mul_shift(lp, 16384 - a, 14) + dsp_braids_mul_shift(bp, a, 14))
                                : (dsp_braids_mul_shift(hp, a - 16384, 14) + dsp_braids_mul_shift(bp, 32767 - a, 14));
    const int32_t s = dsp_braids_mul_shift(m, dsp_clamp16(u), 15);
    out[k] = static_cast<float>(dsp_braids_curve_at16(dsp_braids_soft_clip, s)) * dsp_braids_sample_scale;
  }
}

void synth_dsp_osc_tressel_nois::process(synth_dsp_osc_process_param_t& param) {
  core.resonance = tressel_word(resonance, param, b::resonance);
  core.mode = tressel_word(mode, param, b::mode);
  core.process(param.out, synth_dsp_block_size, synth_dsp_osc_pitch(param));
}

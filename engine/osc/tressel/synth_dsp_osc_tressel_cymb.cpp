/*
 * Builds a steady metallic noise from two sources clocked by one root pitch. Six square waves are
 * counted into a single level and band-passed, while a random word renewed at 24 times the root
 * rate is high-passed. The wrapper sets the shared cutoff and the mix before rendering, and phases
 * and filter states carry over between blocks.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_cymb.h"

#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_cymb_param;

void dsp_braids_cymbal::process(float* out, size_t count, float pitch) {
  const int32_t p = dsp_braids_pitch(pitch);
  // Half the note's semitones plus 40.
  const int32_t root = (p >> 1 < 11263 ? p >> 1 : 11263) + 5120;
  const uint32_t r = dsp_braids_pitch_increment(root);
  const uint64_t k = r >> 10;
  // Square increments in ratios 1, 1.4815, 0.7667, 1.1241, 1.3704, 1.9445 of the root.
  const uint32_t inc[6] = {r, static_cast<uint32_t>((k * 24273) >> 4), static_cast<uint32_t>((k * 12561) >> 4),
                           static_cast<uint32_t>((k * 18417) >> 4), static_cast<uint32_t>((k * 22452) >> 4),
                           static_cast<uint32_t>((k * 31858) >> 4)};
  for (size_t s = 0; s < count; ++s) {
    noise_phase += 24u * r;
    if (noise_phase < 24u * r)
      noise_word = noise_word * 1664525u + 1013904223u;
    int32_t m = 0;
    for (int i = 0; i < 6; ++i) {
      phase[i] += inc[i];
      m += static_cast<int32_t>(phase[i] >> 31);
    }
    // Centres the count of high squares: 0 gives -16383, 3 gives 0 and 6 gives 16383.
    metal.step(m * 5461 - 16383, cutoff, 14751);
    const int32_t hp = dsp_clamp16(noise.step(static_cast<int32_t>(noise_word >> 17) - 16384, cutoff, 33089));
    // Tone 0 leaves only the metal; 32767 is almost all noise.
    const int32_t y = metal.bp + dsp_braids_mul_shift(hp - metal.bp, tone, 15);
    out[s] = static_cast<float>(dsp_s16(y)) * dsp_braids_sample_scale;
  }
}

void synth_dsp_osc_tressel_cymb::process(synth_dsp_osc_process_param_t& param) {
  const int32_t v = tressel_word(filter, param, b::filter);
  core.cutoff = dsp_braids_svf16::cutoff_from_phase(dsp_braids_svf16::phase_of(v >> 1));
  core.tone = tressel_word(tone, param, b::tone);
  core.process(param.out, synth_dsp_block_size, synth_dsp_osc_pitch(param));
}

/*
 * Plays waves from a list at two sub-samples per output sample, averaging each pair. The position
 * is smoothed once per block, and the list entries of the last and the present block are the two
 * ends of the fades. The interpolation word mixes two neighbouring ways of reading them.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_wlin.h"

#include "engine/osc/tressel/dsp_braids_wavetable.h"
#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_wlin_param;

void dsp_braids_wlin::process(float* out, size_t count, float increment, float position) {
  const int32_t t = dsp_s16(dsp_braids_word(position));
  const int32_t c = 3 * smoothed + 2 * t;
  // At rest smoothed = 3/4 smoothed + t/2, which settles near 2t, hence the shift by 10 here
  // against 9 for previous.
  smoothed = c >> 2;
  const uint8_t* wave_a = dsp_braids_wave(dsp_braids_wlin_waves[(previous >> 9) & 63]);
  const uint8_t* wave_b = dsp_braids_wave(dsp_braids_wlin_waves[(smoothed >> 10) & 63]);
  const uint32_t g = static_cast<uint32_t>(smoothed << 6) & 0xFFFF;
  const uint32_t h = (dsp_braids_increment(increment) >> 1) & 0x7FFFFFFF;
  const int32_t l = interpolation;
  // The weight of the first read restarts every 8192 steps of l. At l = 8191 it is 65528; at 8192
  // it is 0, but that same read has now become the second one, so the sound does not jump.
  const int64_t e = (8 * l) & 0xFFF8;
  const int64_t e2 = e ^ 0xFFFF;
  // Stepped to smooth reads faded in time (r), then smooth to coarse reads faded between waves (g).
  auto sub = [&](uint32_t ph, uint32_t r) -> int32_t {
    int64_t first, second;
    if (l < 8192) {
      first = dsp_braids_wave_fade(wave_a, wave_b, ph, r);
      second = dsp_braids_wave_fade<dsp_braids_wave_even>(wave_a, wave_b, ph, r);
    } else if (l < 16384) {
      first = dsp_braids_wave_fade(wave_a, wave_b, ph, g);
      second = dsp_braids_wave_fade(wave_a, wave_b, ph, r);
    } else if (l < 24576) {
      first = dsp_braids_wave_fade<dsp_braids_wave_even>(wave_a, wave_b, ph, g);
      second = dsp_braids_wave_fade(wave_a, wave_b, ph, g);
    } else {
      first = dsp_braids_wave_fade<dsp_braids_wave_eighth>(wave_a, wave_b, ph, g);
      second = dsp_braids_wave_fade<dsp_braids_wave_even>(wave_a, wave_b, ph, g);
    }
    return static_cast<int32_t>((first * e + second * e2) >> 16);
  };
  for (size_t k = 0; k < count; ++k) {
    // The time fade rises by 682 per sub-sample and ends at 64790 in a block of 48; a longer block
    // would run past 16 bits.
    const uint32_t r = 1364 * static_cast<uint32_t>(k);
    const int32_t s1 = sub(phase, r);
    const int32_t s2 = sub(phase + h, r + 682);
    phase += 2 * h;
    out[k] = static_cast<float>((s1 + s2) >> 1) * dsp_braids_sample_scale;
  }
  // This comes last because wave_a needs the old value. c >> 3 is half of smoothed, so the next
  // block's wave_a is this block's wave_b.
  previous = c >> 3;
}

void synth_dsp_osc_tressel_wlin::process(synth_dsp_osc_process_param_t& param) {
  core.interpolation = tressel_word(interpolation, param, b::lerp);
  core.process(param.out, synth_dsp_block_size, tressel_increment(param),
               tressel_unipolar(position, param, b::wavetable));
}

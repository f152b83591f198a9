/*
 * Mixes four windowed sines whose starts are random. Grains are started and retired once a block,
 * before the sample loop, which only advances phases and sums. A grain keeps its own increment
 * until it ends, so pitch and control changes reach it at its next start.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_clou.h"

#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_clou_param;

void dsp_braids_clou::process(float* out, size_t count, float increment) {
  const uint32_t inc = dsp_braids_increment(increment);
  const uint32_t h = inc >> 8;
  // An idle grain starts with one chance in four per block; it lasts 2^24 / (8 x rate) samples.
  for (grain& g : grains) {
    if (g.envelope_phase <= 0x1000000u && g.envelope_increment != 0)
      continue;
    // A zero increment marks the grain idle and freezes its envelope. As the end is checked once a
    // block, the envelope can pass 2^24, so the window table is also read beyond entry 256.
    g.envelope_increment = 0;
    if ((dsp_random() & 0xC000u) == 0) {
      g.envelope_increment = static_cast<uint32_t>(dsp_braids_clou_rates[density >> 7]) << 3;
      g.envelope_phase = 0;
      // Detune j = 0..511 steps of inc / 256, 0 at randomization 0.
      const uint32_t j = static_cast<uint32_t>((static_cast<int64_t>(randomization) * (dsp_random() >> 16)) >> 22);
      // At j = 511 the grain runs at almost three times the note's rate, about 19 semitones up.
      g.increment = inc + h * j;
    }
  }
  for (size_t k = 0; k < count; ++k) {
    int32_t sum = 0;
    for (grain& g : grains) {
      g.phase += g.increment;
      g.envelope_phase += g.envelope_increment;
      sum += dsp_braids_mul_shift(dsp_braids_clou_window[g.envelope_phase >> 16], dsp_braids_sine16(g.phase), 17);
    }
    out[k] = static_cast<float>(dsp_clamp16(sum)) * dsp_braids_sample_scale;
  }
}

void synth_dsp_osc_tressel_clou::process(synth_dsp_osc_process_param_t& param) {
  core.density = tressel_word(density, param, b::density);
  core.randomization = tressel_word(randomization, param, b::randomization);
  core.process(param.out, synth_dsp_block_size, tressel_increment(param));
}

/*
 * Converts the clock and crush words into a hold period and a bit mask, then renders a held,
 * crushed saw in four sub-steps per output sample.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_toy.h"

#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_toy_param;

void dsp_braids_toy::process(float* out, size_t count, float increment) {
  const uint32_t q = dsp_braids_increment(increment) >> 2;
  const uint32_t d = crush;
  // Four-tap low-pass of the 4x-rate signal; 28208 = 128 x 56416 / 256 removes the midpoint.
  constexpr int32_t taps[4] = {10530, 14751, 16384, 14751};
  for (size_t k = 0; k < count; ++k) {
    int32_t sum = 0;
    for (uint32_t j = 1; j <= 4; ++j) {
      // The test is >= because a new block may bring a period shorter than the running count.
      if (hold_counter >= hold_period) {
        // At d = 0 this is the top phase byte; at d = 127 only bit 7 survives, inverted, leaving
        // the levels 63 and 191.
        held = static_cast<uint8_t>((d >> 1) + (~d & ((d << 1) ^ ((phase + j * q) >> 24))));
        hold_counter = 1;
      } else {
        ++hold_counter;
      }
      sum += held * taps[j - 1];
    }
    phase += 4 * q;
    out[k] = static_cast<float>((sum >> 8) - 28208) * dsp_braids_sample_scale;
  }
}

void synth_dsp_osc_tressel_toy::process(synth_dsp_osc_process_param_t& param) {
  // Word 0 holds for 512 sub-steps, word 32767 for 512 - 511 = 1.
  core.hold_period = static_cast<uint16_t>(512 - (tressel_word(clock, param, b::clock_rate) >> 6));
  core.crush = static_cast<uint8_t>(tressel_word(crush, param, b::bit_crushing) >> 8);
  core.process(param.out, synth_dsp_block_size, tressel_increment(param));
}

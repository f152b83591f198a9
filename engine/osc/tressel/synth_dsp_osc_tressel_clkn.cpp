/*
 * Steps a random generator at an audio-rate clock and holds each value, rounded to a level, until
 * the next tick. A second phase, advanced once a tick, puts the generator back to `stored_seed`
 * when it wraps, which makes the sequence repeat. A trigger replaces only that seed.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_clkn.h"

#include "engine/osc/synth_dsp_osc_trigger.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_clkn_param;

uint32_t dsp_braids_clkn::clock_increment(uint32_t inc) {
  for (int i = 0; i < 3 && inc < 0x80000000u; ++i)
    inc *= 2u;
  return inc;
}

void dsp_braids_clkn::process(float* out, size_t count, float increment) {
  const int32_t a = cycle - 16384 < 16383 ? cycle - 16384 : 16383;
  cycle_increment = 2u * dsp_braids_pitch_increment(a);
  // Both 0 and 1 give two levels; 31 gives 32.
  const int32_t levels = (quantization >> 10) == 0 ? 2 : (quantization >> 10) + 1;
  const uint32_t step = 65536u / static_cast<uint32_t>(levels);
  const uint32_t c = clock_increment(dsp_braids_increment(increment));
  for (size_t k = 0; k < count; ++k) {
    clock_phase += c;
    // The unsigned sum is below its addend only when it has wrapped.
    if (clock_phase < c) {
      running_seed = running_seed * 1664525u + 1013904223u;
      cycle_phase += cycle_increment;
      if (cycle_phase < cycle_increment) { // the loop starts over from the stored seed
        running_seed = stored_seed;
        // The restart counts as the loop's first step: an increment of 2^30 repeats every three
        // values.
        cycle_phase = cycle_increment;
      }
      const uint32_t m = running_seed & 0xFFFF;
      // Rounds down to a step, then moves to its middle: with two levels, 40000 becomes 32768 +
      // 16384 = 49152.
      held = dsp_s16((step >> 1) + m - (m % step));
      // Dropping the remainder makes every tick last the same whole number of samples at a steady
      // pitch.
      clock_phase = c;
    }
    out[k] = static_cast<float>(held) * dsp_braids_sample_scale;
  }
}

void synth_dsp_osc_tressel_clkn::process(synth_dsp_osc_process_param_t& param) {
  const int32_t c =
      dsp_s16(static_cast<int32_t>(tressel_unipolar(cycle, param, b::cycle_length) * 12123.79f + 16383.5f));
  // Changes of 16 or less are ignored, so small control jitter doesn't alter the loop length.
  if (c > core.cycle + 16 || c < core.cycle - 16)
    core.cycle = c;
  const int32_t q = tressel_word(quantization, param, b::quantization);
  if (q > core.quantization + 64 || q < core.quantization - 64)
    core.quantization = q;
  if (synth_dsp_osc_triggered(param, param.record[b::trigger]))
    core.stored_seed = dsp_random();
  core.process(param.out, synth_dsp_block_size, tressel_increment(param));
}

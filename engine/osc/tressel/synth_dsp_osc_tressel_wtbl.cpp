/*
 * Renders a sweep through the waves of one bank. The wrapper sets the sweep and settles the bank
 * before process looks up the two waves, which then stay fixed for the block.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_wtbl.h"

#include "engine/osc/tressel/dsp_braids_wavetable.h"
#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_wtbl_param;

// Two sub-samples half an increment apart, each a crossfade between neighbouring waves of the bank.
void dsp_braids_wtbl::process(float* out, size_t count, float increment) {
  const uint8_t* row = dsp_braids_wtbl_banks[bank];
  // The first byte counts the steps between waves, so the row must hold one wave more. With 8
  // steps, sweep 32768 gives 4.0: row[5] and row[6] at fade 0.
  const uint32_t a = row[0] * sweep;
  const uint8_t* wave_a = dsp_braids_wave(row[1 + (a >> 16)]);
  const uint8_t* wave_b = dsp_braids_wave(row[2 + (a >> 16)]);
  const uint32_t fade = a & 0xFFFF;
  const uint32_t h = dsp_braids_increment(increment) >> 1;
  for (size_t k = 0; k < count; ++k) {
    phase += h;
    const int32_t s1 = dsp_braids_wave_fade(wave_a, wave_b, phase, fade);
    phase += h;
    const int32_t s2 = dsp_braids_wave_fade(wave_a, wave_b, phase, fade);
    out[k] = static_cast<float>((s1 >> 1) + (s2 >> 1)) * dsp_braids_sample_scale;
  }
}

void synth_dsp_osc_tressel_wtbl::select_bank(float v) {
  const int32_t w = v < 127.0f ? static_cast<int32_t>(v * 255.99219f) : 32767;
  // The distance is taken from the last accepted value. With 1600 accepted (bank 0), 1640 would be
  // bank 1 but is ignored; 1665 is accepted.
  if (w > accepted + 64 || w < accepted - 64) {
    accepted = w;
    core.bank = static_cast<uint32_t>((20 * w) >> 15);
  }
}

void synth_dsp_osc_tressel_wtbl::process(synth_dsp_osc_process_param_t& param) {
  core.sweep = 2 * static_cast<uint32_t>(tressel_word(sweep, param, b::sweep));
  select_bank(synth_dsp_param_value(param.record[b::wavetable], param.slots));
  core.process(param.out, synth_dsp_block_size, tressel_increment(param));
}

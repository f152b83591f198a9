/*
 * Maps the waveform word to a pair of shapes with a balance or a pulse width, and the tone word to
 * the filter settings, before the core renders the block.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_morph.h"

#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_morph_param;

void synth_dsp_osc_tressel_morph::process(synth_dsp_osc_process_param_t& param) {
  const float pitch = synth_dsp_osc_pitch(param);
  const int32_t w = tressel_word(waveform, param, b::waveform);
  const int32_t f = tressel_word(tone, param, b::tone);
  // Thirds of the knob: triangle to saw, saw to square, square narrowing to a pulse.
  if (w <= 10922) {
    core.shape_a = dsp_braids_morph::triangle;
    core.balance = static_cast<uint32_t>(6 * w);
  } else if (w <= 21845) {
    core.shape_a = dsp_braids_morph::square;
    // Falls from 65535 at w = 10923 to 3 at w = 21845, the reverse of the first third.
    core.balance = static_cast<uint32_t>(1 - 6 * w) & 0xFFFF;
  } else {
    core.shape_a = dsp_braids_morph::square;
    core.balance = 0;
    const uint32_t narrow = static_cast<uint32_t>(3 * w - 2) & 0xFFFF;
    // The cap of 32000 stops the width at 0x03000000, so the pulse never closes.
    core.width = 0x80000000u - (narrow < 32000 ? narrow : 32000) * 65536u;
  }
  core.shape_b = dsp_braids_morph::saw;
  core.lp_offset = 16384 - (f >> 1);
  core.fuzz = 2 * f;
  core.process(param.out, synth_dsp_block_size, pitch);
}

/*
 * Smooths both bytes once per block and runs the sine and triangle core with them at the note.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_fold.h"

#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_fold_param;

void synth_dsp_osc_tressel_fold::process(synth_dsp_osc_process_param_t& param) {
  const int32_t f = tressel_word(fold, param, b::fold);
  // Doubling widens the 15-bit word: 32767 becomes 65534.
  const uint32_t balance = 2 * static_cast<uint32_t>(tressel_word(waveform, param, b::waveform));
  core.process(param.out, synth_dsp_block_size, synth_dsp_osc_pitch(param), f, balance);
}

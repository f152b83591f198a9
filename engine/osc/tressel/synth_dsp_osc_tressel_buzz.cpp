/*
 * Passes the smoothed waveform word, the detune amount and the note's pitch to the shared
 * pulse-train core, which fills the block.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_buzz.h"

#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_buzz_param;

void synth_dsp_osc_tressel_buzz::process(synth_dsp_osc_process_param_t& param) {
  const int32_t w = tressel_word(waveform, param, b::waveform);
  const float d = tressel_unipolar(detune, param, b::detune);
  core.process(param.out, synth_dsp_block_size, synth_dsp_osc_pitch(param), w, d);
}

/*
 * Each block smooths the detune to a fraction and the filter to an integer word, then runs the
 * core at the note.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_sawswarm.h"

#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_sawswarm_param;

void synth_dsp_osc_tressel_sawswarm::process(synth_dsp_osc_process_param_t& param) {
  const float d = tressel_unipolar(detune, param, b::detune);
  const int32_t w = tressel_word(filter, param, b::filter);
  core.process(param.out, synth_dsp_block_size, synth_dsp_osc_pitch(param), d, w);
}

/*
 * Each block stores the smoothed centre and bandwidth words in the core, then runs it at the
 * note's phase increment.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_harm.h"

#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_harm_param;

void synth_dsp_osc_tressel_harm::process(synth_dsp_osc_process_param_t& param) {
  core.centre = tressel_word(frequency, param, b::frequency);
  core.bandwidth = tressel_word(bandwidth, param, b::bandwidth);
  core.process(param.out, synth_dsp_block_size, tressel_increment(param));
}

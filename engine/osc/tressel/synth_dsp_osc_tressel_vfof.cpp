/*
 * Smooths the vowel and age bytes and hands them to the formant core before it renders, so the
 * block uses the new values.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_vfof.h"

#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_vfof_param;

void synth_dsp_osc_tressel_vfof::process(synth_dsp_osc_process_param_t& param) {
  const float increment = tressel_increment(param);
  const float v = tressel_unipolar(vowel, param, b::vowel);
  core.set(v, tressel_unipolar(age, param, b::age));
  core.process(param.out, synth_dsp_block_size, increment);
}

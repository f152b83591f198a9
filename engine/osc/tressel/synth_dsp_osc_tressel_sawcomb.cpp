/*
 * Each block works out the comb's offset and feedback gain, then runs the core with them. The
 * soft-clip curve here shapes the gain, not the audio.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_sawcomb.h"

#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_sawcomb_param;

void synth_dsp_osc_tressel_sawcomb::process(synth_dsp_osc_process_param_t& param) {
  const float o = tressel_semitones(tuning, param, b::tuning);
  const int32_t gain = dsp_braids_curve_at_word(dsp_braids_soft_clip, tressel_word(feedback, param, b::feedback));
  core.process(param.out, synth_dsp_block_size, synth_dsp_osc_pitch(param), o, gain);
}

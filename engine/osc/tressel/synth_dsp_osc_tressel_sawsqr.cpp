/*
 * One smoothed timbre word gives both waves their widths, set before the core runs; the waveform
 * byte goes in separately as the crossfade.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_sawsqr.h"

#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_sawsqr_param;

void synth_dsp_osc_tressel_sawsqr::process(synth_dsp_osc_process_param_t& param) {
  const float increment = tressel_increment(param);
  const int32_t t = tressel_word(timbre, param, b::timbre);
  core.saw_width = tressel_saw_width(t);
  core.square_width = tressel_square_width(t);
  core.process(param.out, synth_dsp_block_size, increment, tressel_unipolar(waveform, param, b::waveform));
}

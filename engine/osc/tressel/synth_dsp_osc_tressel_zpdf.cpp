/*
 * Smooths the cutoff and waveform bytes and passes them to the core with the pitch; the mode byte
 * goes unsmoothed because it selects a case.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_zpdf.h"

#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_zpdf_param;

void synth_dsp_osc_tressel_zpdf::process(synth_dsp_osc_process_param_t& param) {
  const float c = tressel_unipolar(cutoff, param, b::cutoff);
  const float w = tressel_unipolar(waveform, param, b::waveform);
  core.process(param.out, synth_dsp_block_size, synth_dsp_osc_pitch(param), c, w, param.record[b::mode]);
}

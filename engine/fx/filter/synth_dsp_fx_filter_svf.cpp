/*
 * Gives the shared control a callback that clears both integrator states when they and the input
 * are at rest, then runs the filter with its soft clip on.
 */
#include "engine/fx/filter/synth_dsp_fx_filter_svf.h"

#include "engine/fx/filter/dsp_filter_rest.h"

void synth_dsp_fx_filter_svf::process(synth_dsp_fx_process_param_t& param) {
  control.process(param, 4, [&](const float* in, float* out, uint8_t mode, float cutoff, float resonance) {
    dsp_filter_svf_multimode& f = filter.filter;
    const float states[] = {f.s1, f.s2};
    if (dsp_filter_at_rest(states, 2) && dsp_filter_at_rest(in, synth_dsp_block_size))
      f.s1 = f.s2 = 0.0f;
    filter.process(in, out, synth_dsp_block_size, static_cast<dsp_filter_svf_mode_t>(mode), cutoff, resonance, true);
  });
}

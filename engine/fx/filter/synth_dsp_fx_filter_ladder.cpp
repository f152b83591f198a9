#include "engine/fx/filter/synth_dsp_fx_filter_ladder.h"

#include "engine/fx/filter/dsp_filter_rest.h"

void synth_dsp_fx_filter_ladder::process(synth_dsp_fx_process_param_t& param) {
  // The catalogue offers lp1 .. notch; the phaser tap is not among its modes.
  control.process(param, 11, [&](const float* in, float* out, uint8_t mode, float cutoff, float resonance) {
    dsp_filter_ladder_multimode& f = filter.filter;
    const float states[] = {f.s1, f.s2, f.s3, f.s4};
    if (dsp_filter_at_rest(states, 4) && dsp_filter_at_rest(in, synth_dsp_block_size))
      f.s1 = f.s2 = f.s3 = f.s4 = 0.0f;
    filter.process(in, out, synth_dsp_block_size, static_cast<dsp_filter_ladder_mode_t>(mode), cutoff, resonance, true);
  });
}

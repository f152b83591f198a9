#include "engine/fx/filter/synth_dsp_fx_filter_ladder.h"

void synth_dsp_fx_filter_ladder::process(synth_dsp_fx_process_param_t& param) {
  // The catalogue offers lp1 .. notch; the phaser tap is not among its modes.
  control.process(param, 11, [&](const float* in, float* out, uint8_t mode, float cutoff, float resonance) {
    filter.process(in, out, synth_dsp_block_size, static_cast<dsp_filter_ladder_mode_t>(mode), cutoff, resonance, true);
  });
}

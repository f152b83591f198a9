#include "engine/fx/filter/synth_dsp_fx_filter_svf.h"

void synth_dsp_fx_filter_svf::process(synth_dsp_fx_process_param_t& param) {
  control.process(param, 4, [&](const float* in, float* out, uint8_t mode, float cutoff, float resonance) {
    filter.process(in, out, synth_dsp_block_size, static_cast<dsp_filter_svf_mode_t>(mode), cutoff, resonance, true);
  });
}

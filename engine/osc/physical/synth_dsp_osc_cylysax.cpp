/*
 * Renders a block through the reed family's shared path with the cylysax table.
 */
#include "engine/osc/physical/synth_dsp_osc_cylysax.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_cylysax>);

void synth_dsp_osc_cylysax::process(synth_dsp_osc_process_param_t& param) {
  render_reed(param, dsp_phybuilder_model_cylisaxphybuilder);
}

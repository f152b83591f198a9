/*
 * Renders a block through the brass family's shared path with the bass table.
 */
#include "engine/osc/physical/synth_dsp_osc_bass_brass.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_bass_brass>);

void synth_dsp_osc_bass_brass::process(synth_dsp_osc_process_param_t& param) {
  render_brass(param, dsp_phybuilder_model_bassbrassphybuilder);
}

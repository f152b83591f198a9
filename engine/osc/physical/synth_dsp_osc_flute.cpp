/*
 * Feeds the growl byte to the flute model as macro 1, the one macro its mapping table reads.
 */
#include "engine/osc/physical/synth_dsp_osc_flute.h"

#include "patch/metapatch_modules.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_flute>);

void synth_dsp_osc_flute::process(synth_dsp_osc_process_param_t& param) {
  const float macros[4] = {byte(param, metapatch_osc_flute_param::growl), 0.0f, 0.0f, 0.0f};
  render(param, dsp_phybuilder_model_flutephybuilder, macros);
}

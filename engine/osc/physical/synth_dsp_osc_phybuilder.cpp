/*
 * Turns a block's record bytes into four macros and passes them, with level, pitch and bend, to
 * the waveguide core, which writes the output. The brass and reed families differ in which bytes
 * they read, then meet in one render step.
 */
#include "engine/osc/physical/synth_dsp_osc_phybuilder.h"

#include "engine/dsp/dsp_math.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "patch/metapatch_modules.h"

void synth_dsp_osc_phybuilder::render(synth_dsp_osc_process_param_t& param, const dsp_phybuilder_model_t& model,
                                      const float* macros) {
  const float p = synth_dsp_osc_pitch(param);
  const float m[dsp_phybuilder_macro_count] = {macros[0], macros[1], macros[2], macros[3], 0.0f};
  // The cast drops the fraction: pitch 60.7 gives note 60, while the pitch field keeps 60.7.
  const dsp_phybuilder_in_t in = {param.level, p, param.bend, static_cast<uint8_t>(p), param.glide_active};
  core.process(model, in, m, param.out);
}

void synth_dsp_osc_brass_family::render_brass(synth_dsp_osc_process_param_t& param,
                                              const dsp_phybuilder_model_t& model) {
  namespace b = metapatch_osc_brass_param;
  // Must run once per block and before the macros are built, since the coefficient is per block
  // and macro 4 takes the smoothed value.
  dsp_one_pole_step(reflection, byte(param, b::reflection), dsp_one_pole_100ms_per_block);
  const float macros[4] = {byte(param, b::timbre), byte(param, b::drive), byte(param, b::growl), reflection};
  render(param, model, macros);
}

void synth_dsp_osc_reed_family::render_reed(synth_dsp_osc_process_param_t& param,
                                            const dsp_phybuilder_model_t& model) {
  namespace b = metapatch_osc_pocketsax_param;
  const float macros[4] = {byte(param, b::timbre), byte(param, b::noise), byte(param, b::growl),
                           byte(param, b::color)};
  render(param, model, macros);
}

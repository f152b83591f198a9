/*
 * Gathers the trigger, level and two control bytes for the strike exciter, which renders the
 * block.
 */
#include "engine/osc/exciter/synth_dsp_osc_strike.h"

#include "engine/osc/synth_dsp_osc_trigger.h"
#include "patch/metapatch_modules.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_strike>);

void synth_dsp_osc_strike::process(synth_dsp_osc_process_param_t& param) {
  namespace b = metapatch_osc_strike_param;
  const uint8_t* record = param.record;
  const bool trigger = synth_dsp_osc_triggered(param, record[b::trigger]);
  // A level of 0 closes the gate, which silences the bouncing particles and holds their state.
  strike.process(param.out, synth_dsp_block_size, param.level > 0.0f, trigger, param.level,
                 synth_dsp_unipolar_byte(record[b::timbre], param.slots),
                 synth_dsp_unipolar_byte(record[b::mallet], param.slots));
}

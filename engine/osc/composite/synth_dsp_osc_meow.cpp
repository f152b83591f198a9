/*
 * Turns the pitch and three control bytes into one call per block on the engine held in meow.
 */
#include "engine/osc/composite/synth_dsp_osc_meow.h"

#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "patch/metapatch_modules.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_meow>);

void synth_dsp_osc_meow::process(synth_dsp_osc_process_param_t& param) {
  namespace b = metapatch_osc_meow_param;
  const uint8_t* record = param.record;
  // The level is not passed on, and the class leaves uses_level_internally at its default.
  meow.process(param.out, synth_dsp_block_size, dsp_osc_pitch_increment(synth_dsp_osc_pitch(param)),
               synth_dsp_unipolar_byte(record[b::index], param.slots),
               synth_dsp_unipolar_byte(record[b::feedback], param.slots),
               synth_dsp_unipolar_byte(record[b::crossfade], param.slots));
}

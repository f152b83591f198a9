/*
 * Decodes the record's control bytes once per block and passes them, with pitch and level, to the
 * melodica model, which keeps the state between blocks.
 */
#include "engine/osc/composite/synth_dsp_osc_melodica.h"

#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "patch/metapatch_modules.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_melodica>);

void synth_dsp_osc_melodica::process(synth_dsp_osc_process_param_t& param) {
  namespace b = metapatch_osc_melodica_param;
  const uint8_t* record = param.record;
  const uint8_t lane = record[b::trigger];
  // A byte at or beyond the lane count means no trigger; testing it first keeps the array read in
  // bounds.
  const bool trigger = lane < synth_dsp_trigger_lane_count && param.trigger_lanes[lane];
  const float timbre = synth_dsp_unipolar_byte(record[b::timbre], param.slots);
  const float color = 0.5f * synth_dsp_unipolar_byte(record[b::color], param.slots); // 0.5 at 127
  melodica.process(param.out, synth_dsp_block_size, dsp_osc_pitch_increment(synth_dsp_osc_pitch(param)),
                   param.level, timbre, color, trigger, record[b::oversampling] != 0);
}

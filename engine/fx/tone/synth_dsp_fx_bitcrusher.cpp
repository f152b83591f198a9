/*
 * Steps the two smoothed settings once per block, then has the slot run the crusher in place on a
 * scratch buffer and mix the result back onto the bus it came from.
 */
#include "engine/fx/tone/synth_dsp_fx_bitcrusher.h"

#include "engine/dsp/dsp_math.h"

#include "patch/metapatch_modules.h"

void synth_dsp_fx_bitcrusher::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_bitcrusher_param;
  const uint8_t* record = param.record;
  auto value = [&](uint8_t key) { return synth_dsp_unipolar_byte(record[key], param.slots); };
  float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
  // Both settings start at 0, so a new effect glides from there to its record values.
  dsp_one_pole_step(depth, value(p::depth), dsp_one_pole_50ms_per_block);
  dsp_one_pole_step(reduction, value(p::reduction), dsp_one_pole_50ms_per_block);
  slot.process(bus, param.scratch[0], bus, synth_dsp_block_size, 1.0f, value(p::dry_wet),
               [&](float* work) { crusher.process(work, synth_dsp_block_size, depth, reduction); });
}

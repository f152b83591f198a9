#include "engine/fx/tone/synth_dsp_fx_bitcrusher.h"

#include "patch/metapatch_modules.h"

void synth_dsp_fx_bitcrusher::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_bitcrusher_param;
  const uint8_t* record = param.record;
  auto value = [&](uint8_t key) { return synth_dsp_unipolar_byte(record[key], param.slots); };
  float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
  const float d = value(p::depth), r = value(p::reduction);
  depth = d + (depth - d) * 0.8709245f;
  reduction = r + (reduction - r) * 0.8709245f;
  slot.process(bus, param.scratch[0], bus, synth_dsp_block_size, 1.0f, value(p::dry_wet),
               [&](float* work) { crusher.process(work, synth_dsp_block_size, depth, reduction); });
}

/*
 * Decodes the phaser's bytes once per block, picks the bus and lets the slot mix the phased signal
 * back into that same bus.
 */
#include "engine/fx/modulation/synth_dsp_fx_phaser.h"

#include "patch/metapatch_modules.h"

void synth_dsp_fx_phaser::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_phaser_param;
  const uint8_t* record = param.record;
  auto value = [&](uint8_t key) { return synth_dsp_unipolar_byte(record[key], param.slots); };
  float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
  const float rate = value(p::rate), feedback = value(p::feedback);
  // The phaser writes the wet signal only, so any dry part comes from the slot.
  slot.process(bus, param.scratch[0], bus, synth_dsp_block_size, value(p::send), value(p::dry_wet),
               [&](float* work) { phaser.process(work, work, synth_dsp_block_size, rate, feedback); });
}

/*
 * Runs a chorus in place on one bus per block, with the controls decoded at the block start and
 * the wet path wrapped in the slot's send and dry/wet stage.
 */
#include "engine/fx/modulation/synth_dsp_fx_chorus.h"

#include "patch/metapatch_modules.h"

static_assert(dsp_chorus::buffer_bytes <= synth_dsp_fx_buffer_size);

void synth_dsp_fx_chorus::setup(uint8_t* data) {
  chorus.setup(reinterpret_cast<float*>(data));
}

void synth_dsp_fx_chorus::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_chorus_param;
  const uint8_t* record = param.record;
  auto value = [&](uint8_t key) { return synth_dsp_unipolar_byte(record[key], param.slots); };
  // A zero bus byte picks the main bus, and any other value picks the aux bus.
  float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
  const float time = value(p::time), feedback = value(p::feedback);
  const float rate = value(p::modulation_rate), amount = value(p::modulation_amount);
  slot.process(bus, param.scratch[0], bus, synth_dsp_block_size, value(p::send), value(p::dry_wet), [&](float* work) {
    chorus.process(work, work, synth_dsp_block_size, time, feedback, rate, amount);
  });
}

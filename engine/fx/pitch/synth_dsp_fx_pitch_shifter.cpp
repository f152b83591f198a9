/*
 * Runs the pitch shifter in place on the selected bus each block, inside the slot's send and
 * dry/wet stage, with pitch and time held constant for the block.
 */
#include "engine/fx/pitch/synth_dsp_fx_pitch_shifter.h"

#include "patch/metapatch_modules.h"

static_assert(dsp_pitch_shifter::buffer_bytes <= synth_dsp_fx_buffer_size);

void synth_dsp_fx_pitch_shifter::setup(uint8_t* data) {
  // The cast needs data to be aligned for float.
  shifter.setup(reinterpret_cast<float*>(data));
}

void synth_dsp_fx_pitch_shifter::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_pitch_shifter_param;
  const uint8_t* record = param.record;
  auto value = [&](uint8_t key) { return synth_dsp_unipolar_byte(record[key], param.slots); };
  float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
  const float pitch = value(p::pitch), time = value(p::time);
  slot.process(bus, param.scratch[0], bus, synth_dsp_block_size, value(p::send), value(p::dry_wet),
               [&](float* work) { shifter.process(work, work, synth_dsp_block_size, pitch, time); });
}

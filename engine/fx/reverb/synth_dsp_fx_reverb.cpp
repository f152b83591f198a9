/*
 * Runs the reverb in place on one bus per block, with send and dry/wet mixing left to the slot.
 * Time, diffusion and damping are decoded at the block start and hold until its end. setup gives
 * the reverb its memory and must come before process.
 */
#include "engine/fx/reverb/synth_dsp_fx_reverb.h"

#include "patch/metapatch_modules.h"

static_assert(synth_dsp_fx_fits<synth_dsp_fx_reverb>);
static_assert(dsp_reverb_elements::buffer_bytes <= synth_dsp_fx_buffer_size);

void synth_dsp_fx_reverb::setup(uint8_t* data) {
  // The ring is used as floats, so data must be aligned for float.
  reverb.reset(reinterpret_cast<float*>(data));
}

void synth_dsp_fx_reverb::process(synth_dsp_fx_process_param_t& param) {
  namespace b = metapatch_fx_reverb_param;
  const uint8_t* record = param.record;
  float* bus = record[b::bus] ? param.aux_bus : param.main_bus;
  const float send = synth_dsp_unipolar_byte(record[b::send], param.slots);
  const float wet = synth_dsp_unipolar_byte(record[b::dry_wet], param.slots);
  const float time = synth_dsp_unipolar_byte(record[b::time], param.slots);
  const float diffusion = synth_dsp_unipolar_byte(record[b::diffusion], param.slots);
  const float damping = synth_dsp_unipolar_byte(record[b::damping], param.slots);
  slot.process(bus, param.scratch[0], bus, synth_dsp_block_size, send, wet, [&](float* work) {
    reverb.process(work, work, synth_dsp_block_size, time, diffusion, damping);
  });
}

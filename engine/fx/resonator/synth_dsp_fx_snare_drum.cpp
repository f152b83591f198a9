/*
 * Feeds the selected bus through the drum network in place, inside the slot's send and dry/wet
 * stage. The controls are decoded once and stay fixed for the block. The drum's lines live in the
 * data area passed to setup, so setup comes before process.
 */
#include "engine/fx/resonator/synth_dsp_fx_snare_drum.h"

#include "patch/metapatch_modules.h"

static_assert(synth_dsp_fx_fits<synth_dsp_fx_snare_drum>);
static_assert(dsp_snare_drum::buffer_bytes <= synth_dsp_fx_buffer_size);

void synth_dsp_fx_snare_drum::setup(uint8_t* data) {
  drum.setup(data);
}

void synth_dsp_fx_snare_drum::process(synth_dsp_fx_process_param_t& param) {
  namespace b = metapatch_fx_snare_drum_param;
  const uint8_t* record = param.record;
  const synth_dsp_slot_table_t* slots = param.slots;
  // Tuning and buzz are inverted: a byte that decodes to 0 hands the drum 1.
  const float tuning = 1.0f - synth_dsp_unipolar_byte(record[b::tuning], slots);
  const float buzz = 1.0f - synth_dsp_unipolar_byte(record[b::buzz], slots);
  const float damping = synth_dsp_unipolar_byte(record[b::damping], slots);
  const float distance = synth_dsp_unipolar_byte(record[b::distance], slots);
  float* bus = record[b::bus] ? param.aux_bus : param.main_bus;
  const float send = synth_dsp_unipolar_byte(record[b::send], slots);
  const float wet = synth_dsp_unipolar_byte(record[b::dry_wet], slots);
  slot.process(bus, param.scratch[0], bus, synth_dsp_block_size, send, wet, [&](float* work) {
    drum.process(work, work, synth_dsp_block_size, tuning, buzz, damping, distance);
  });
}

/*
 * Connects the delay line to the patch record: controls are read once per block, and the line
 * itself smooths time and feedback. setup must come before process, as it binds the slot memory.
 */
#include "engine/fx/delay/synth_dsp_fx_delay.h"

#include "patch/metapatch_modules.h"

// The delay clears and uses its full 48000 floats, so the slot area must be at least that large.
static_assert(dsp_delay::buffer_bytes <= synth_dsp_fx_buffer_size);

void synth_dsp_fx_delay::setup(uint8_t* data) {
  delay.setup(reinterpret_cast<float*>(data));
}

void synth_dsp_fx_delay::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_delay_param;
  const uint8_t* record = param.record;
  float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
  const float time = synth_dsp_unipolar_byte(record[p::time], param.slots);
  const float feedback = synth_dsp_unipolar_byte(record[p::feedback], param.slots);
  const float damping = synth_dsp_unipolar_byte(record[p::damping], param.slots);
  // The delay works in place on the stage's work buffer and returns only the delayed signal.
  slot.process(bus, param.scratch[0], bus, synth_dsp_block_size, synth_dsp_unipolar_byte(record[p::send], param.slots),
               synth_dsp_unipolar_byte(record[p::dry_wet], param.slots),
               [&](float* work) { delay.process(work, work, synth_dsp_block_size, time, feedback, damping); });
}

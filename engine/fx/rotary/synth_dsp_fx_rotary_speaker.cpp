/*
 * Replaces the selected bus, sample by sample, with the first output of the rotary speaker,
 * without a send or dry/wet stage.
 */
#include "engine/fx/rotary/synth_dsp_fx_rotary_speaker.h"

#include "patch/metapatch_modules.h"

static_assert(dsp_rotary_speaker::buffer_bytes <= synth_dsp_fx_buffer_size);

void synth_dsp_fx_rotary_speaker::setup(uint8_t* data) {
  speaker.setup(reinterpret_cast<float*>(data));
}

void synth_dsp_fx_rotary_speaker::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_rotary_speaker_param;
  const uint8_t* record = param.record;
  float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
  // The speed stays on its byte scale, as dsp_rotary_rate works on 0..127 rather than 0..1.
  const float rate = dsp_rotary_rate(synth_dsp_param_value(record[p::speed], param.slots));
  const float amount = synth_dsp_unipolar_byte(record[p::amount], param.slots);
  for (size_t i = 0; i < synth_dsp_block_size; ++i)
    bus[i] = speaker.process_first(bus[i], rotor.step(rate, amount));
}

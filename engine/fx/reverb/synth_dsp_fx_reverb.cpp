#include "engine/fx/reverb/synth_dsp_fx_reverb.h"

static_assert(synth_dsp_fx_fits<synth_dsp_fx_reverb>);
static_assert(dsp_reverb_elements::buffer_bytes <= synth_dsp_fx_buffer_size);

void synth_dsp_fx_reverb::setup(uint8_t* data) {
  reverb.reset(reinterpret_cast<float*>(data));
}

void synth_dsp_fx_reverb::process(synth_dsp_fx_process_param_t& param) {
  const uint8_t* record = param.record;
  float* bus = record[1] ? param.aux_bus : param.main_bus;
  const float send = synth_dsp_unipolar_byte(record[2], param.slots);
  const float wet = synth_dsp_unipolar_byte(record[3], param.slots);
  const float time = synth_dsp_unipolar_byte(record[4], param.slots);
  const float diffusion = synth_dsp_unipolar_byte(record[5], param.slots);
  const float damping = synth_dsp_unipolar_byte(record[6], param.slots);
  slot.process(bus, param.scratch[0], bus, synth_dsp_block_size, send, wet, [&](float* work) {
    reverb.process(work, work, synth_dsp_block_size, time, diffusion, damping);
  });
}

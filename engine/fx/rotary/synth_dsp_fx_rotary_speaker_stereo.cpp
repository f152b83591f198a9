/*
 * Turns one or both buses into two rotating outputs that overwrite main and aux, stepping the
 * rotor once per sample.
 */
#include "engine/fx/rotary/synth_dsp_fx_rotary_speaker_stereo.h"

#include "patch/metapatch_modules.h"

void synth_dsp_fx_rotary_speaker_stereo::setup(uint8_t* data) {
  // Until this runs the lines hold null pointers, so it must precede process.
  speaker.setup(reinterpret_cast<float*>(data));
}

void synth_dsp_fx_rotary_speaker_stereo::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_rotary_speaker_stereo_param;
  const uint8_t* record = param.record;
  // input_bus: 1 main into both lines, 2 aux into both, anything else main and aux.
  const uint8_t input = record[p::input_bus];
  const float* in1 = input == 2 ? param.aux_bus : param.main_bus;
  const float* in2 = input == 1 ? param.main_bus : param.aux_bus;
  const float rate = dsp_rotary_rate(synth_dsp_param_value(record[p::speed], param.slots));
  const float amount = synth_dsp_unipolar_byte(record[p::amount], param.slots);
  for (size_t i = 0; i < synth_dsp_block_size; ++i) {
    // Both inputs are read before process overwrites this index of the two buses, which in1 and
    // in2 point into.
    const float a = in1[i], b = in2[i];
    speaker.process(a, b, rotor.step(rate, amount), param.main_bus[i], param.aux_bus[i]);
  }
}

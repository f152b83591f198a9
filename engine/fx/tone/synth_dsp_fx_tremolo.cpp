/*
 * Attenuates the chosen bus in place with a rectified sine; speed and amount are read once per
 * block, and the oscillator carries over between blocks.
 */
#include "engine/fx/tone/synth_dsp_fx_tremolo.h"

#include "patch/metapatch_modules.h"

void synth_dsp_fx_tremolo::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_tremolo_param;
  const uint8_t* record = param.record;
  float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
  const float speed = synth_dsp_param_value(record[p::speed], param.slots);
  // 0.1 Hz at 0 rising by 0.0539 Hz a step; 127 is exactly 7 Hz.
  const float rate = speed < 127.0f ? 0.0000020833334f + 0.0000011230468f * speed : 0.00014583333f;
  const float depth = synth_dsp_unipolar_byte(record[p::amount], param.slots);
  for (size_t i = 0; i < synth_dsp_block_size; ++i) {
    const float s = lfo.step(rate, depth);
    // Both signs of s attenuate alike: s = 0.5 and s = -0.5 each halve the sample.
    bus[i] -= (s < 0.0f ? -s : s) * bus[i];
  }
}

#pragma once
// The envelope follower: the level of one of the five audio blocks of the voice, all 48 samples
// per block, with rise and fall times, a noise floor and a gain. Output 0..1.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_envelope_follower : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  // The follower value after one block of synth_dsp_block_size samples of `in` (sanitised), from
  // value v with per-sample coefficients `rise` (while the value is at or below sqrt|x|) and
  // `fall` (above).
  static float follow(float v, const float* in, float rise, float fall);

  float value = 0.0f;
};

#pragma once
// Cross-folder (ordinal 21): the two driven buses, summed with a little of their product, read
// through a wave-folding curve whose input gain grows with the fold amount. Silence reads the curve
// at 0, whose entry is 156 / 32767: a constant for ever. Once both buses have been silent for
// wait_blocks, the selected bus fades from that constant to 0 over fade_blocks and stays 0 until
// either bus sounds again; the curve itself runs untouched.

#include "engine/fx/crossfade/synth_dsp_fx_two_input.h"

#include <cstdint>

class synth_dsp_fx_crossfolder final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  // The fold curve at z: between entries trunc(z) (towards zero) and the next; z is held within
  // the curve's -2048..2048, whose ends are plateaus.
  static float fold(float z);

  static constexpr uint32_t wait_blocks = 100;
  static constexpr uint32_t fade_blocks = 10;

  synth_dsp_fx_two_input stage;
  float amount = 0.0f;
  uint32_t silent_blocks = 0; // blocks in a row with both buses silent, up to wait_blocks + fade_blocks + 1
};

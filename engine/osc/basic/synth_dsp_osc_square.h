#pragma once
// The square oscillator (ordinal 36): a band-limited pulse whose width is byte 4, smoothed per
// block.
// Bytes 1..3 give the pitch; the pulse glides its frequency linearly across the block from the
// previous block's, the first block from 0.001 (48 Hz).

#include "engine/dsp/dsp_plaits_square.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_osc_square final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_plaits_square core;
  float width = 0.0f; // smoothed pulse-width control
};

#pragma once
// The sine oscillator (ordinal 34): a float phase accumulator read through the sine table.
// Bytes 1..3 give the pitch. The increment (cycles per sample) glides linearly across the block
// from the previous block's, the first block from 0.001 (48 Hz).

#include "engine/dsp/dsp_sine_tables.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_osc_sine final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  float increment = dsp_osc_start_increment;
  float phase = 0.0f;
};

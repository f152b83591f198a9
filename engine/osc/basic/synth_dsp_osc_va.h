#pragma once
// Virtual-analog oscillator (ordinal 38): one continuous control, byte 4, sweeps a dsp_va from
// sine (0) through triangle (32), saw (64) and square (96) to a narrow pulse (127). The control is
// smoothed per sample (about 14.5 ms time constant) and the increment glides across each block.

#include "engine/dsp/dsp_va.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_osc_va final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_va va;
  float smoothed_waveform = 0.0f;
  float previous_increment = dsp_osc_start_increment;
};

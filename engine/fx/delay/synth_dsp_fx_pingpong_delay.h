#pragma once
// Ping-pong delay (ordinal 32): echoes alternating between the main and aux buses.

#include "engine/fx/delay/synth_dsp_fx_pingpong_stage.h"

class synth_dsp_fx_pingpong_delay final : public synth_dsp_fx {
public:
  void setup(uint8_t* data) override { stage.setup(data); }
  void process(synth_dsp_fx_process_param_t& param) override;

  synth_dsp_fx_pingpong_stage stage;
};

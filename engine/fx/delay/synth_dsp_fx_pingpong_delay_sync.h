#pragma once
// Ping-pong delay (sync) (ordinal 33): the ping-pong delay with its time set to the period of a
// tempo division of the clock; the time glides to each new period.

#include "engine/fx/delay/dsp_delay_tempo.h"
#include "engine/fx/delay/synth_dsp_fx_pingpong_stage.h"

class synth_dsp_fx_pingpong_delay_sync final : public synth_dsp_fx {
public:
  void setup(uint8_t* data) override { stage.setup(data); }
  void process(synth_dsp_fx_process_param_t& param) override;

  synth_dsp_fx_pingpong_stage stage;
  dsp_delay_tempo tempo;
};

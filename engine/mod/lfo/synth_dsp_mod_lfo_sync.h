#pragma once
// The tempo-synced LFO: its period is a division of the tempo clock, with the full LFO's shape
// controls. Output -1..1.

#include "engine/dsp/dsp_lfo.h"
#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

class synth_dsp_mod_lfo_sync : public synth_dsp_mod {
public:
  // Ticks of the tempo clock (24 per quarter note) per period, by `time_sync` value div4_1..div1_48.

  void process(synth_dsp_mod_process_param_t& p) override;

  dsp_lfo lfo;
  uint32_t tick_mark = 0;     // clock word of the last measurement
  uint32_t block_counter = 0; // blocks since the last measurement
  uint64_t measured_increment = 286331; // one cycle per measured division; starts at 1/15 Hz
};

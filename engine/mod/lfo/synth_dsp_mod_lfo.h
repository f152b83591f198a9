#pragma once
// The LFO modulators: a plain LFO with a rate only, the full LFO with shape, variation, reset
// trigger, reset phase, fade-in or fade-out and a cycle trigger output, a slow LFO (one cycle per
// second to one per day) and an LFO whose period follows the tempo clock. Output -1..1.

#include "engine/dsp/dsp_envelope.h"
#include "engine/dsp/dsp_lfo.h"
#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

class synth_dsp_mod_lfo_simple : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  dsp_lfo lfo;
};

class synth_dsp_mod_lfo : public synth_dsp_mod {
public:
  synth_dsp_mod_lfo();
  void process(synth_dsp_mod_process_param_t& p) override;

  dsp_lfo lfo;
  // One segment from its level to the end level, restarted by the trigger; idle, it holds the
  // end level, so a fade-in LFO plays at full depth and a fade-out LFO is silent until triggered.
  dsp_envelope fade;
};

class synth_dsp_mod_slow_lfo : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  dsp_lfo lfo;
};

class synth_dsp_mod_lfo_sync : public synth_dsp_mod {
public:
  // Ticks of the tempo clock (24 per quarter note) per period, by `time_sync` value div4_1..div1_48.
  static constexpr uint32_t division_ticks[14] = {384, 288, 192, 96, 48, 32, 24, 16, 12, 8, 6, 4, 3, 2};

  void process(synth_dsp_mod_process_param_t& p) override;

  dsp_lfo lfo;
  uint32_t tick_mark = 0;     // clock word of the last measurement
  uint32_t block_counter = 0; // blocks since the last measurement
  uint64_t measured_increment = 286331; // one cycle per measured division; starts at 1/15 Hz
};

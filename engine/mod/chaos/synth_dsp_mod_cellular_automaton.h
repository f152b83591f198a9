#pragma once
// One-dimensional cellular automaton on a ring of 32 cells, stepped by a trigger under one of 94
// Wolfram rules; its output is the ring read as a 32-bit fraction, and trigger outputs report
// changes of three watched cells.

#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

class synth_dsp_mod_cellular_automaton : public synth_dsp_mod {
public:
  static constexpr uint32_t cell_count = 32;

  void process(synth_dsp_mod_process_param_t& p) override;

  // Wolfram rule number of a decoded rule value 0..127.
  static uint8_t rule(float value);

  uint8_t cells[cell_count]{};
  bool initialised = false;
};

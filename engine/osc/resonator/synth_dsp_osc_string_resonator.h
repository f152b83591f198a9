#pragma once
// String resonator oscillator (ordinal 14): each trigger plucks the string bank with a filtered
// noise burst one period long whose height is the voice level, on the next of up to three strings.
// The strings' lines lie in the slot's 16 KB buffer.
// Bytes: 1..3 pitch, 4 structure, 5 brightness, 6 damping, 7 position, 8 voices (1..3; above 3
// gives 2), 9 trigger source.

#include "engine/dsp/dsp_string_bank.h"
#include "engine/fx/resonator/synth_dsp_resonator_controls.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_osc_string_resonator final : public synth_dsp_osc {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_osc_process_param_t& param) override;
  bool uses_level_internally() const override { return true; }

  dsp_resonator_strings bank;
  synth_dsp_resonator_controls controls;
};

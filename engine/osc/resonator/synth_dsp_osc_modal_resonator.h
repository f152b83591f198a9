#pragma once
// Modal resonator oscillator (ordinal 13): each trigger strikes the modal bank with a noise burst
// one period long whose height is the voice level, on the next of up to three voices.
// Bytes: 1..3 pitch, 4 structure, 5 brightness, 6 damping, 7 position, 8 voices (1..3),
// 9 quality (0 lowest, 4 modes .. 4 highest, 24), 10 trigger source.

#include "engine/dsp/dsp_modal_bank.h"
#include "engine/fx/resonator/synth_dsp_resonator_controls.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_osc_modal_resonator final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
  bool uses_level_internally() const override { return true; }

  dsp_resonator_modals bank;
  synth_dsp_resonator_controls controls;
};

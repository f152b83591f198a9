#pragma once
// Phaser (ordinal 26): a dsp_phaser behind the send and dry/wet stage.

#include "engine/fx/dsp_fx_slot.h"
#include "engine/fx/modulation/dsp_phaser.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_phaser final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_phaser phaser;
  dsp_fx_slot slot; // send gain, wet gain
};

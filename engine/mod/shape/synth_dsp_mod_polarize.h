/*
 * Declares a modulator that adds no state of its own.
 */
#pragma once
// Polarize: 0..1 to -1..1, or -1..1 to 0..1.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_polarize : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

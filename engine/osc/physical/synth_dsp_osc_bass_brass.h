#pragma once
// Bass brass (ordinal 17): the brass model reaching down to note 11 (up to 98). Bytes 4..7:
// timbre, drive, growl, reflection.

#include "engine/osc/physical/synth_dsp_osc_phybuilder.h"

class synth_dsp_osc_bass_brass final : public synth_dsp_osc_brass_family {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
};

#pragma once
// Tressel VOSM (ordinal 49): VOSIM over the note with formants at the notes of bytes 4 and 5 and
// the carrier shape of byte 6. It smooths the slot level itself (rising faster than falling) and
// hands the smoothed level back to the voice.

#include "engine/osc/tressel/dsp_plaits_vosim.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

class synth_dsp_osc_tressel_vosm final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_plaits_vosim core;
  float formant[2] = {};
  dsp_tressel_smoother shape;
  float level = 0.0f;
};

#pragma once
// Dirty formant filter (ordinal 4): the send of the selected bus through the five 16-bit formant
// band-passes of the FOF generator, placed by the vowel and age controls (each smoothed per block
// over 50 ms), weighted by the formants' amplitudes and saturated, mixed back by the dry/wet gain.

#include "engine/fx/dsp_fx_slot.h"
#include "engine/osc/tressel/dsp_braids_vfof.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_formant_filter final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_braids_vfof formants;
  dsp_fx_slot slot; // the send gain, then the wet gain
  float vowel = 0.0f; // smoothed per block
  float age = 0.0f;   // smoothed per block
};

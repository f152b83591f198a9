#pragma once
// Corroboree (ordinal 12): a noise-excited resonant drone. White noise that follows the level runs
// through two resonant high-pass filters at about the note's frequency (sliding from 0.96 to 1.48
// times it as the level rises), a drive and a soft clip. Bytes 1..3 give the pitch, 4 the drive,
// 5 the resonance. It applies the level itself.

#include "engine/fx/filter/dsp_filter_svf.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_osc_corroboree final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
  bool uses_level_internally() const override { return true; }

  dsp_filter_svf filter_a;
  dsp_filter_svf filter_b;
  float previous_drive = 0.0f;
  float previous_output = 0.0f;
  float noise_amplitude = 0.0f;
  float drive = 0.0f;
  float output = 0.0f;
  float cutoff = 0.0f;
};

#pragma once
// Tressel BUZZ (ordinal 48): two band-limited pulse trains, the second up to a semitone higher
// (byte 5); byte 4 at 127 plays every harmonic the note allows, lower values fewer, down to a sine.

#include "engine/osc/tressel/dsp_braids_formant.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

class synth_dsp_osc_tressel_buzz final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_buzz core;
  dsp_tressel_smoother waveform;
  dsp_tressel_smoother detune;
};

#pragma once
// Tressel CYMB (ordinal 32): six detuned square waves and clocked noise through a band-pass and a
// high-pass, sounding continuously in the manner of an analog cymbal. Byte 4 sets both filters'
// cutoff, byte 5 the mix from metal to noise; the metal follows the note at half its rate.

#include "engine/osc/tressel/dsp_braids_svf16.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_cymbal {
  dsp_braids_svf_state metal;
  dsp_braids_svf_state noise;
  uint32_t phase[6] = {};
  uint32_t noise_phase = 0;
  uint32_t noise_word = 33;
  int32_t tone = 0;
  int32_t cutoff = 0; // filter coefficient

  void process(float* out, size_t count, float pitch);
};

class synth_dsp_osc_tressel_cymb final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_cymbal core;
  dsp_tressel_smoother filter;
  dsp_tressel_smoother tone;
};

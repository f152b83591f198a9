#pragma once
// Tressel VOWL (ordinal 50): vowels from byte 4 at a voice age (formant scale) from byte 5; a
// trigger (byte 8) starts a consonant (byte 6, 0 = random) lasting up to 320 ms (byte 7).

#include "engine/osc/tressel/dsp_braids_formant.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

class synth_dsp_osc_tressel_vowl final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_vowl core;
  dsp_tressel_smoother vowel;
  dsp_tressel_smoother age;
};

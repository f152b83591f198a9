#pragma once
// Tressel VFOF (ordinal 51): a band-limited saw through five formant filters; byte 4 sweeps the
// vowel, byte 5 the voice (age) row.

#include "engine/osc/tressel/dsp_braids_vfof.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

class synth_dsp_osc_tressel_vfof final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_vfof core;
  dsp_tressel_smoother vowel;
  dsp_tressel_smoother age;
};

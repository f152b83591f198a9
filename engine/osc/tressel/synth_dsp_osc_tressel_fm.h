#pragma once
// Tressel FM (ordinal 53): two sine operators. Byte 4 sets the index, bytes 5 and 7 the modulator
// offset (-52 to +76 semitones, fine +-0.01 of the range), byte 6 the topology: classic, feedback
// or chaotic feedback. Each topology keeps its own state.

#include "engine/osc/tressel/dsp_braids_additive.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

class synth_dsp_osc_tressel_fm final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_fm fm;
  dsp_braids_fbfm fbfm;
  dsp_braids_wtfm wtfm;
  dsp_tressel_smoother modulation_index;
  dsp_tressel_smoother ratio;
  dsp_tressel_smoother ratio_fine;
};

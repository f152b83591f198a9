#pragma once
// Tressel SAWCOMB (ordinal 47): a saw through a comb tuned to the note plus an offset in semitones
// (byte 4); byte 5 sets the feedback from strongly negative (0) through none (64) to strongly
// positive (127).

#include "engine/osc/tressel/dsp_braids_fold.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

class synth_dsp_osc_tressel_sawcomb final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_saw_comb core;
  dsp_tressel_smoother tuning;
  dsp_tressel_smoother feedback;
};

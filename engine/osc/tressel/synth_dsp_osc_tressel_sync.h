#pragma once
// Tressel SYNC (ordinal 44): a square or variable-saw pair (byte 6), the slave hard-synced to the
// master at 2^(16/3 x) times its frequency (byte 4), balanced by byte 5; byte 7 sets both widths.

#include "engine/osc/tressel/dsp_braids_analog.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

class synth_dsp_osc_tressel_sync final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_dual_sync<dsp_braids_square> square;
  dsp_braids_dual_sync<dsp_braids_variable_saw> saw;
  dsp_tressel_smoother sync;
  dsp_tressel_smoother balance;
  dsp_tressel_smoother pwm;
};

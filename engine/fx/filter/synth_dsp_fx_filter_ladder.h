#pragma once
// Ladder filter (ordinal 8): one of the four-pole ladder's responses (low-pass 1..4 poles,
// high-pass 1..4, band-pass 1..2, notch) at the key-tracked cutoff, saturating. Its states clear
// once they and the input have fallen below 2^-32, where flush-to-zero would freeze them
// (dsp_filter_rest.h).

#include "engine/fx/filter/dsp_filter_ladder.h"
#include "engine/fx/filter/synth_dsp_fx_filter_control.h"

class synth_dsp_fx_filter_ladder final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_filter_ladder filter;
  synth_dsp_fx_filter_control control;
};

#pragma once
// State-variable filter (ordinal 7): low-pass, high-pass, band-pass or notch at the key-tracked
// cutoff, with the band-pass state soft-clipped. Its states clear once they and the input have
// fallen below 2^-32, where flush-to-zero would freeze them (dsp_filter_rest.h).

#include "engine/fx/filter/dsp_filter_svf.h"
#include "engine/fx/filter/synth_dsp_fx_filter_control.h"

class synth_dsp_fx_filter_svf final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_filter_svf filter;
  synth_dsp_fx_filter_control control;
};

#pragma once
// Stateless arithmetic on value sources: clamp, wrap and fold into a window, two-input and
// four-point interpolation, and a chain of three operations over four inputs.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_clamp : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

class synth_dsp_mod_wrap : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

class synth_dsp_mod_fold : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

class synth_dsp_mod_lerp : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

class synth_dsp_mod_morph : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

class synth_dsp_mod_calculate : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

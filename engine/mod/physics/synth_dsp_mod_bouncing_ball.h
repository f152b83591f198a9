#pragma once
// The bouncing ball: a ball thrown by a trigger, its height the output, a trigger output on each
// impact.

#include "engine/mod/physics/synth_dsp_mod_ball.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_bouncing_ball : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  synth_dsp_mod_ball_t ball;
};

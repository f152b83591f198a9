#pragma once
// The bouncing balls: eight balls thrown in turn by a trigger; their impacts make decaying
// impulses, with a trigger output.

#include "engine/mod/physics/synth_dsp_mod_ball.h"
#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

class synth_dsp_mod_bouncing_balls : public synth_dsp_mod {
public:
  static constexpr uint32_t ball_count = 8;

  void process(synth_dsp_mod_process_param_t& p) override;

  synth_dsp_mod_ball_t balls[ball_count];
  uint32_t next = 0; // the ball the next trigger throws
  float output = 0.0f;
  float impact_sum = 0.0f; // of the previous block: sum of the upward velocities after impact
  bool impact = false;     // the previous block had an impact
};

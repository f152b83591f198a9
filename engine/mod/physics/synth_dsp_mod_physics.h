#pragma once
// Small simulations: a bouncing ball whose height is the output, eight bouncing balls whose
// impacts make decaying impulses, and a spring-damper that follows a value source.

#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

struct synth_dsp_mod_ball_t {
  float height = 0.0f;
  float velocity = 0.0f;
  bool bounced = false; // the last step was an impact
  bool stopped = true;  // two impacts in a row: at rest until thrown again

  // Thrown from `height` when it is above 0 (otherwise from where it is) at `velocity` upwards.
  void throw_from(float h, float v);
  // One step of gravity 1 with time step dt; on an impact the ball bounces with restitution e.
  // Returns true on an impact.
  bool step(float dt, float e);
};

class synth_dsp_mod_bouncing_ball : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  synth_dsp_mod_ball_t ball;
};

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

class synth_dsp_mod_spring_damper : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  float position = 0.0f;
  float previous_position = 0.0f;
  float previous_input = 0.0f;
  uint8_t source = 0; // the input byte of the previous block
};

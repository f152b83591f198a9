#pragma once
// The ball of the bouncing-ball kinds: gravity, impacts with restitution, and the listed time
// step and restitution tables.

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

// Time step and restitution of decoded bytes 0..127.
float synth_dsp_mod_ball_time_step(float x);
float synth_dsp_mod_ball_restitution(float x);

// Upward velocity of a throw of decoded force x: 1.41 at 127.
inline float synth_dsp_mod_ball_throw_velocity(float x) { return 0.011015625f * x; }

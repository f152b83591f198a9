/*
 * Simulates a ball that falls under unit gravity and bounces at height 0, and maps control values
 * to its time step and to the share of speed kept per bounce.
 */
#include "engine/mod/physics/synth_dsp_mod_ball.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/dsp_tables.h"

#include <iterator>

namespace {

// Listed tables, each with its last entry repeated for interpolation at the top position.
constexpr float time_step[8] = {0.0001f, 0.001f, 0.005f, 0.01f, 0.025f, 0.05f, 0.1f, 0.1f};
constexpr float restitution[8] = {0.0f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.99f, 0.99f};

} // namespace

void synth_dsp_mod_ball_t::throw_from(float h, float v) {
  // A height of zero or less keeps the current one, so a throw can change the velocity alone.
  if (h > 0.0f)
    height = h;
  velocity = v;
  bounced = false;
  stopped = false;
}

bool synth_dsp_mod_ball_t::step(float dt, float e) {
  velocity -= dt;
  const float h = height + dt * velocity;
  if (h >= 0.001f) {
    bounced = false;
    height = h;
    return false;
  }
  // With dt 0.1 and e 0.5, height 0.05 and velocity -1 give h = -0.06, so the ball lands and
  // leaves at 0.55.
  height = 0.0f;
  velocity = -velocity * e;
  // Contact in two successive steps means the rebound did not lift the ball, so it counts as
  // stopped.
  if (bounced)
    stopped = true;
  bounced = true;
  return true;
}

float synth_dsp_mod_ball_time_step(float x) {
  return dsp_lut_interpolate(time_step, std::size(time_step), synth_dsp_mod_table_position(x, 6.0f));
}

float synth_dsp_mod_ball_restitution(float x) {
  return dsp_lut_interpolate(restitution, std::size(restitution), synth_dsp_mod_table_position(x, 6.0f));
}

/*
 * Steps the moving balls once per block and turns their impacts into a pulse that jumps to the
 * summed rebound velocity and then decays. Impacts found in one block are stored and shape the
 * output of the next.
 */
#include "engine/mod/physics/synth_dsp_mod_bouncing_balls.h"

#include "engine/dsp/dsp_math.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_bouncing_balls::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_bouncing_balls_param;
  const synth_dsp_mod_slot s{p};
  const float dt = synth_dsp_mod_ball_time_step(s.value(b::dt));
  const float e = synth_dsp_mod_ball_restitution(s.value(b::restitution_coef));
  if (s.trigger(b::trigger)) {
    balls[next].throw_from(s.unit(b::initial_height), synth_dsp_mod_ball_throw_velocity(s.value(b::force)));
    // The ninth throw takes the first ball again, even if it is still bouncing.
    next = (next + 1) % ball_count;
  }
  // The impulse of an impact shows one block later, with its trigger.
  if (impact)
    s.fire(b::trig_out);

  bool hit = false;
  float sum = 0.0f;
  for (synth_dsp_mod_ball_t& ball : balls) {
    if (!ball.stopped && ball.step(dt, e)) {
      hit = true;
      sum += ball.velocity;
    }
  }
  // Clearing the output cuts the old tail: the test below then passes, and the output becomes the
  // previous block's impulse, or 0 without one.
  if (hit)
    output = 0.0f;
  const float target = impact ? dsp_clamp(impact_sum, 0.0f, 1.0f) : 0.0f;
  if (output <= target) {
    output = target;
  } else {
    const float x6 = s.value(b::release);
    output = (output - target) * synth_dsp_mod_block_decay(x6 < 127.0f ? 0.9921875f * x6 : 127.0f) + target;
  }
  impact = hit;
  impact_sum = sum;
  p.out = output;
}

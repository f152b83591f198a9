/*
 * Reads the time step and restitution each block, throws the ball on a trigger or outputs 0 while
 * it rests, then steps it once.
 */
#include "engine/mod/physics/synth_dsp_mod_bouncing_ball.h"

#include "engine/dsp/dsp_math.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_bouncing_ball::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_bouncing_ball_param;
  const synth_dsp_mod_slot s{p};
  const float dt = synth_dsp_mod_ball_time_step(s.value(b::dt));
  const float e = synth_dsp_mod_ball_restitution(s.value(b::restitution_coef));
  if (s.trigger(b::trigger)) {
    ball.throw_from(s.unit(b::initial_height), synth_dsp_mod_ball_throw_velocity(s.value(b::force)));
  } else if (ball.stopped) {
    p.out = 0.0f;
    return;
  }
  // Taken before the step, so a throw's starting height is the output of its own block.
  const float h = ball.height;
  if (ball.step(dt, e))
    s.fire(b::trig_out);
  p.out = dsp_clamp(h, 0.0f, 1.0f);
}

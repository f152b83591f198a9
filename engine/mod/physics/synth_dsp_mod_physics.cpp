/*
 * Advances the ball, multi-ball and spring simulations by one step per process call, with the
 * state kept in the module objects. Decoded parameter bytes become positions in short tables that
 * are read with interpolation. Both ball kinds share throw_from and step, while the spring keeps
 * its last two positions and the last input in place of a velocity.
 */
#include "engine/mod/physics/synth_dsp_mod_physics.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "engine/voice/synth_dsp_tables.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch_modules.h"

namespace {

// Listed tables, each with its last entry repeated for interpolation at the top position.
constexpr float time_step[8] = {0.0001f, 0.001f, 0.005f, 0.01f, 0.025f, 0.05f, 0.1f, 0.1f};
constexpr float restitution[8] = {0.0f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.99f, 0.99f};
constexpr float stiffness[9] = {0.00001f, 0.0001f, 0.0005f, 0.001f, 0.0025f, 0.005f, 0.01f, 0.02f, 0.02f};
constexpr float damping[9] = {0.0f, 0.0001f, 0.001f, 0.005f, 0.01f, 0.025f, 0.1f, 0.15f, 0.15f};

// Table positions of a decoded byte x: 3 x / 64 (6 at 127) and 7 x / 128 (7 at 127).
inline float sixths(float x) { return x < 127.0f ? 3.0f * x / 64.0f : 6.0f; }
// At 64 sixths gives 3, the time step 0.01, while sevenths gives 3.5, between the stiffness
// entries 0.001 and 0.0025.
inline float sevenths(float x) { return x < 127.0f ? 7.0f * x / 128.0f : 7.0f; }

template <size_t N>
inline float read(const float (&table)[N], float position) {
  return dsp_lut_interpolate(table, N, position);
}

} // namespace

void synth_dsp_mod_ball_t::throw_from(float h, float v) {
  if (h > 0.0f)
    height = h;
  velocity = v;
  // A new throw forgets the last impact, so the ball needs two more in a row to stop.
  bounced = false;
  stopped = false;
}

bool synth_dsp_mod_ball_t::step(float dt, float e) {
  // Velocity changes first and the new value moves the ball: from rest at 0.5 with dt 0.1 it
  // becomes -0.1 and the height 0.49.
  velocity -= dt;
  const float h = height + dt * velocity;
  if (h >= 0.001f) {
    bounced = false;
    height = h;
    return false;
  }
  height = 0.0f;
  velocity = -velocity * e;
  // bounced still tells of the previous step here, so it must be tested before it is set. With dt
  // 0.01 a rebound needs a velocity of at least 0.11 to reach 0.001 in the next step, otherwise
  // the ball stops.
  if (bounced)
    stopped = true;
  bounced = true;
  return true;
}

void synth_dsp_mod_bouncing_ball::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_bouncing_ball_param;
  const synth_dsp_mod_slot s{p};
  const float dt = read(time_step, sixths(s.value(b::dt)));
  const float e = read(restitution, sixths(s.value(b::restitution_coef)));
  if (s.trigger(b::trigger)) {
    ball.throw_from(s.unit(b::initial_height), 0.011015625f * s.value(b::force)); // 1.41 at 127
  } else if (ball.stopped) {
    // A resting ball is not stepped, so it cannot fire further impacts.
    p.out = 0.0f;
    return;
  }
  const float h = ball.height;
  if (ball.step(dt, e))
    s.fire(b::trig_out);
  p.out = h > 0.0f ? (h < 1.0f ? h : 1.0f) : 0.0f;
}

void synth_dsp_mod_bouncing_balls::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_bouncing_balls_param;
  const synth_dsp_mod_slot s{p};
  const float dt = read(time_step, sixths(s.value(b::dt)));
  const float e = read(restitution, sixths(s.value(b::restitution_coef)));
  if (s.trigger(b::trigger)) {
    balls[next].throw_from(s.unit(b::initial_height), 0.011015625f * s.value(b::force));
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
      // The velocity is already reversed and scaled by e, so a stronger rebound makes a higher
      // pulse.
      sum += ball.velocity;
    }
  }
  if (hit)
    output = 0.0f;
  const float target = impact ? (impact_sum > 0.0f ? (impact_sum < 1.0f ? impact_sum : 1.0f) : 0.0f) : 0.0f;
  if (output <= target) {
    output = target;
  } else {
    const float x6 = s.value(b::release);
    const float c = dsp_lut_interpolate(synth_dsp_glide_coefficient, synth_dsp_smoothing_size,
                                        x6 < 127.0f ? 0.9921875f * x6 : 127.0f);
    output = (output - target) * c + target;
  }
  // Stored last, because the trigger and the target above must still see the previous block's
  // impact.
  impact = hit;
  impact_sum = sum;
  p.out = output;
}

void synth_dsp_mod_spring_damper::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_spring_damper_param;
  const synth_dsp_mod_slot s{p};
  const float x = s.source(b::input);
  // A new input source starts the spring at rest on it.
  const uint8_t byte = s.raw(b::input);
  // The byte is remembered only while there is a source, so losing the source and getting the same
  // one back does not restart the spring.
  if (byte != source && s.has_source(b::input)) {
    source = byte;
    position = previous_position = previous_input = x;
  }
  const float k = read(stiffness, sevenths(s.value(b::stiffness)));
  const float d = read(damping, sixths(s.value(b::damping)));
  // The difference of the last two positions acts as the velocity, and damping scales both it and
  // the spring's pull. The pull aims at the previous input: at rest on 0 with k 0.02 and d 0, a
  // jump of the input to 1 gives 0 in its own block and 0.02 in the next.
  const float y = position + (1.0f - d) * ((position - previous_position) * 0.99548f + (previous_input - position) * k);
  previous_position = position;
  position = y;
  previous_input = x;
  // Only the output is limited; the position itself may swing beyond 0..1.
  p.out = y > 0.0f ? (y < 1.0f ? y : 1.0f) : 0.0f;
}

// Bouncing balls, spring-damper and the iterated maps.

#include "engine/mod/chaos/synth_dsp_mod_chaotic_map.h"
#include "engine/mod/physics/synth_dsp_mod_bouncing_ball.h"
#include "engine/mod/physics/synth_dsp_mod_bouncing_balls.h"
#include "tests/engine/mod_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace mod_test;

// The input lanes are kept apart from the trigger output lanes, so that a firing seen on
// lane_trig1 comes from the modulator and not from the test's own input.
constexpr uint8_t tick = synth_dsp_trigger_div4_1;
constexpr uint8_t restart = synth_dsp_trigger_div4_1 + 1;

TEST(ModPhysics, BouncingBallLosesHeightAndComesToRest) {
  namespace b = metapatch_mod_bouncing_ball_param;
  mod_rig r(metapatch_mod::bouncing_ball);
  r.record[b::dt] = 64;               // time step 0.01
  r.record[b::restitution_coef] = 64; // 0.7
  r.record[b::trigger] = tick;
  r.record[b::initial_height] = 127;
  r.record[b::force] = 0;
  r.record[b::trig_out] = out_trig1;
  EXPECT_EQ(r.run(), 0.0f) << "at rest before the first throw";
  EXPECT_EQ(r.run({tick}), 1.0f);
  std::vector<float> peaks;
  float peak = 0.0f;
  int impacts = 0;
  int block = 0;
  auto* ball = &static_cast<synth_dsp_mod_bouncing_ball*>(r.mod)->ball;
  // The block limit ends the test if the ball never comes to rest; the check of stopped after the
  // loop then reports it.
  while (!ball->stopped && block < 5000) {
    const float h = r.run();
    // The height of the impact block still counts towards the arc that ends there. The peak is
    // cleared afterwards, so each entry in peaks covers one arc, and peaks[0] is the initial drop.
    peak = std::max(peak, h);
    if (r.fired(lane_trig1)) {
      ++impacts;
      peaks.push_back(peak);
      peak = 0.0f;
    }
    ++block;
  }
  EXPECT_TRUE(ball->stopped);
  EXPECT_GT(impacts, 4);
  for (size_t i = 2; i < peaks.size(); ++i)
    EXPECT_LE(peaks[i], peaks[i - 1]) << i;
  EXPECT_NEAR(peaks[0], 1.0f, 1e-3f); // the block after the throw
  // A rebound at 0.7 of the impact speed reaches 0.7^2 of the height, as height goes with the
  // square of speed: 1, 0.49, 0.24. The tolerance covers the coarse time step, which can miss the
  // exact top and the moment of impact.
  EXPECT_NEAR(peaks[1], 0.49f, 0.03f) << "0.7^2 of the drop";
  EXPECT_NEAR(peaks[2], 0.24f, 0.03f) << "0.7^4";
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(r.run(), 0.0f);
  // Coming to rest is not final: the next trigger lifts the ball to its initial height in the same
  // block.
  EXPECT_EQ(r.run({tick}), 1.0f) << "a new throw";
}

TEST(ModPhysics, DeadBallStopsOneBlockAfterItsFirstImpact) {
  namespace b = metapatch_mod_bouncing_ball_param;
  mod_rig r(metapatch_mod::bouncing_ball);
  r.record[b::dt] = 127;              // 0.1
  r.record[b::restitution_coef] = 0;  // no bounce
  r.record[b::trigger] = tick;
  r.record[b::initial_height] = 32;   // 0.25
  r.record[b::trig_out] = out_trig1;
  r.run({tick});
  auto* ball = &static_cast<synth_dsp_mod_bouncing_ball*>(r.mod)->ball;
  int first = -1;
  for (int k = 0; k < 100 && !ball->stopped; ++k) {
    r.run();
    // The impact is recorded before stopped is checked, so a ball that stopped in the very block
    // of its impact would give k == first and fail.
    if (r.fired(lane_trig1) && first < 0)
      first = k;
    if (ball->stopped) {
      EXPECT_EQ(k, first + 1);
    }
  }
  // Without this check, a ball that never stops would pass, because the loop would run out without
  // reaching the comparison inside it.
  EXPECT_TRUE(ball->stopped);
}

TEST(ModPhysics, BallImpactsMakeDelayedImpulses) {
  namespace b = metapatch_mod_bouncing_balls_param;
  mod_rig r(metapatch_mod::bouncing_balls);
  r.record[b::dt] = 127;
  r.record[b::restitution_coef] = 64;
  r.record[b::trigger] = tick;
  r.record[b::initial_height] = 127;
  r.record[b::force] = 0;
  r.record[b::release] = 32;
  r.record[b::trig_out] = out_trig1;
  auto* m = static_cast<synth_dsp_mod_bouncing_balls*>(r.mod);
  r.run({tick});
  EXPECT_EQ(m->next, 1u);
  // Find the first impact: the impulse and its trigger come one block later.
  int impact = -1;
  for (int k = 0; k < 100 && impact < 0; ++k) {
    r.run();
    if (m->impact)
      impact = k;
  }
  ASSERT_GE(impact, 0);
  EXPECT_EQ(r.out, 0.0f);
  // The sum is copied before the next run, whose output is compared with it. In the impact block
  // the output is still 0; one block later it shows the sum, capped at 1, and then it decays.
  const float sum = m->impact_sum;
  EXPECT_GT(sum, 0.0f);
  const float shown = r.run();
  EXPECT_TRUE(r.fired(lane_trig1));
  EXPECT_FLOAT_EQ(shown, std::min(sum, 1.0f));
  EXPECT_LT(r.run(), shown);

  // Nine throws: the ninth reuses ball 0.
  mod_rig nine(metapatch_mod::bouncing_balls);
  nine.record[b::trigger] = tick;
  auto* n = static_cast<synth_dsp_mod_bouncing_balls*>(nine.mod);
  // After the eighth throw next wraps to 0, so the ninth takes ball 0 and leaves next at 1 again.
  for (uint32_t i = 1; i <= 9; ++i) {
    nine.run({tick});
    EXPECT_EQ(n->next, i % 8);
  }
}

TEST(ModPhysics, SpringDamperStartsAtRestAndOvershoots) {
  namespace b = metapatch_mod_spring_damper_param;
  mod_rig r(metapatch_mod::spring_damper);
  r.record[b::input] = synth_dsp_vs_ctrl1;
  r.record[b::damping] = 0;
  r.record[b::stiffness] = 127;
  r.value_sources[synth_dsp_vs_ctrl1] = 0.3f;
  EXPECT_FLOAT_EQ(r.run(), 0.3f) << "a new source: at rest on it";
  EXPECT_FLOAT_EQ(r.run(), 0.3f);
  r.value_sources[synth_dsp_vs_ctrl1] = 0.6f;
  float top = 0.0f;
  for (int k = 0; k < 2000; ++k)
    top = std::max(top, r.run());
  // The step is 0.3 high, so a top above 0.8 means an overshoot of more than 0.2, two thirds of
  // the step.
  EXPECT_GT(top, 0.8f) << "low damping overshoots the step";
  // Strong damping overshoots less and settles on the input.
  r.record[b::damping] = 127;
  // Changing the source puts the spring at rest on the new value, so the second step starts from
  // 0.3 with no motion left from the first and the two tops can be compared.
  r.record[b::input] = synth_dsp_vs_ctrl1 + 1;
  r.value_sources[synth_dsp_vs_ctrl1 + 1] = 0.3f;
  EXPECT_FLOAT_EQ(r.run(), 0.3f);
  r.value_sources[synth_dsp_vs_ctrl1 + 1] = 0.6f;
  float damped_top = 0.0f;
  float y = 0.0f;
  for (int k = 0; k < 2000; ++k) {
    y = r.run();
    damped_top = std::max(damped_top, y);
  }
  // The damped overshoot must be less than half of the first one: with a top of 0.8 the limit
  // would be 0.7.
  EXPECT_LT(damped_top, 0.5f * (top - 0.6f) + 0.6f);
  EXPECT_NEAR(y, 0.6f, 1e-4);
}

TEST(ModChaos, MapsConvergeOrCycleAsTheirParametersSay) {
  struct case_t {
    uint8_t kind;
    uint8_t parameter;
    uint8_t fourth; // bipolar flag, or omega
    float settles_at;
  } cases[] = {
      {metapatch_mod::logistic_map, 0, 0, 0.5f}, // r = 2: the fixed point 1/2
      {metapatch_mod::logistic_map, 0, 1, 0.0f}, // centred
      {metapatch_mod::logistic_map, 16, 0, 0.6f}, // r = 2.5: (r - 1)/r
      {metapatch_mod::tent_map, 0, 0, 0.5f},     // mu = 1 keeps 1/2
      {metapatch_mod::tent_map, 0, 1, 0.0f},     // centred on mu/(1 + mu)
  };
  for (const case_t& c : cases) {
    mod_rig r(c.kind);
    // Both kinds in the table are driven through the same byte positions, so plain indexes replace
    // the parameter names of each kind.
    r.record[1] = restart;
    r.record[2] = c.parameter;
    r.record[3] = tick;
    r.record[4] = c.fourth;
    r.run({restart});
    // Near the fixed point of r = 2.5 each step halves the error, as the slope there is 2 - r =
    // -0.5, so 200 steps go far below the tolerance.
    for (int k = 0; k < 200; ++k)
      r.run({tick});
    EXPECT_NEAR(r.out, c.settles_at, 1e-5) << int(c.kind) << " " << int(c.parameter);
  }
  // The circle map with K = 0 turns by omega: 1/4 of the circle per step.
  mod_rig r(metapatch_mod::circle_map);
  r.record[metapatch_mod_circle_map_param::trigger] = tick;
  r.record[metapatch_mod_circle_map_param::omega] = 32;
  // The first step gives 0.75, so the map starts from 0.5, and a full turn wraps to 0. The
  // sequence has to end on 3/4, because the coupled step below continues from there.
  const float expected[] = {0.75f, 0.0f, 0.25f, 0.5f, 0.75f};
  for (float e : expected)
    EXPECT_NEAR(r.run({tick}), e, 1e-6);
  // Coupling bends it: from 3/4 with K = 1 the sine term is -1, so 3/4 + 1/4 - 1 = 0.
  r.record[metapatch_mod_circle_map_param::parameter] = 127;
  r.run({tick});
  EXPECT_NEAR(r.out, 0.0f, 1e-6);
}

TEST(ModChaos, ChaoticMapEquations) {
  struct case_t {
    uint8_t equation;
    // In the Henon cases y adds 0.3 * 0.25 = 0.075. With a = 1.03125 the raw value is 1.075 -
    // 0.0645 = 1.0105, which folds to 2 - 1.0105 = 0.9895.
    float next; // from x = y = 0.25
  } cases[] = {
      {0, 0.671875f},                    // the cubic map (2.75 - x^2) x
      {127, 1.0f + 0.075f - 1.4f * 0.0625f},   // Henon with a = 1.4
      {126, 1.0f - (0.075f - 1.03125f * 0.0625f)}, // a = 1.03125, folded back from above 1
  };
  for (const case_t& c : cases) {
    mod_rig r(metapatch_mod::chaotic_map);
    r.record[metapatch_mod_chaotic_map_param::trigger] = tick;
    r.record[metapatch_mod_chaotic_map_param::reset_trigger] = restart;
    r.record[metapatch_mod_chaotic_map_param::initial_value] = 32;
    r.record[metapatch_mod_chaotic_map_param::equation] = c.equation;
    EXPECT_EQ(r.run(), 0.25f) << "the initial value, without stepping";
    EXPECT_EQ(r.run(), 0.25f);
    EXPECT_NEAR(r.run({tick}), c.next, 1e-6) << int(c.equation);
    // Folding has to hold the orbit within 0..1 over a long run, not just for the first step.
    // ASSERT ends the test at the first value outside.
    for (int k = 0; k < 1000; ++k) {
      const float x = r.run({tick});
      ASSERT_GE(x, 0.0f);
      ASSERT_LE(x, 1.0f);
    }
    EXPECT_EQ(r.run({restart}), 0.25f);
  }
  // Byte 126 corresponds to 126 / 128 * 5 = 4.921875, so this direct call must match the third
  // case above.
  EXPECT_NEAR(synth_dsp_mod_chaotic_map::step(4.921875f, 0.25f, 0.25f), 1.0f - (0.075f - 1.03125f * 0.0625f), 1e-6);
  // Folding: 1..2 mirrors, 2..3 does not, below 0 mirrors.
  EXPECT_NEAR(synth_dsp_mod_chaotic_map::step(0.0f, 1.0f, 0.0f), 1.0f - 0.75f, 1e-6);  // 1.75
  // With x = 1 and y = 0 the Henon value is 1 - 1.4 = -0.4, and mirroring at 0 makes it 0.4.
  EXPECT_NEAR(synth_dsp_mod_chaotic_map::step(5.0f, 1.0f, 0.0f), 0.4f, 1e-6);          // -0.4
}

} // namespace

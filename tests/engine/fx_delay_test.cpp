// The delay family: echo times, feedback, damping.

#include "engine/fx/delay/synth_dsp_fx_delay.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/fx_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace fx_test;

// A fully wet delay whose send and wet gains have settled, then one impulse.
std::vector<float> delay_impulse_response(uint8_t time, uint8_t feedback, uint8_t damping, size_t length) {
  namespace p = metapatch_fx_delay_param;
  fx_rig r(metapatch_fx::delay);
  r.record[p::dry_wet] = 127;
  r.record[p::time] = time;
  r.record[p::feedback] = feedback;
  r.record[p::damping] = damping;
  r.settle(0.0f, 400);
  return r.run(impulse(length, 0));
}

TEST(DelayEffect, EchoArrivesAfterTheTime) {
  const struct {
    uint8_t time;
    size_t samples;
  } cases[] = {{0, 48}, {64, 24000}, {127, 48000}};
  for (const auto& c : cases) {
    const std::vector<float> out = delay_impulse_response(c.time, 0, 0, c.samples + block * 4);
    EXPECT_EQ(argmax_abs(out, 1), c.samples) << int(c.time);
    EXPECT_NEAR(out[c.samples], 1.0f, 1e-4f) << int(c.time);
  }
}

TEST(DelayEffect, SecondEchoCarriesTheSquaredFeedback) {
  const std::vector<float> out = delay_impulse_response(64, 64, 0, 48000 + block * 4);
  EXPECT_NEAR(out[24000], 1.0f, 1e-4f);
  EXPECT_EQ(argmax_abs(out, 24001), 48000u);
  EXPECT_NEAR(out[48000], 0.25f, 1e-4f);
}

TEST(DelayEffect, FirstBlockTakesTheTimeAtOnceAndTheFeedbackUnsquared) {
  fx_rig r(metapatch_fx::delay);
  r.settle(0.0f, 1);
  const dsp_delay& d = r.as<synth_dsp_fx_delay>().delay;
  EXPECT_FLOAT_EQ(d.delay, 24000.0f);
  EXPECT_NEAR(d.feedback, 0.25f + 0.25f * std::pow(0.99856144f, 48.0f), 1e-5f);
  r.settle(0.0f, 200);
  EXPECT_NEAR(d.feedback, 0.25f, 2e-5f); // a float smoother stalls within 1e-5 of 0.25
}

TEST(DelayEffect, FullFeedbackWithoutDampingRepeatsWithoutGrowth) {
  const std::vector<float> out = delay_impulse_response(2, 127, 0, 48 * 400);
  float peak = 0.0f;
  for (size_t k = 1; k < 20; ++k)
    peak = std::max(peak, std::fabs(out[k * 750]));
  EXPECT_NEAR(peak, 1.0f, 1e-3f);
  for (float v : out)
    ASSERT_LE(std::fabs(v), 1.0f + 1e-3f);
}

} // namespace

/*
 * Drives the multimode ladder filter sample by sample and reads its members directly after each
 * call. set_coefficients has to come before process, and a later call changes the coefficients
 * while the filter state carries on, which the saturation test uses to go from a resonant setting
 * to an open one. The coefficient test runs no audio and looks only at the values derived from the
 * two arguments.
 */
#include "engine/dsp/dsp_ladder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(DspLadder, OpenFilterPassesItsInput) {
  dsp_filter_ladder_multimode f;
  f.set_coefficients(1.0f, 0.0f);
  EXPECT_EQ(f.G, 1.0f);
  EXPECT_EQ(f.L, 0.0f);
  EXPECT_EQ(f.k, 0.0f);
  EXPECT_EQ(f.norm, 1.0f);
  // With these coefficients nothing is filtered or fed back, so exact equality holds for each
  // input, whatever came before it.
  for (float x : {0.5f, -0.25f, 0.75f, 1.0f, -1.0f, 0.125f}) {
    f.process(x, false);
    EXPECT_EQ(f.u, x);
    for (float y : {f.lp1, f.lp2, f.lp3, f.lp4})
      EXPECT_EQ(y, x);
    for (float h : {f.hp1(), f.hp2(), f.hp3(), f.hp4()})
      EXPECT_EQ(h, 0.0f);
  }
}

TEST(DspLadder, SaturationLimitsTheLadderInput) {
  dsp_filter_ladder_multimode f;
  f.set_coefficients(0.2f, 0.9f);
  // An alternating signal at high resonance loads the filter state first, so the limits below are
  // tested with feedback present.
  for (int i = 0; i < 100; ++i)
    f.process(i % 2 ? 0.8f : -0.8f, true);
  f.process(10.0f, true);
  EXPECT_EQ(f.u, 1.0f);
  f.process(-10.0f, true);
  EXPECT_EQ(f.u, -1.0f);
  // A NaN has to end as a finite limit, since in a recursive filter it would otherwise stay in the
  // state for good.
  f.process(std::nanf(""), true);
  EXPECT_EQ(f.u, -1.0f);
  f.set_coefficients(1.0f, 0.0f);
  f.process(3.0f, true);
  EXPECT_FLOAT_EQ(f.u, 1.0f); // the curve meets the limit at 3
  f.process(1.0f, true);
  // The curve x (27 + x^2) / (27 + 9 x^2) gives 28/36 at 1 and 108/108 = 1 at 3, so it joins the
  // limit without a jump.
  EXPECT_FLOAT_EQ(f.u, 28.0f / 36.0f);
}

TEST(DspLadder, ConstantInputSettlesThroughTheLowPass) {
  dsp_filter_ladder_multimode f;
  f.set_coefficients(0.05f, 0.0f);
  for (int i = 0; i < 5000; ++i)
    f.process(0.6f, false);
  EXPECT_NEAR(f.lp4, 0.6f, 1e-5);
  for (float h : {f.hp1(), f.hp2(), f.hp3(), f.hp4()})
    EXPECT_NEAR(h, 0.0f, 1e-5);
}

TEST(DspLadder, CoefficientsAreContinuousAcrossTheirPieces) {
  dsp_filter_ladder_multimode f;
  auto L = [&](float c) {
    f.set_coefficients(c, 0.0f);
    return f.L;
  };
  // Zero, negative and NaN arguments all give the same end value.
  EXPECT_EQ(L(0.0f), 1.0f);
  EXPECT_EQ(L(-1.0f), 1.0f);
  EXPECT_EQ(L(std::nanf("")), 1.0f);
  EXPECT_NEAR(L(0.5f), 0.5f, 1e-4);
  // Values just below 0.5 and 1 are compared with those at the points themselves, so a jump
  // between pieces would show.
  EXPECT_NEAR(L(0.5f - 1e-6f), L(0.5f), 1e-4);
  EXPECT_NEAR(L(1.0f - 1e-6f), L(1.0f), 1e-5);
  // Starting above the largest value, 1, lets the first comparison pass; from there on each step
  // must fall strictly.
  float previous = 2.0f;
  for (int i = 0; i <= 1000; ++i) {
    const float l = L(static_cast<float>(i) / 1000.0f);
    EXPECT_LT(l, previous) << i;
    previous = l;
  }
  // The prewarped gain tan(pi c / 2) within 0.1 % (c = 0.2) of the true one.
  EXPECT_NEAR(1.0f / L(0.2f) - 1.0f, std::tan(3.14159265f * 0.1f), 3.3e-4);

  f.set_coefficients(0.25f, 0.5f);
  EXPECT_FLOAT_EQ(f.k, 2.005f);
  EXPECT_FLOAT_EQ(f.norm, 1.0f / (1.0f + 2.005f * std::pow(f.G, 4.0f)));
}

} // namespace

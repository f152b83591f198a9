// Chorus and phaser: delay range, loop gains, all-pass energy.

#include "engine/fx/modulation/synth_dsp_fx_chorus.h"
#include "engine/fx/modulation/synth_dsp_fx_phaser.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/fx_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace fx_test;

// With no modulation and the time byte at 0, the delay should settle at 48 samples, which is 1 ms
// at 48 kHz.
TEST(ChorusEffect, ShortestDelayIsOneMillisecond) {
  namespace p = metapatch_fx_chorus_param;
  fx_rig r(metapatch_fx::chorus);
  r.record[p::dry_wet] = 127;
  r.record[p::time] = 0;
  r.record[p::modulation_amount] = 0;
  // The delay is smoothed, so 400 blocks of silence let it arrive before the impulse is sent;
  // otherwise the read position would still be moving.
  r.settle(0.0f, 400);
  const std::vector<float> out = r.run(impulse(block * 4, 0));
  EXPECT_EQ(argmax_abs(out, 1), 48u);
  EXPECT_NEAR(out[48], 1.0f, 2e-3f); // the smoothed delay stalls within 1.3e-3 samples of 48
}

TEST(ChorusEffect, LongestDelaySaturatesAtTheLine) {
  namespace p = metapatch_fx_chorus_param;
  fx_rig r(metapatch_fx::chorus);
  r.record[p::time] = 127;
  r.record[p::modulation_amount] = 127;
  float longest = 0.0f;
  // Modulation keeps moving the delay, so it is sampled after each single block and the largest
  // value kept.
  for (int b = 0; b < 3000; ++b) {
    r.settle(0.0f, 1);
    longest = std::max(longest, r.as<synth_dsp_fx_chorus>().chorus.delay);
  }
  EXPECT_LE(longest, 1272.0f);
  // The lower bound matters as much as the upper one: it shows that the limit is really reached.
  EXPECT_GT(longest, 1271.0f);
}

TEST(ModulationEffects, FullFeedbackLoopGains) {
  fx_rig chorus(metapatch_fx::chorus), phaser(metapatch_fx::phaser);
  chorus.record[metapatch_fx_chorus_param::feedback] = 127;
  phaser.record[metapatch_fx_phaser_param::feedback] = 127;
  chorus.settle(0.0f, 300);
  phaser.settle(0.0f, 300);
  // Both gains stay below 1 at the full feedback byte, so the loops still decay.
  EXPECT_NEAR(chorus.as<synth_dsp_fx_chorus>().chorus.feedback, 0.9216f, 5e-5f);
  EXPECT_NEAR(phaser.as<synth_dsp_fx_phaser>().phaser.feedback, 0.990025f, 5e-5f);
}

TEST(PhaserEffect, AllPassChainKeepsTheEnergy) {
  dsp_random_seed(5);
  fx_rig r(metapatch_fx::phaser);
  r.record[metapatch_fx_phaser_param::dry_wet] = 127;
  r.settle(0.0f, 1000);
  std::vector<float> in(block * 2000);
  // Scaling by 2^-31 and subtracting 1 maps a 32-bit draw to -1..1; a draw of 2^31 gives 0.
  for (float& x : in)
    x = static_cast<float>(dsp_random()) * 0x1p-31f - 1.0f;
  const std::vector<float> out = r.run(in);
  double ein = 0.0, eout = 0.0;
  for (size_t i = 0; i < in.size(); ++i) {
    ein += static_cast<double>(in[i]) * in[i];
    eout += static_cast<double>(out[i]) * out[i];
  }
  // An all-pass changes phase but not magnitude, so over 2000 blocks of noise the energies must
  // agree within 1 %.
  EXPECT_NEAR(eout / ein, 1.0, 0.01);
}

TEST(PhaserEffect, FreshPhaserGlidesFromPositionZero) {
  fx_rig r(metapatch_fx::phaser);
  r.settle(0.0f, 1);
  const float after_one_block = r.as<synth_dsp_fx_phaser>().phaser.position;
  EXPECT_GT(after_one_block, 0.0f);
  // 0.0425 is the middle of the range 0.0183..0.0667 checked below, so one block may cover less
  // than a hundredth of the way there.
  EXPECT_LT(after_one_block, 0.0425f * 0.01f);
  r.settle(0.0f, 3000);
  const float p = r.as<synth_dsp_fx_phaser>().phaser.position;
  EXPECT_GE(p, 0.0183f);
  EXPECT_LE(p, 0.0667f);
}

} // namespace

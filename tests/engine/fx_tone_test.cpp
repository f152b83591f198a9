// Simple EQ, amplifier, bitcrusher and tremolo.

#include "engine/fx/tone/dsp_bitcrusher.h"
#include "engine/fx/tone/synth_dsp_fx_tremolo.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/fx_fixture.h"
#include "tests/engine/voice_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace fx_test;

TEST(SimpleEqEffect, DefaultsBandLimitTheInput) {
  // Without the band: a one-pole high-pass at 1280 Hz and a one-pole low-pass at 6600 Hz.
  const struct {
    double hz;
    double min_db;
    // For scale, a first-order high-pass at 1280 Hz gives about -22 dB at 100 Hz, well inside the
    // first window.
    double max_db;
  } cases[] = {{100.0, -30.0, -18.0}, {3000.0, -3.0, 0.0}, {18000.0, -4.0, -1.5}};
  for (const auto& c : cases) {
    fx_rig r(metapatch_fx::simple_eq);
    r.record[metapatch_fx_simple_eq_param::dry_wet] = 127;
    const std::vector<float> in = sine(c.hz, block * 300, 0.5f);
    const std::vector<float> out = r.run(in);
    // Dividing by the level of the input cancels its 0.5 amplitude, leaving the gain of the effect
    // alone.
    const double level = db(voice_test::amplitude_at(out, c.hz, block * 150) / voice_test::amplitude_at(in, c.hz, block * 150));
    EXPECT_GT(level, c.min_db) << c.hz;
    EXPECT_LT(level, c.max_db) << c.hz;
  }
}

TEST(SimpleEqEffect, PeakAmountAddsTheBand) {
  namespace p = metapatch_fx_simple_eq_param;
  double level[2];
  // The two runs differ only in the peak_q byte, so the ratio of their levels isolates what the
  // band adds; 6 dB is about twice the amplitude.
  for (int k = 0; k < 2; ++k) {
    fx_rig r(metapatch_fx::simple_eq);
    r.record[p::dry_wet] = 127;
    r.record[p::peak] = 64; // about 1630 Hz
    r.record[p::peak_q] = k ? 127 : 0;
    const std::vector<float> in = sine(1630.0, block * 300, 0.1f);
    level[k] = voice_test::amplitude_at(r.run(in), 1630.0, block * 150);
  }
  EXPECT_GT(db(level[1] / level[0]), 6.0);
}

TEST(AmplifierEffect, ZeroGainSilencesTheWetPathAndTheOutputStaysUnderTheMakeup) {
  namespace p = metapatch_fx_saturating_amplifier_param;
  // Mode 0 is held to a strict bound of 1, while modes 1 and 2 pass through the converters and are
  // allowed the ripple.
  for (uint8_t mode : {0, 1, 2}) {
    fx_rig silent(metapatch_fx::saturating_amplifier), loud(metapatch_fx::saturating_amplifier);
    silent.record[p::dry_wet] = loud.record[p::dry_wet] = 127;
    silent.record[p::oversampling] = loud.record[p::oversampling] = mode;
    silent.record[p::gain] = 0;
    loud.record[p::gain] = 127;
    // An amplitude of 2 is beyond full scale, so at full gain the wave is driven hard into the
    // limit.
    const std::vector<float> in = sine(220.0, block * 400, 2.0f);
    EXPECT_LT(voice_test::rms(silent.run(in), block * 300), 1e-3f) << int(mode);
    const std::vector<float> out = loud.run(in);
    // Makeup 1 at full gain bounds the clipped wave; band-limited by the converters, that near
    // square overshoots by the Gibbs ripple.
    const float bound = mode == 0 ? 1.0f : 1.1f;
    // The first 300 blocks are skipped because the parameters are still settling there.
    for (size_t i = block * 300; i < out.size(); ++i)
      ASSERT_LE(std::fabs(out[i]), bound) << int(mode);
  }
}

// The third argument of process lowers the resolution: 1 leaves one bit, and 0 keeps sixteen, as
// the next test uses it.
TEST(Bitcrusher, OneBitGivesThreeLevels) {
  dsp_bitcrusher c;
  std::vector<float> x = sine(100.0, block * 20, 0.9f);
  for (size_t i = 0; i < x.size(); i += block)
    c.process(&x[i], block, 1.0f, 0.0f);
  // A set keeps each distinct float once, so its size is the number of output levels. Even a tiny
  // error in one sample would count as a further level.
  std::set<float> levels(x.begin(), x.end());
  EXPECT_EQ(levels.size(), 3u);
  EXPECT_EQ(*levels.begin(), -1.0f);
  EXPECT_NEAR(*levels.rbegin(), 1.0f, 1e-6f);
}

TEST(Bitcrusher, SixteenBitsWithoutReductionPassEverySample) {
  dsp_bitcrusher c;
  std::vector<float> x = sine(1000.0, block * 4, 0.9f);
  x[5] = 1.0f; // 2^32 before saturation: must stay at the top, not wrap to -1
  x[6] = -1.0f;
  x[7] = 3.0f;
  std::vector<float> y = x;
  for (size_t i = 0; i < y.size(); i += block)
    c.process(&y[i], block, 0.0f, 0.0f);
  // Input above full scale is expected to come out as 1, so the 3.0 at index 7 is compared with 1.
  // The tolerance is one 16-bit step.
  for (size_t i = 0; i < x.size(); ++i)
    ASSERT_NEAR(y[i], std::min(x[i], 1.0f), 1.0f / 32768.0f) << i;
}

TEST(Bitcrusher, ReductionHoldsSamples) {
  dsp_bitcrusher c;
  std::vector<float> x = sine(50.0, block, 0.9f);
  c.process(x.data(), block, 0.0f, 3.0f / 47.0f); // a period of 4 samples
  // i - i % 4 is the first index of the sample's group of four, so outputs 4 to 7 must all equal
  // output 4.
  for (size_t i = 0; i < block; ++i)
    EXPECT_EQ(x[i], x[i - i % 4]) << i;
}

TEST(TremoloEffect, AmountZeroIsBitExactAndFullAmountSilencesThePeaks) {
  namespace p = metapatch_fx_tremolo_param;
  // A constant input makes the output trace the gain curve of the tremolo directly.
  const std::vector<float> in(block * 3000, 0.5f);
  fx_rig none(metapatch_fx::tremolo), full(metapatch_fx::tremolo);
  none.record[p::amount] = 0;
  EXPECT_EQ(none.run(in), in);
  full.record[p::amount] = 127;
  full.record[p::speed] = 127;
  const std::vector<float> out = full.run(in);
  // The first 1000 blocks, one second, are left for settling. The two seconds that remain hold
  // about 14 cycles at 7 Hz, so the minimum is sure to fall inside.
  EXPECT_LT(*std::min_element(out.begin() + block * 1000, out.end()), 1e-3f);
  EXPECT_NEAR(full.as<synth_dsp_fx_tremolo>().lfo.increment, 7.0f / 48000.0f, 1e-8f);
}

} // namespace

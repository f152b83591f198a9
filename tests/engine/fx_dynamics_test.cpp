// Compressor, noise gate and booster: settled gains, lookahead latencies, time constants, the
// gate's silence and hold.

#include "engine/fx/dynamics/dsp_compressor.h"
#include "engine/fx/dynamics/dsp_noise_gate.h"
#include "engine/fx/dynamics/synth_dsp_fx_compressor.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/fx_fixture.h"
#include "tests/engine/voice_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace fx_test;

TEST(CompressorEffect, DcAtFullScaleSettlesByRatio) {
  // Threshold byte 95 puts the threshold near -4 dB; the output clip then shapes the result.
  const struct {
    uint8_t ratio;
    float out;
  } cases[] = {{64, 0.67115f}, {127, 0.56432f}};
  for (const auto& c : cases) {
    // A new module for each ratio keeps the gain reduction of one case out of the next. The higher
    // ratio must leave the lower level.
    fx_rig r(metapatch_fx::compressor);
    r.record[metapatch_fx_compressor_param::ratio] = c.ratio;
    EXPECT_NEAR(r.settle(1.0f, 3000), c.out, 2e-4f) << int(c.ratio);
  }
}

TEST(Dynamics, LookaheadLatencies) {
  // Both processors are set up on this one buffer, which works because a case runs only one of
  // them.
  std::vector<float> ring(dsp_lookahead::capacity);
  const struct {
    bool gate;
    uint8_t mode;
    size_t latency;
  } cases[] = {{false, 1, 47}, {false, 2, 479}, {true, 1, 71}, {true, 2, 479}};
  for (const auto& c : cases) {
    // Open and transparent: ratio 1 without makeup, or a gate far above its threshold.
    const std::vector<float> in = [] {
      // The level of 0.5 is about -6 dB, above the gate's -15 dB threshold, so the gate is open
      // when the spike arrives. The 960 samples on either side of the spike exceed the longest
      // latency, 479.
      std::vector<float> x(block * 40, 0.5f);
      x[block * 20] = 1.0f;
      return x;
    }();
    std::vector<float> out(in.size()), delayed(block);
    dsp_compressor compressor;
    dsp_noise_gate gate;
    compressor.setup(ring.data());
    gate.setup(ring.data());
    for (size_t i = 0; i < in.size(); i += block) {
      if (c.gate)
        gate.process(&in[i], &in[i], delayed.data(), &out[i], block, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, c.mode, false);
      else
        compressor.process_with_time_constants(&in[i], &in[i], delayed.data(), &out[i], block, 1.0f, 0.0f, 0.0f, 0.0f,
                                               0.0f, 0.0f, c.mode, false, true);
    }
    // The search starts where the spike went in, so the distance to the peak is the latency
    // itself.
    EXPECT_EQ(argmax_abs(out, block * 20), block * 20 + c.latency) << c.gate << " " << int(c.mode);
  }
}

TEST(Dynamics, CoefficientTablesAtTheirEnds) {
  // An attack of 0 gives exactly 0, not the 0.1245 at which the interpolated curve begins. At
  // 1/128 the lookup is 3/128 of the way to the next entry, about 0.1446.
  EXPECT_EQ(dsp_compressor_attack_coefficient(0.0f), 0.0f);
  EXPECT_NEAR(dsp_compressor_attack_coefficient(1.0f / 128.0f), 0.12451447f + 3.0f / 128.0f * (0.97938216f - 0.12451447f), 1e-5f);
  EXPECT_EQ(dsp_compressor_release_coefficient(1.0f), 0.99999303f);
}

// Feeds the gate one sample per call, so that the exact sample at which it opens or closes can be
// seen. The gate works on a pointer into ring, so a copied rig would still use the first one's
// buffer.
struct gate_rig {
  std::vector<float> ring = std::vector<float>(dsp_lookahead::capacity);
  dsp_noise_gate gate;
  gate_rig() { gate.setup(ring.data()); }

  // Threshold -15 dB, no hysteresis, full attenuation, fastest attack and release.
  std::vector<float> run(const std::vector<float>& in, float hold, size_t* opened = nullptr, size_t* closed = nullptr) {
    std::vector<float> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
      // The state before the call is compared with the state after it. With several changes the
      // last one is reported, and with none the caller's value stays as it was.
      const bool was_open = gate.open;
      gate.process(&in[i], &in[i], nullptr, &out[i], 1, 0.5f, 0.0f, 0.0f, 0.0f, hold, 0.0f, 0, false);
      if (!was_open && gate.open && opened)
        *opened = i;
      if (was_open && !gate.open && closed)
        *closed = i;
    }
    return out;
  }
};

TEST(NoiseGate, ClosedGateGivesExactZeros) {
  gate_rig g;
  std::vector<float> in = sine(440.0, block * 200, 0.5f);
  for (size_t i = block * 100; i < in.size(); ++i)
    in[i] *= 0.02f; // -40 dB
  const std::vector<float> out = g.run(in, 0.0f);
  EXPECT_NEAR(voice_test::rms(std::vector<float>(out.begin() + block * 50, out.begin() + block * 100)),
              voice_test::rms(std::vector<float>(in.begin() + block * 50, in.begin() + block * 100)), 0.005);
  // The gate has 50 blocks from the drop in level to finish its release. The comparison is exact,
  // so a gain that only creeps towards 0 would fail.
  for (size_t i = block * 150; i < out.size(); ++i)
    ASSERT_EQ(out[i], 0.0f) << i;
}

// The hold table's last breakpoint (1 s) is read at hold 1.0 without touching past the table.
TEST(NoiseGate, LongestHoldKeepsTheGateOpenForOneSecond) {
  gate_rig g;
  // Only the first 480 samples are loud, and two seconds leave room for the gate to close.
  std::vector<float> in(48000 * 2, 0.0f);
  for (size_t i = 0; i < block * 10; ++i)
    in[i] = 0.5f;
  // If the gate never closes, closed stays 0 and the difference is 0 or wraps to a huge number, so
  // the check fails either way. The 48000 samples count from the opening: a hold counted from the
  // end of the loud part would give about 48480.
  size_t opened = 0, closed = 0;
  g.run(in, 1.0f, &opened, &closed);
  EXPECT_EQ(closed - opened, 48000u);
}

TEST(BoosterEffect, NeutralBoostPassesTheSignal) {
  // The boost byte is left at the module's default, which is the neutral setting tested here.
  fx_rig r(metapatch_fx::booster);
  const std::vector<float> in = sine(440.0, block * 500, 0.1f);
  const std::vector<float> out = r.run(in);
  // Only the output clip (0.3 % at 0.1) and the gain approximation remain.
  EXPECT_NEAR(voice_test::rms(out, block * 100) / voice_test::rms(in, block * 100), 1.0, 0.005);
}

TEST(BoosterEffect, PositiveBoostRaisesQuietPassages) {
  fx_rig r(metapatch_fx::booster);
  r.record[metapatch_fx_booster_param::boost] = 127;
  // The tone peaks at 0.05, about -26 dB. Only the last 200 blocks are compared, and there the
  // level must have more than doubled, a rise of over 6 dB.
  const std::vector<float> in = sine(440.0, block * 500, 0.05f);
  const std::vector<float> out = r.run(in);
  EXPECT_GT(voice_test::rms(out, block * 300), 2.0f * voice_test::rms(in, block * 300));
}

} // namespace

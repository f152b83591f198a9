// The cross-fader family: equal-power gains, silent inputs, the fold curve and its ends, the
// comparison morph.

#include "engine/fx/crossfade/synth_dsp_fx_cmpmod.h"
#include "engine/fx/crossfade/synth_dsp_fx_crossfade_tables.h"
#include "engine/fx/crossfade/synth_dsp_fx_crossfader.h"
#include "engine/fx/crossfade/synth_dsp_fx_crossfolder.h"
#include "engine/fx/crossfade/synth_dsp_fx_ringmod.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/fx_fixture.h"
#include "tests/engine/voice_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace fx_test;

TEST(Crossfader, SettledGainsOfTheMix) {
  const struct {
    uint8_t mix;
    float this_gain;
    float other_gain;
  } cases[] = {{0, 0.70711f, 0.0f}, {64, 0.50317f, 0.49681f}, {126, 0.00468f, 0.70709f}, {127, 4.3e-17f, 0.70711f}};
  for (const auto& c : cases) {
    fx_rig r(metapatch_fx::crossfader);
    r.record[metapatch_fx_crossfader_param::mix] = c.mix;
    const std::vector<float> ones(block * 300, 1.0f), zeros(block * 300, 0.0f);
    // This bus alone, then the other alone, in one run: the gains have long settled by the end.
    std::vector<float> main = ones, aux = zeros;
    main.insert(main.end(), zeros.begin(), zeros.end());
    aux.insert(aux.end(), ones.begin(), ones.end());
    const std::vector<float> out = r.run(main, &aux);
    EXPECT_NEAR(out[block * 300 - 1], c.this_gain, 5e-5f) << int(c.mix);
    EXPECT_NEAR(out.back(), c.other_gain, 5e-5f) << int(c.mix);
  }
}

TEST(Crossfader, FreshModulePassesThisBusAndGlides) {
  fx_rig r(metapatch_fx::crossfader);
  const std::vector<float> ones(block, 1.0f);
  const std::vector<float> out = r.run(ones, &ones);
  EXPECT_NEAR(out[0], 1.0f, 1e-3f);
  EXPECT_LT(out.back(), 1.0f);
}

TEST(CrossfaderDrive, SilentGainSilencesItsInput) {
  namespace p = metapatch_fx_crossfader_drive_param;
  const struct {
    uint8_t gain;
    uint8_t gain2;
    uint8_t mix; // 0 hears this bus only, 127 the other only
  } cases[] = {{0, 127, 0}, {127, 0, 127}};
  const std::vector<float> in = sine(300.0, block * 300, 0.7f);
  for (const auto& c : cases) {
    for (uint8_t mode : {0, 1, 2}) {
      fx_rig r(metapatch_fx::crossfader_drive);
      r.record[p::gain] = c.gain;
      r.record[p::gain2] = c.gain2;
      r.record[p::mix] = c.mix;
      r.record[p::oversampling] = mode;
      EXPECT_LT(voice_test::rms(r.run(in, &in), block * 200), 1e-4f) << int(c.gain) << " " << int(mode);
    }
  }
}

TEST(Crossfolder, FoldCurveAnchorsAndPlateausBeyondTheTable) {
  const struct {
    float z;
    int32_t entry;
  } cases[] = {{0.0f, 156},       {-2048.0f, -28435}, {2048.0f, 28431}, {-1024.0f, -27525}, {1024.0f, 26842},
               {-16.0f, 19490},   {16.0f, -19492},    {12200.0f, 28431}, {-12200.0f, -28435}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(synth_dsp_fx_crossfolder::fold(c.z), static_cast<float>(c.entry) / 32767.0f) << c.z;
  EXPECT_TRUE(std::isfinite(synth_dsp_fx_crossfolder::fold(std::nanf(""))));
}

TEST(Crossfolder, HotInputsStayOnTheCurve) {
  namespace p = metapatch_fx_crossfolder_param;
  fx_rig r(metapatch_fx::crossfolder);
  r.record[p::dry_wet] = 127;
  r.record[p::gain] = r.record[p::gain2] = 127;
  r.record[p::fold] = 127;
  const std::vector<float> in = sine(200.0, block * 300, 1.0f);
  const std::vector<float> out = r.run(in, &in);
  for (size_t i = block * 200; i < out.size(); ++i)
    ASSERT_LE(std::fabs(out[i]), 28435.0f / 32767.0f + 1e-3f) << i;
}

// Silence on both buses reads the fold curve at 0: its entry 156 / 32767, times the wet gain, holds
// for wait_blocks, then falls to exact zeros within fade_blocks and stays 0, so that a voice through
// the effect can end. Sound brings back the curve's output sample for sample: the curve ran on.
TEST(Crossfolder, SilenceFadesToExactZerosAndSoundComesBackUntouched) {
  namespace p = metapatch_fx_crossfolder_param;
  using xf = synth_dsp_fx_crossfolder;
  constexpr size_t sound = 200, silence = 400;
  const std::vector<float> tone = sine(300.0, block * sound, 0.5f);
  std::vector<float> in = tone;
  in.resize(block * (sound + silence), 0.0f);
  in.insert(in.end(), tone.begin(), tone.end());
  for (uint8_t mode : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "oversampling " << int(mode));
    std::vector<float> out[2]; // the fade held off, then as it runs
    for (int i = 0; i < 2; ++i) {
      fx_rig r(metapatch_fx::crossfolder);
      r.record[p::dry_wet] = 127;
      r.record[p::oversampling] = mode;
      for (size_t b = 0; b < in.size() / block; ++b) {
        if (i == 0)
          r.as<xf>().silent_blocks = 0;
        const std::vector<float> x = r.run(std::vector<float>(in.begin() + block * b, in.begin() + block * (b + 1)));
        out[i].insert(out[i].end(), x.begin(), x.end());
      }
    }
    const size_t fading = block * (sound + xf::wait_blocks), faded = fading + block * xf::fade_blocks;
    const size_t resumed = block * (sound + silence);
    EXPECT_NEAR(out[0][resumed - 1], 156.0f / 32767.0f, 2e-4f); // the curve's constant, for ever
    EXPECT_TRUE(std::equal(out[1].begin(), out[1].begin() + fading, out[0].begin()));
    EXPECT_EQ(sound::peak(std::vector<float>(out[1].begin() + faded, out[1].begin() + resumed)), 0.0f);
    EXPECT_TRUE(std::equal(out[1].begin() + resumed, out[1].end(), out[0].begin() + resumed));
  }
}

TEST(Cmpmod, OperatorMorphsBetweenTheComparisons) {
  const struct {
    float s1, s2, q, out;
  } cases[] = {
      {0.3f, -0.6f, 0.0f, -0.6f},                      // minimum
      {0.3f, -0.6f, 1.0f / 2.995f, 0.6f},              // larger magnitude
      {0.3f, -0.6f, 2.0f / 2.995f, 0.6f},              // |s2| when |s1| is smaller
      {0.7f, -0.6f, 2.0f / 2.995f, -0.7f},             // else -|s1|
      {0.02f, -0.6f, 1.0f, 0.6f},                      // |s1| below 0.05 lets |s2| through
      {0.3f, -0.6f, 1.0f, 0.6f + 0.995f * (0.3f - 0.6f)}, // almost e3 = |s1|
  };
  for (const auto& c : cases)
    EXPECT_NEAR(synth_dsp_fx_cmpmod::compare(c.s1, c.s2, c.q), c.out, 1e-5f) << c.s1 << " " << c.s2 << " " << c.q;
}

TEST(Ringmod, DiodeConductsAboveTwoThirds) {
  EXPECT_EQ(synth_dsp_fx_ringmod::diode(0.6f), 0.0f);
  EXPECT_EQ(synth_dsp_fx_ringmod::diode(-0.667f), 0.0f);
  EXPECT_NEAR(synth_dsp_fx_ringmod::diode(1.667f), 0.04324766f * 4.0f, 1e-6f);
  EXPECT_NEAR(synth_dsp_fx_ringmod::diode(-1.667f), -0.04324766f * 4.0f, 1e-6f);
}

// Settled output of the ring or XOR modulator at full wet with constants on both buses. Both gains
// at 127 (drive 24, makeup 1) shape each bus to S(24 x): 0.5 gives exactly 1, 0.06 gives 0.916859,
// 0.03 gives 0.625703, 0.02 gives 0.449569. The float smoothers stop some 2e-5 short of their
// targets, a shaped input 1 or 2 parts in 32767 short.
float settled_combination(fx_rig& r, float this_in, float other_in) {
  namespace p = metapatch_fx_ringmod_param;
  static_assert(p::dry_wet == metapatch_fx_xormod_param::dry_wet && p::gain == metapatch_fx_xormod_param::gain &&
                p::gain2 == metapatch_fx_xormod_param::gain2);
  r.record[p::dry_wet] = 127;
  r.record[p::gain] = 127;
  r.record[p::gain2] = 127;
  const std::vector<float> a(block * 300, this_in), b(block * 300, other_in);
  return r.run(a, &b).back();
}

TEST(Ringmod, CombiningCurvesOfBothModes) {
  namespace p = metapatch_fx_ringmod_param;
  // Digital: y = (8q + 1) 4 s1 s2, out = y / (|y| + 1), q -> (3 boost - 2) boost.
  // Analog: out = S((24q + 4) (D(2 s1 + s2) + D(s2 - 2 s1))), q -> (2 boost - 1) boost, with
  // D(1) = 0.0191833, D(2) = 0.307535, D(3) = 0.941844.
  const struct {
    uint8_t analog, boost;
    float this_in, other_in, out;
  } cases[] = {
      {0, 0, 0.5f, 0.5f, 0.8f},            // y = 4
      {0, 127, 0.5f, 0.5f, 36.0f / 37.0f}, // q = 1: y = 36
      {0, 64, 0.5f, 0.5f, -0.8f},          // q = -1/4: 8q + 1 = -1 turns the product over
      {0, 0, 0.5f, -0.5f, -0.8f},
      {0, 127, 0.5f, 0.0f, 0.0f},
      {1, 0, 0.5f, 0.0f, 0.0f},             // D(2) + D(-2): this bus alone is balanced out
      {1, 0, 0.0f, 0.5f, 0.1523996f},       // S(4 x 2 D(1)): the other bus leaks through the diodes
      {1, 127, 0.0f, 0.5f, 0.8089692f},     // q = 1: S(28 x 2 D(1))
      {1, 32, 0.5f, 0.5f, 0.7412374f},      // q = -1/8: S(D(3) + D(-1))
      {1, 32, 0.5f, -0.5f, -0.7412374f},
      {1, 0, 0.5f, 0.5f, 1.0f},             // 4 (D(3) + D(-1)) beyond 3 clips
      {1, 32, 0.03f, 0.5f, 0.4114348f},     // s1 = 0.625703: S(D(2.251406) + D(-0.251406))
  };
  for (const auto& c : cases) {
    fx_rig r(metapatch_fx::ringmod);
    r.record[p::analog] = c.analog;
    r.record[p::boost] = c.boost;
    r.record[p::oversampling] = 0;
    EXPECT_NEAR(settled_combination(r, c.this_in, c.other_in), c.out, 1e-4f)
        << int(c.analog) << " " << int(c.boost) << " " << c.this_in << " " << c.other_in;
  }
}

TEST(Xormod, CombiningCurve) {
  namespace p = metapatch_fx_xormod_param;
  // out = c + ((a XOR b) / 32767 - c) q with c = 0.7 (s1 + s2), a and b the shaped inputs'
  // positive parts in 15 bits, q -> (4 bits - 3) bits.
  const struct {
    uint8_t bits;
    float this_in, other_in, out;
  } cases[] = {
      {127, 0.5f, 0.0f, 1.0f},  // 32767 XOR 0, q = 1
      {0, 0.5f, 0.0f, 0.7f},    // q = 0: the plain mix
      {64, 0.5f, 0.0f, 0.55f},  // q = -1/2: 0.7 + 0.3 q
      {127, 0.5f, 0.5f, 0.0f},  // equal words cancel
      {64, 0.5f, 0.5f, 2.1f},   // 1.4 - 1.4 q
      {127, -0.5f, 0.5f, 1.0f}, // a negative input counts as 0
      {64, -0.5f, 0.5f, -0.5f},
      {127, 0.06f, 0.02f, 19665.0f / 32767.0f}, // 30042 XOR 14731
      {96, 0.06f, 0.02f, 0.9564997f},           // q = 0 at 3/4: the plain mix 0.7 (s1 + s2)
  };
  for (const auto& c : cases) {
    fx_rig r(metapatch_fx::xormod);
    r.record[p::bits] = c.bits;
    r.record[p::oversampling] = 0;
    EXPECT_NEAR(settled_combination(r, c.this_in, c.other_in), c.out, 1e-4f)
        << int(c.bits) << " " << c.this_in << " " << c.other_in;
  }
}

TEST(Ringmod, DigitalModeMultipliesTheInputs) {
  // Two sines multiply into their sum and difference frequencies.
  namespace p = metapatch_fx_ringmod_param;
  fx_rig r(metapatch_fx::ringmod);
  r.record[p::dry_wet] = 127;
  r.record[p::gain] = r.record[p::gain2] = 8; // gentle drive, close to linear
  const std::vector<float> a = sine(1000.0, block * 400, 0.5f), b = sine(300.0, block * 400, 0.5f);
  const std::vector<float> out = r.run(a, &b);
  const float sum = voice_test::amplitude_at(out, 1300.0, block * 200);
  const float difference = voice_test::amplitude_at(out, 700.0, block * 200);
  EXPECT_GT(sum, 20.0f * voice_test::amplitude_at(out, 1000.0, block * 200));
  EXPECT_NEAR(sum / difference, 1.0f, 0.05f);
}

} // namespace

// The renderer: master gain, output limiter, the silence test that frees voices, resets and the
// snapshot.

#include "tests/engine/poly_fixture.h"

#include "patch/metapatch_modules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace poly_test;

constexpr size_t osc0_type = synth_dsp_slot_offset(patch_section_osc, 0);
constexpr size_t byte_arp_enabled =
    synth_dsp_general_byte(metapatch_general::arp, metapatch_general_arp_param::enabled);

TEST(PolyRenderer, MasterGain) {
  const struct {
    float master;
    float gain;
  } cases[] = {{1.0f, 1.25f},  {0.5f, 0.93130f}, {0.0f, 0.0f},  {-1.0f, -1.25f},
               {2.0f, 1.25f},  {-0.5f, -0.93130f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const auto& c : cases)
    EXPECT_NEAR(synth_poly_renderer::master_gain(c.master), c.gain, 1e-4f) << c.master;
}

TEST(PolyRenderer, LimiterHoldsAConstantTwoAtTheSoftClipOfPointEight) {
  synth_poly_limiter limiter;
  std::vector<float> left(4800, 2.0f), right(4800, 2.0f);
  limiter.process(left.data(), right.data(), left.size());
  EXPECT_NEAR(limiter.envelope, 2.0f, 1e-4f);
  EXPECT_NEAR(left.back(), 0.67497f, 1e-4f); // 0.8 x 27.64 / 32.76
  EXPECT_NEAR(right.back(), 0.67497f, 1e-4f);
}

TEST(PolyRenderer, LimiterLeavesQuietSignalsAtPointEightAndNeverExceedsOne) {
  synth_poly_limiter quiet;
  float l[4] = {0.5f, 0.5f, 0.5f, 0.5f}, r[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  quiet.process(l, r, 4);
  EXPECT_NEAR(l[3], 0.4f * 27.16f / 28.44f, 1e-6f);

  synth_poly_limiter loud;
  float spike_l[2] = {100.0f, -100.0f}, spike_r[2] = {100.0f, 40.0f};
  loud.process(spike_l, spike_r, 2);
  for (const float x : {spike_l[0], spike_l[1], spike_r[0], spike_r[1]})
    EXPECT_LE(std::fabs(x), 1.0f);
}

TEST(PolyRenderer, SilenceMeasureCountsMagnitudes) {
  float sine[block], inverted[block];
  for (size_t k = 0; k < block; ++k) {
    sine[k] = 0.5f * std::sin(2.0f * 3.14159265f * static_cast<float>(k) / 48.0f); // one whole period
    inverted[k] = -sine[k];
  }
  // Either block sums to about zero with signs; as magnitudes it is plainly sounding.
  EXPECT_GT(synth_poly_renderer::block_level(sine, inverted), 30.0f);
  EXPECT_GT(synth_poly_renderer::block_level(sine, sine), 30.0f);
  const float zeros[block]{};
  EXPECT_EQ(synth_poly_renderer::block_level(zeros, zeros), 0.0f);
}

// The quick answer agrees with the whole sum: blocks just below, at and above the threshold (a
// hair off it, where only the whole sum tells), loud from the start, and with a NaN or an
// infinity after the sum has passed the threshold.
TEST(PolyRenderer, HeardTellsWhatTheWholeSumTells) {
  const float threshold_share = synth_poly_renderer::silence_threshold / (2.0f * block);
  struct heard_case {
    const char* what;
    float level;     // every sample of both channels
    size_t special;  // index of the odd sample, block for none
    float odd;
  };
  const heard_case cases[] = {
      {"silence", 0.0f, block, 0.0f},
      {"just below", 0.99f * threshold_share, block, 0.0f},
      {"just above", 1.01f * threshold_share, block, 0.0f},
      {"at the threshold", threshold_share, block, 0.0f},
      {"a hair below", (1.0f - 0x1p-20f) * threshold_share, block, 0.0f},
      {"a hair above", (1.0f + 0x1p-20f) * threshold_share, block, 0.0f},
      {"loud", 0.5f, block, 0.0f},
      {"loud then NaN", 0.5f, block - 1, std::nanf("")},
      {"NaN first", 0.5f, 0, std::nanf("")},
      {"quiet then infinite", 0.0f, 30, std::numeric_limits<float>::infinity()},
  };
  for (const heard_case& c : cases) {
    float left[block], right[block];
    for (size_t k = 0; k < block; ++k)
      left[k] = right[k] = k % 2 ? c.level : -c.level;
    if (c.special < block)
      right[c.special] = c.odd;
    EXPECT_EQ(synth_poly_renderer::is_heard(left, right),
              synth_poly_renderer::block_level(left, right) >= synth_poly_renderer::silence_threshold)
        << c.what;
  }
}

// A patch without oscillators: voices in use render silence.
struct SilentVoices : testing::Test {
  poly_rig rig;
  SilentVoices() {
    rig.patch.data[osc0_type] = 0;
    rig.run(300); // voice 0, in use after the reset, is freed meanwhile
  }
};

TEST_F(SilentVoices, HeldVoiceStaysUsedReleasedOneIsFreed) {
  EXPECT_EQ(rig.used_voices(), 0u);
  rig.send({0x90, 60, 100});
  const size_t v = rig.voice_holding(60);
  rig.run(500);
  EXPECT_TRUE(rig->renderer().is_voice_used(v)) << "a held key keeps its silent voice";
  EXPECT_FALSE(rig->renderer().is_voice_sounding(v));
  rig.send({0x80, 60, 0});
  rig.run();
  EXPECT_FALSE(rig->renderer().is_voice_used(v)) << "silent for more than 200 ms and released";
}

TEST_F(SilentVoices, NewVoiceHasTheFullSilenceTimeToStartSounding) {
  const size_t v = rig->voice_index_for_next_note();
  rig.send({0x90, 60, 100, 0x80, 60, 0}); // a short note on a voice that stays quiet
  ASSERT_TRUE(rig->renderer().is_voice_used(v));
  rig.run(200);
  EXPECT_TRUE(rig->renderer().is_voice_used(v)) << "200 ms after the note-on";
  rig.run();
  EXPECT_FALSE(rig->renderer().is_voice_used(v));
}

TEST_F(SilentVoices, LatchedArpeggiatorKeepsReleasedVoices) {
  rig.patch.data[byte_arp_enabled] = 2;
  const size_t v = rig->voice_index_for_next_note();
  rig.send({0x90, 60, 100, 0x80, 60, 0});
  rig.run(400);
  EXPECT_TRUE(rig->renderer().is_voice_used(v));
}

TEST_F(SilentVoices, SoftResetWithNoVoiceInUseHappensInTheNextBlock) {
  ASSERT_EQ(rig.used_voices(), 0u);
  rig->needs_reset();
  rig.run();
  EXPECT_EQ(rig.used_voices(), 1u);
  EXPECT_TRUE(rig->renderer().is_voice_used(0));
}

TEST(PolyRendererResets, OnlyVoiceZeroIsUsedAfterAnyReset) {
  poly_rig rig;
  rig.run();
  rig.send({0x90, 60, 100, 64, 100, 67, 100});
  rig.run(50);
  ASSERT_EQ(rig.used_voices(), 4u);

  rig->needs_reset(); // the voices fade out first
  size_t blocks = 0;
  while (rig.used_voices() != 1 && blocks < 1000) {
    rig.run();
    ++blocks;
  }
  EXPECT_LT(blocks, 1000u);
  EXPECT_TRUE(rig->renderer().is_voice_used(0));

  rig.send({0x90, 60, 100, 64, 100});
  rig.run(50);
  ASSERT_EQ(rig.used_voices(), 3u);
  rig->reset();
  rig.run();
  EXPECT_EQ(rig.used_voices(), 1u);
  EXPECT_TRUE(rig->renderer().is_voice_used(0));
  EXPECT_EQ(peak(rig.out_left, block), 0.0f) << "a hard reset renders nothing";
}

TEST(PolyRendererResets, MasterZeroIsSilent) {
  poly_rig rig;
  rig->set_master(0.0f);
  rig.run();
  rig.send({0x90, 69, 127});
  float p = 0.0f;
  for (int b = 0; b < 300; ++b) {
    rig.run();
    p = std::fmax(p, peak(rig.out_left, block));
  }
  EXPECT_EQ(p, 0.0f);
}

TEST(PolyRendererResets, SnapshotFollowsTheLatestNote) {
  poly_rig rig;
  rig.run();
  rig.send({0x90, 60, 100, 64, 100});
  rig.run(20);
  const patch_snapshot_t* s = rig->snapshot();
  EXPECT_EQ(rig->renderer().snapshot_voice_index(), rig.voice_holding(64));
  EXPECT_EQ(s->time, rig.now - 1);
  EXPECT_NE(s->meters, nullptr);
  EXPECT_NE(s->mapping_outputs, nullptr);
}

} // namespace

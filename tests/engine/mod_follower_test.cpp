// Envelope follower, timbre follower and drum trigger.

#include "engine/dsp/dsp_envelope_follower.h"
#include "engine/mod/follower/synth_dsp_mod_timbre_follower.h"
#include "tests/engine/mod_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace mod_test;

constexpr uint8_t main_post = 3;

void sine_block(float* out, double hz, double amplitude, size_t block_index) {
  for (size_t i = 0; i < block; ++i) {
    const double t = static_cast<double>(block_index * block + i) / 48000.0;
    out[i] = static_cast<float>(amplitude * std::sin(2.0 * 3.14159265358979323846 * hz * t));
  }
}

TEST(ModFollower, SilenceAndMissingSources) {
  for (uint8_t kind : {metapatch_mod::envelope_follower, metapatch_mod::timbre_follower, metapatch_mod::drum_trigger}) {
    mod_rig r(kind);
    r.record[1] = 3;
    r.record[5] = 127; // full gain
    for (float& x : r.main_bus)
      x = 0.5f;
    r.run_blocks(20);
    r.record[1] = 0; // the zero buffer drives every follower to 0
    r.run_blocks(6000);
    EXPECT_NEAR(r.out, 0.0f, 1e-6) << int(kind);
    r.record[1] = 5;
    EXPECT_EQ(r.run(), 0.0f) << int(kind);
  }
}

TEST(ModFollower, EnvelopeFollowerLevelFloorAndFall) {
  namespace b = metapatch_mod_envelope_follower_param;
  struct case_t {
    uint8_t floor, gain;
    float level; // DC input
    float out;
  } cases[] = {
      {0, 32, 0.25f, 0.5f},    // the square root of the level at unity gain
      {0, 64, 0.25f, 1.0f},    // twice, limited to 1
      {0, 16, 0.25f, 0.25f},
      {127, 127, 0.25f, 0.0f}, // the floor 0.999 swallows everything below it
      {64, 32, 0.5625f, (0.75f - 0.4995f) / (1.0f - 0.4995f)},
  };
  for (const case_t& c : cases) {
    mod_rig r(metapatch_mod::envelope_follower);
    r.record[b::input] = main_post;
    r.record[b::noise_floor] = c.floor;
    r.record[b::gain] = c.gain;
    for (float& x : r.main_bus)
      x = -c.level;
    EXPECT_NEAR(r.run(), c.out, 1e-5) << int(c.floor) << " " << int(c.gain);
  }
  // Fall byte 95: 498 ms to 1/1000 of the step.
  mod_rig r(metapatch_mod::envelope_follower);
  r.record[b::input] = main_post;
  r.record[b::gain] = 32;
  r.record[b::fall_time] = 95;
  for (float& x : r.main_bus)
    x = 1.0f;
  EXPECT_EQ(r.run(), 1.0f);
  std::fill(std::begin(r.main_bus), std::end(r.main_bus), 0.0f);
  r.run_blocks(497);
  EXPECT_NEAR(r.run(), 0.001f, 2e-4);
}

TEST(ModFollower, TimbreFollowerCutoffAndBrightness) {
  EXPECT_NEAR(synth_dsp_mod_timbre_follower::cutoff(0.0f) * 24000.0f, 6520.0f, 15.0f);
  EXPECT_NEAR(synth_dsp_mod_timbre_follower::cutoff(127.0f) * 24000.0f, 80.0f, 0.5f);
  EXPECT_NEAR(synth_dsp_mod_timbre_follower::cutoff(64.0f) * 24000.0f,
              0.75 * 440.0 * std::pow(2.0, (120.65 - 0.59531254 * 64.0 - 69.0) / 12.0), 1.0f);

  namespace b = metapatch_mod_timbre_follower_param;
  struct case_t {
    uint8_t sensitivity;
    double hz;
    float min, max;
  } cases[] = {
      {0, 1000.0, 0.0f, 1e-3f},   // an octave and more below the 6.5 kHz cutoff: dark
      {0, 100.0, 0.0f, 1e-6f},
      {127, 5000.0, 0.99f, 1.0f}, // far above 80 Hz: bright
  };
  for (const case_t& c : cases) {
    mod_rig r(metapatch_mod::timbre_follower);
    r.record[b::input] = main_post;
    r.record[b::sensitivity] = c.sensitivity;
    r.record[b::gain] = 32;
    for (size_t k = 0; k < 500; ++k) {
      sine_block(r.main_bus, c.hz, 0.5, k);
      r.run();
    }
    EXPECT_GE(r.out, c.min) << c.hz;
    EXPECT_LE(r.out, c.max) << c.hz;
  }

  // The same follower turned from dark to bright and back while it plays a 1 kHz tone.
  mod_rig r(metapatch_mod::timbre_follower);
  r.record[b::input] = main_post;
  r.record[b::gain] = 32;
  size_t k = 0;
  for (const uint8_t sensitivity : {0, 127, 0}) {
    r.record[b::sensitivity] = sensitivity;
    for (size_t end = k + 500; k < end; ++k) {
      sine_block(r.main_bus, 1000.0, 0.5, k);
      r.run();
    }
    if (sensitivity == 0)
      EXPECT_LT(r.out, 1e-3f) << k;
    else
      EXPECT_GT(r.out, 0.9f) << k;
  }
}

TEST(ModFollower, DrumTriggerFiresWhileTheDetectionRisesThenShowsItsDecay) {
  namespace b = metapatch_mod_drum_trigger_param;
  mod_rig r(metapatch_mod::drum_trigger);
  r.record[b::input] = main_post;
  r.record[b::attack] = 0;
  r.record[b::release] = 95;
  r.record[b::threshold] = 0;
  r.record[b::gain] = 32; // the mean envelope over the block
  r.record[b::trigger_out] = 2; // trig2: lane 21
  std::vector<float> out;
  std::vector<int> fired;
  for (int k = 0; k < 1000; ++k) {
    std::fill(std::begin(r.main_bus), std::end(r.main_bus), 0.0f);
    if (k == 10)
      r.main_bus[0] = 1.0f; // one click
    out.push_back(r.run());
    if (r.fired(21))
      fired.push_back(k);
  }
  ASSERT_FALSE(fired.empty());
  EXPECT_EQ(fired.front(), 10);
  for (int k : fired) {
    EXPECT_EQ(out[k], 0.0f);
    EXPECT_LE(k, 12);
  }
  const int first_shown = fired.back() + 1;
  EXPECT_GT(out[first_shown], 0.0f);
  for (int k = first_shown + 1; k < 1000; ++k)
    EXPECT_LE(out[k], out[k - 1]) << k;
  EXPECT_LT(out[999], 0.1f * out[first_shown]);
  for (int k = 0; k < 10; ++k)
    EXPECT_EQ(out[k], 0.0f);
}

TEST(ModFollower, EnvelopeFollowerPrimitiveTimbre) {
  // The timbre estimate (2 S3 + S2) / (S3 + S1 + 1 + S2) over the slow followers of the held
  // squared peaks (0.25 for a sine of amplitude 0.5): a low tone fills the low and mid bands,
  // 0.25 / 1.5; a high tone only the high band, 0.5 / 1.25. The envelope is the same either way.
  float timbre[2] = {};
  for (int t = 0; t < 2; ++t) {
    dsp_envelope_follower with, without;
    const double hz = t == 0 ? 60.0 : 8000.0;
    for (int n = 0; n < 48000; ++n) {
      const float x = static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979323846 * hz * n / 48000.0));
      const float e = with.process_with_timbre(x, 0.9f, 0.999f, &timbre[t]);
      ASSERT_EQ(e, without.process(x, 0.9f, 0.999f));
    }
  }
  EXPECT_NEAR(timbre[0], 0.25f / 1.5f, 0.01f);
  EXPECT_NEAR(timbre[1], 0.5f / 1.25f, 0.04f);
}

} // namespace

// The LFO and envelope modulators.

#include "engine/dsp/dsp_lfo.h"
#include "engine/mod/lfo/synth_dsp_mod_lfo.h"
#include "engine/mod/lfo/synth_dsp_mod_lfo_simple.h"
#include "engine/mod/lfo/synth_dsp_mod_lfo_sync.h"
#include "engine/mod/lfo/synth_dsp_mod_slow_lfo.h"
#include "patch/dsp_random.h"
#include "tests/engine/mod_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace mod_test;

// Blocks between successive firings of `lane` over `blocks` blocks.
std::vector<size_t> firing_gaps(mod_rig& r, uint8_t lane, size_t blocks, std::function<void(size_t)> before = {}) {
  std::vector<size_t> gaps;
  size_t last = 0;
  bool seen = false;
  for (size_t b = 0; b < blocks; ++b) {
    if (before)
      before(b);
    r.run();
    if (r.fired(lane)) {
      // The first firing only sets the starting point, so n firings give n - 1 gaps, and a lane
      // that fires once or not at all gives an empty vector. Callers therefore check the size
      // before they look at the gaps.
      if (seen)
        gaps.push_back(b - last);
      last = b;
      seen = true;
    }
  }
  return gaps;
}

TEST(ModLfo, SimpleLfoRunsAtItsRate) {
  dsp_random_seed(3);
  mod_rig r(metapatch_mod::lfo_simple);
  r.record[metapatch_mod_lfo_simple_param::rate] = 64; // 0.5: sqrt(10) Hz
  // A block lasts 1 ms, so this is 3 s of output and about 9.5 cycles. The tolerance of 1 accepts
  // 9 or 10 rising crossings, since the count depends on where the cycle starts.
  std::vector<float> y = r.run_blocks(3000);
  int crossings = 0;
  for (size_t i = 1; i < y.size(); ++i)
    crossings += y[i - 1] < 0.0f && y[i] >= 0.0f;
  EXPECT_NEAR(crossings, 3.0 * std::sqrt(10.0), 1.0);
  // The increment is the share of a 32-bit cycle covered per block: 13580302 / 2^32 * 1000 blocks
  // a second is about 3.162 Hz.
  EXPECT_EQ(static_cast<synth_dsp_mod_lfo_simple*>(r.mod)->lfo.increment, 13580302u);
}

TEST(ModLfo, FadeInAndOut) {
  namespace b = metapatch_mod_lfo_param;
  struct case_t {
    uint8_t fade;
    bool trigger;
    // Entries must be in ascending block order, because the loop below waits for one entry at a
    // time and ends at the last one's block.
    std::vector<std::pair<size_t, float>> depth; // block after the start, expected depth
    float tolerance;
  } cases[] = {
      {0, false, {{0, 0.0f}, {100, 0.0f}}, 0.0f},                        // fade-out, idle: silent
      {127, false, {{0, 1.0f}, {100, 1.0f}}, 0.0f},                      // fade-in, idle: full depth
      {64, true, {{0, 0.0f}, {1, 0.5f}, {2, 1.0f}, {50, 1.0f}}, 0.0f},   // 2 ms fade-in
      {127, true, {{0, 0.0f}, {4000, 0.5f}, {7400, 0.925f}}, 2e-3f},     // 8 s fade-in
      {0, true, {{0, 1.0f}, {4000, 0.5f}, {8100, 0.0f}}, 2e-3f},         // 8 s fade-out
  };
  for (const case_t& c : cases) {
    dsp_random_seed(4);
    mod_rig r(metapatch_mod::lfo);
    r.record[b::rate] = 0;
    r.record[b::trigger] = lane_legato;
    r.record[b::shape] = 2; // square at 50 %: +1 for the first half cycle (7.5 s) after the reset
    r.record[b::variation] = 64;
    r.record[b::fade] = c.fade;
    size_t k = 0;
    // The square has magnitude 1, so the absolute value of the output is the fade depth itself.
    // That also holds after the sign flips at 7500 blocks, which the 8100-block case runs past.
    for (size_t block = 0; block <= c.depth.back().first; ++block) {
      const float y = std::fabs(r.run(block == 0 && c.trigger ? std::initializer_list<uint8_t>{lane_legato}
                                                              : std::initializer_list<uint8_t>{}));
      if (block == c.depth[k].first) {
        // The extra 1e-6 leaves room for float rounding in the cases whose own tolerance is 0.
        EXPECT_NEAR(y, c.depth[k].second, c.tolerance + 1e-6f) << int(c.fade) << " block " << block;
        ++k;
      }
    }
  }
}

TEST(ModLfo, TriggerResetsThePhaseAndCyclesFireTheOutput) {
  namespace b = metapatch_mod_lfo_param;
  dsp_random_seed(5);
  mod_rig r(metapatch_mod::lfo);
  r.record[b::rate] = 127; // 150 Hz: a wrap every 6.67 blocks
  r.record[b::trigger] = lane_mono;
  r.record[b::phase] = 32; // a quarter cycle: the sine's peak
  r.record[b::fade] = 127;
  r.record[b::trig_out] = out_trig1;
  r.record[b::shape] = 9; // not a shape: the sine
  // These blocks move the phase on, so the check below shows that the trigger overwrites it.
  r.run_blocks(3);
  r.run({lane_mono});
  EXPECT_TRUE(r.fired(lane_trig1)) << "a reset fires";
  auto* lfo = static_cast<synth_dsp_mod_lfo*>(r.mod);
  // Phase byte 32 is 32/128 of a cycle, or 2^30. The block that resets the phase also advances it
  // by one 150 Hz increment, hence the sum.
  EXPECT_EQ(lfo->lfo.phase, (1u << 30) + 644170347u);
  EXPECT_EQ(lfo->lfo.shape, dsp_lfo::shape_sine);
  // At 6.67 blocks per wrap, 200 blocks hold about 30 wraps. A wrap is only seen at a block
  // boundary, so the gaps mix 6 and 7.
  const std::vector<size_t> gaps = firing_gaps(r, lane_trig1, 200);
  ASSERT_GT(gaps.size(), 20u);
  for (size_t g : gaps)
    EXPECT_TRUE(g == 6 || g == 7) << g;
}

TEST(ModLfo, SyncLfoMeasuresTheDivisionInBlocks) {
  namespace b = metapatch_mod_lfo_sync_param;
  dsp_random_seed(6);
  mod_rig r(metapatch_mod::lfo_sync);
  r.record[b::period] = 6; // div1_4: 24 ticks
  r.record[b::trig_out] = out_trig1;
  auto* lfo = static_cast<synth_dsp_mod_lfo_sync*>(r.mod);
  EXPECT_EQ(lfo->measured_increment, 286331u);
  // 120 BPM: 48 ticks a second, so a quarter note lasts 500 blocks.
  auto clock = [&](size_t block) { r.clock = static_cast<uint32_t>(block * 48 / 1000); };
  // The division 499 * 48 / 1000 gives 23 and 500 * 48 / 1000 gives 24, so the 24th tick arrives
  // in block 500. Until then the LFO keeps its starting increment; in that block it takes over the
  // measured one, 2^32 / 500.
  for (size_t block = 0; block < 501; ++block) {
    clock(block);
    r.run();
    if (block < 500) {
      EXPECT_EQ(lfo->lfo.increment, 286331u) << block;
    }
  }
  EXPECT_EQ(lfo->lfo.increment, static_cast<uint32_t>(4294967296.0 / 500.0));
  // The callback counts from 501 so that the clock goes on from the loop above without a jump,
  // which would distort the first measured gap.
  const std::vector<size_t> gaps = firing_gaps(r, lane_trig1, 3000, [&](size_t b) { clock(501 + b); });
  ASSERT_GE(gaps.size(), 4u);
  for (size_t g : gaps)
    EXPECT_EQ(g, 500u);

  // A period byte above 13 freezes the increment.
  r.record[b::period] = 14;
  const uint32_t frozen = lfo->lfo.increment;
  // At one tick per block, 24 ticks would last 24 blocks instead of 500, so a new measurement
  // would show up as a much larger increment.
  for (size_t block = 0; block < 2000; ++block) {
    r.clock += 1;
    r.run();
  }
  EXPECT_EQ(lfo->lfo.increment, frozen);
}

TEST(ModLfo, SlowLfoPeriods) {
  namespace b = metapatch_mod_slow_lfo_param;
  struct case_t {
    uint8_t period;
    // This is 2^32 over the cycle length in blocks: 2^32 / 1000 is 4294967, a cycle of 1 s, while
    // 49 takes about 87.7 million blocks, a little over 24 hours.
    uint32_t increment;
  } cases[] = {{127, 49}, {0, 4294967 - 2}};
  for (const case_t& c : cases) {
    dsp_random_seed(7);
    mod_rig r(metapatch_mod::slow_lfo);
    r.record[b::period] = c.period;
    r.run();
    EXPECT_NEAR(static_cast<synth_dsp_mod_slow_lfo*>(r.mod)->lfo.increment, c.increment, 2000.0) << int(c.period);
  }
}

TEST(ModEnvelope, DahdsrWithZeroTimesJumpsToSustainAndReleasesInTwoBlocks) {
  namespace b = metapatch_mod_env_param;
  for (uint8_t kind : {metapatch_mod::env, metapatch_mod::slow_env}) {
    mod_rig r(kind);
    r.record[b::gate] = synth_dsp_gate_controller;
    r.record[b::sustain] = 64;
    r.record[b::shape] = 64; // linear
    r.record[b::hard_reset] = 1;
    r.record[b::trig_out] = out_trig1;
    EXPECT_EQ(r.run(), 0.0f);
    r.gate_lanes[synth_dsp_gate_controller] = 1;
    EXPECT_EQ(r.run(), 0.5f);
    EXPECT_TRUE(r.fired(lane_trig1));
    EXPECT_EQ(r.run(), 0.5f);
    EXPECT_FALSE(r.fired(lane_trig1));
    r.gate_lanes[synth_dsp_gate_controller] = 0;
    // The block that sees the gate fall still outputs the sustain level; the release shows from
    // the next block on.
    EXPECT_EQ(r.run(), 0.5f);
    // The normal envelope loses half of the starting level per block, going 0.5, 0.25, 0. The slow
    // one loses 1/16, an eighth of that, and reaches 0.46875 here.
    EXPECT_FLOAT_EQ(r.run(), kind == metapatch_mod::env ? 0.25f : 0.5f - 0.5f * 0.0625f);
    if (kind == metapatch_mod::env) {
      EXPECT_EQ(r.run(), 0.0f);
    }
  }
}

TEST(ModEnvelope, GateReleasedDuringTheAttackFiresOnceAndReleasesFromThere) {
  namespace b = metapatch_mod_env_param;
  mod_rig r(metapatch_mod::env);
  r.record[b::gate] = synth_dsp_gate_gate1;
  r.record[b::attack] = 32; // time table position 64: 60.7456 ms
  r.record[b::decay] = 32;  // so that the attack aims at 1
  r.record[b::release] = 32;
  r.record[b::sustain] = 100;
  r.record[b::shape] = 64;
  r.record[b::hard_reset] = 1;
  r.record[b::trig_out] = out_trig1;
  r.gate_lanes[synth_dsp_gate_gate1] = 1;
  int fired = 0;
  float level = 0.0f;
  for (int i = 0; i < 20; ++i) {
    level = r.run();
    fired += r.fired(lane_trig1);
  }
  // The first block outputs 0, so after 20 blocks the linear attack has made 19 steps of
  // 1/60.7456, about 0.313. That is well below the sustain level, so the gate falls in mid-attack.
  EXPECT_NEAR(level, 19.0f / 60.7456f, 1e-3);
  r.gate_lanes[synth_dsp_gate_gate1] = 0;
  EXPECT_EQ(r.run(), level) << "the release starts from the level reached";
  fired += r.fired(lane_trig1);
  // The level stays fixed at the point of release, so each block is checked against that ceiling
  // and not against the block before. 200 blocks are ample for a release of about 61.
  for (int i = 0; i < 200; ++i) {
    EXPECT_LE(r.run(), level);
    fired += r.fired(lane_trig1);
  }
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(r.out, 0.0f);
}

TEST(ModEnvelope, SlowEnvelopeIsEightTimesSlower) {
  namespace b = metapatch_mod_env_param;
  for (const auto& [kind, half] : {std::pair{metapatch_mod::env, 254}, {metapatch_mod::slow_env, 2029}}) {
    mod_rig r(kind);
    r.record[b::gate] = synth_dsp_gate_controller;
    r.record[b::attack] = 64; // time table position 128: 507.2 ms, 4.06 s slow
    r.record[b::sustain] = 127;
    r.record[b::shape] = 64;
    r.gate_lanes[synth_dsp_gate_controller] = 1;
    // Index 0 holds the 0 of the first block, so y[half] comes after half steps: 507.2 / 2 is
    // about 254, and eight times 507.2, halved, is about 2029. Sustain 127 puts the end of the
    // attack at 1, so the midpoint is 0.5.
    std::vector<float> y = r.run_blocks(static_cast<size_t>(half) + 1);
    EXPECT_NEAR(y[half], 0.5f, 0.01f) << int(kind);
  }
}

TEST(ModEnvelope, SimpleEnvelopeRestartsFromZeroOnEveryGate) {
  namespace b = metapatch_mod_env_simple_param;
  mod_rig r(metapatch_mod::env_simple);
  r.record[b::attack] = 8; // a few milliseconds
  r.record[b::sustain] = 64;
  r.record[b::release] = 127; // 8 s: still sounding when the next gate comes
  r.gate_lanes[synth_dsp_gate_controller] = 1;
  EXPECT_EQ(r.run(), 0.0f);
  std::vector<float> y = r.run_blocks(50);
  EXPECT_EQ(y.back(), 0.5f);
  r.gate_lanes[synth_dsp_gate_controller] = 0;
  EXPECT_EQ(r.run(), 0.5f);
  // Over 8 s the release barely moves in one block, so the level is still near 0.5 when the gate
  // returns. The 0 that follows must then come from the restart and not from a finished release.
  EXPECT_GT(r.run(), 0.49f);
  r.gate_lanes[synth_dsp_gate_controller] = 1;
  EXPECT_EQ(r.run(), 0.0f);
  EXPECT_GT(r.run(), 0.0f);
}

} // namespace

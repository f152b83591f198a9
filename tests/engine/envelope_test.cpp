/*
 * Feeds a dsp_envelope gate and trigger flags one block at a time and compares each block's output
 * with ramps computed by plain arithmetic. One process call stands for 1 ms, so an entry of
 * dsp_lut_envelope_time is the share of a segment covered per block. The envelope keeps its
 * segment and phase between calls, which lets a test run held blocks first and then release or
 * retrigger from the level reached. Many of the tests start from the attack, decay, release
 * envelope of adsr; those on looping, zero times and curve shapes fill in the segments themselves.
 */
#include "engine/dsp/dsp_envelope.h"

#include "patch/dsp_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The middle of the shape range gives a straight ramp, so expected values need no curve formula.
constexpr float linear = 0.5f;
// The rate spans 256 table steps: 0.25 x 256 = 64 falls on an entry, which the tests then use as
// the increment itself.
constexpr float rate_64 = 0.25f; // time-table position 64: 60.7456 ms

// The inputs of one block. A trigger restarts the envelope under a held gate and also starts it
// with the gate low, as the loop tests do.
struct block_t {
  bool gate;
  bool trigger;
};

// The envelope is taken by reference, so a second call continues where the first stopped.
std::vector<float> run(dsp_envelope& env, const std::vector<block_t>& blocks,
                       const float* multipliers = nullptr) {
  std::vector<float> out;
  for (const block_t& b : blocks)
    out.push_back(env.process(b.gate, b.trigger, multipliers));
  return out;
}

// No trigger is set here: on a fresh envelope the raised gate alone starts the attack.
std::vector<block_t> gate_on(size_t n) { return std::vector<block_t>(n, {true, false}); }
std::vector<block_t> gate_off(size_t n) { return std::vector<block_t>(n, {false, false}); }

// Outputs of a linear ramp from `from` to `to` started at phase 0 with a float phase
// accumulator, as the envelope keeps it.
std::vector<float> linear_ramp(float from, float to, float increment, size_t n) {
  std::vector<float> out;
  // Adding the increment in float repeats the envelope's own rounding, which k * increment would
  // not.
  float phase = 0.0f;
  for (size_t k = 0; k < n; ++k) {
    // The value is taken before the phase advances, so the first output is exactly `from` and the
    // last is at phase (n - 1) * increment. The phase is not limited, so n must stay within the
    // segment's length.
    out.push_back(from + (to - from) * phase);
    phase += increment;
  }
  return out;
}

void expect_near_all(const std::vector<float>& got, const std::vector<float>& want, size_t offset = 0) {
  // Stops this helper before it could index past the end of got. Extra blocks in got are allowed
  // and not compared.
  ASSERT_LE(offset + want.size(), got.size());
  for (size_t k = 0; k < want.size(); ++k)
    EXPECT_NEAR(got[offset + k], want[k], 1e-6) << "block " << offset + k;
}

// Attack, decay to sustain, release: three segments, sustain at 2.
dsp_envelope adsr(float attack, float decay, float sustain, float release) {
  // A segment ramps from its own level to the next segment's level, and the last one to end_level:
  // here 0 to 1, 1 to sustain, sustain to 0.
  dsp_envelope env;
  env.segments[0] = {0.0f, attack, linear};
  env.segments[1] = {1.0f, decay, linear};
  env.segments[2] = {sustain, release, linear};
  env.count = 3;
  env.end_level = 0.0f;
  // Segment 2 serves twice: its level is held while the gate is on, and its ramp is the release.
  env.sustain_index = 2;
  return env;
}

// The reciprocal of an entry is the segment's length in blocks: 1 / 0.5 = 2 at the short end, 1 /
// 0.000125 = 8000 at the long end.
TEST(EnvelopeTest, TimeTableAnchors) {
  EXPECT_FLOAT_EQ(dsp_lut_envelope_time[0], 0.5f);
  EXPECT_NEAR(1.0 / dsp_lut_envelope_time[64], 60.7456, 1e-3);
  EXPECT_NEAR(1.0 / dsp_lut_envelope_time[128], 507.199, 1e-2);
  EXPECT_FLOAT_EQ(dsp_lut_envelope_time[256], 0.000125f);
  EXPECT_EQ(dsp_lut_envelope_time[257], dsp_lut_envelope_time[256]);
}

TEST(EnvelopeTest, IdleEnvelopeReturnsEndLevel) {
  dsp_envelope env = adsr(rate_64, rate_64, 0.5f, rate_64);
  // A value other than the first segment's 0 shows that an idle envelope rests at end_level.
  env.end_level = 0.25f;
  for (float v : run(env, gate_off(5)))
    EXPECT_EQ(v, 0.25f);
  EXPECT_TRUE(env.finished);
}

// 60 blocks stop just short of the attack's 60.7, so the phase is still below 1 and the segment is
// still 0.
TEST(EnvelopeTest, AttackRampsLinearlyAtTheTableRate) {
  dsp_envelope env = adsr(rate_64, rate_64, 0.5f, rate_64);
  const float inc = dsp_lut_envelope_time[64];
  expect_near_all(run(env, gate_on(60)), linear_ramp(0.0f, 1.0f, inc, 60));
  EXPECT_EQ(env.segment, 0u);
}

// With a sustain segment a zero time takes no block at all, so the very first output is already 1,
// the decay's start. Without one it would take two blocks, as EnvelopeZeroTimes shows.
TEST(EnvelopeTest, ZeroAttackIsSkippedAndDecayBeginsAtOnce) {
  dsp_envelope env = adsr(0.0f, rate_64, 0.5f, rate_64);
  const std::vector<float> out = run(env, gate_on(40));
  EXPECT_EQ(env.segment, 1u);
  expect_near_all(out, linear_ramp(1.0f, 0.5f, dsp_lut_envelope_time[64], 40));
}

TEST(EnvelopeTest, SustainHoldsTheSegmentLevelExactly) {
  dsp_envelope env = adsr(0.0f, 0.0f, 0.6f, rate_64);
  // Attack and decay take no time: the first gated block is already at the sustain level.
  for (float v : run(env, gate_on(20)))
    EXPECT_EQ(v, 0.6f);
  env.segments[2].level = 0.3f; // a modulated sustain level is followed at once
  EXPECT_EQ(env.process(true, false, nullptr), 0.3f);
}

TEST(EnvelopeTest, SustainReachedAfterDecayIsExact) {
  dsp_envelope env = adsr(rate_64, rate_64, 0.6f, rate_64);
  // Attack and decay take about 122 blocks together, so 200 end well inside the sustain. The exact
  // comparison shows that no rounding of the decay ramp is left.
  run(env, gate_on(200));
  EXPECT_EQ(env.segment, 2u);
  EXPECT_EQ(env.output, 0.6f);
}

TEST(EnvelopeTest, ReleaseDuringAttackStartsFromTheLevelReached) {
  dsp_envelope env = adsr(rate_64, rate_64, 0.6f, rate_64);
  const std::vector<float> attack = run(env, gate_on(10));
  // The tenth block is at phase 9 / 60.7456, about 0.148, hence the bounds 0.1 and 0.2. The first
  // release block repeats this level, and the ramp from it to 0 runs at the full release time.
  const float reached = attack.back();
  EXPECT_GT(reached, 0.1f);
  EXPECT_LT(reached, 0.2f);
  const std::vector<float> release = run(env, gate_off(30));
  EXPECT_EQ(env.segment, 2u);
  expect_near_all(release, linear_ramp(reached, 0.0f, dsp_lut_envelope_time[64], 30));
}

TEST(EnvelopeTest, SoftRetriggerContinuesFromTheCurrentOutput) {
  dsp_envelope env = adsr(rate_64, rate_64, 0.6f, rate_64);
  const float reached = run(env, gate_on(20)).back();
  // The gate stays high, so only the trigger can restart the attack. It begins at 19 / 60.7456,
  // about 0.313, and the next block is about 0.324.
  const std::vector<float> out = run(env, {{true, true}, {true, false}, {true, false}});
  expect_near_all(out, linear_ramp(reached, 1.0f, dsp_lut_envelope_time[64], 3));
}

TEST(EnvelopeTest, HardRetriggerJumpsToTheFirstLevel) {
  dsp_envelope env = adsr(rate_64, rate_64, 0.6f, rate_64);
  // With this flag the same retrigger drops from about 0.313 to segment 0's level before rising
  // again.
  env.hard_restart = true;
  run(env, gate_on(20));
  const std::vector<float> out = run(env, {{true, true}, {true, false}, {true, false}});
  expect_near_all(out, linear_ramp(0.0f, 1.0f, dsp_lut_envelope_time[64], 3));
}

struct zero_time_case {
  const char* name;
  uint64_t count;
  // 0 means that there is no sustain segment.
  uint64_t sustain;
  std::vector<block_t> blocks;
  std::vector<float> expected;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const zero_time_case& c, std::ostream* os) { *os << c.name; }

class EnvelopeZeroTimes : public testing::TestWithParam<zero_time_case> {};

// Every segment time at 0. Without a sustain segment each segment lasts 2 ms: its start value,
// then the midpoint of its ramp, and the next segment starts from that midpoint.
TEST_P(EnvelopeZeroTimes, PerBlockValues) {
  const zero_time_case& c = GetParam();
  dsp_envelope env;
  const float levels[5] = {0.0f, 1.0f, 0.5f, 0.8f, 0.6f};
  for (uint64_t i = 0; i < c.count; ++i)
    env.segments[i] = {levels[i], 0.0f, linear};
  env.count = c.count;
  env.sustain_index = c.sustain;
  expect_near_all(run(env, c.blocks), c.expected);
}

std::vector<block_t> concat(std::vector<block_t> a, const std::vector<block_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// In the second case the first segment stops at its midpoint 0.5, so the second runs from 0.5 to
// 0.5 and stays flat, and the third gives 0.5 and 0.25 before the end level.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnvelopeZeroTimes,
    testing::Values(
        // Five segments with sustain at 4: straight to the sustain level on the first gated
        // block, and down to 0 two blocks after the release.
        zero_time_case{"dahdsr", 5, 4, concat(gate_on(3), gate_off(4)),
                       {0.6f, 0.6f, 0.6f, 0.6f, 0.3f, 0.0f, 0.0f}},
        // No sustain: 0 -> 1 -> 0.5 -> end level 0, each segment two blocks.
        zero_time_case{"three_segments", 3, 0, concat({{true, true}}, gate_on(7)),
                       {0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.0f, 0.0f}}),
    [](const testing::TestParamInfo<zero_time_case>& info) { return std::string(info.param.name); });

// A multiplier scales the phase increment, so 0.125 makes the segment eight times as long: 8000 /
// 0.125 = 64000 blocks.
TEST(EnvelopeTest, FullRateLastsEightSecondsAndMultipliersStretchIt) {
  struct {
    float multiplier;
    int blocks;
  } cases[] = {{1.0f, 8000}, {0.125f, 64000}};
  for (const auto& c : cases) {
    dsp_envelope env;
    env.segments[0] = {0.0f, 1.0f, linear};
    env.count = 1;
    env.end_level = 1.0f;
    const float multipliers[8] = {c.multiplier, c.multiplier, c.multiplier, c.multiplier,
                                  c.multiplier, c.multiplier, c.multiplier, c.multiplier};
    env.process(false, true, multipliers);
    int n = 1;
    // The bound of twice the expected length ends the loop even if the envelope never finishes.
    while (!env.finished && n < 2 * c.blocks) {
      env.process(false, false, multipliers);
      ++n;
      if (n == c.blocks / 2) {
        EXPECT_NEAR(env.output, 0.5f, 1e-3);
      }
    }
    // One block more than the length, because the first outputs phase 0. The allowance grows with
    // the number of float additions: 18 blocks for 8000, 130 for 64000.
    EXPECT_NEAR(n, c.blocks + 1, 2 + c.blocks / 500);
    EXPECT_EQ(env.output, 1.0f);
  }
}

TEST(EnvelopeTest, LoopEndReplacedByLoopStart) {
  dsp_envelope env;
  env.segments[0] = {0.0f, rate_64, linear};
  env.segments[1] = {1.0f, rate_64, linear};
  env.segments[2] = {0.5f, rate_64, linear};
  env.count = 3;
  env.loop_start = 0;
  env.loop_end = 2;
  const std::vector<float> out = run(env, concat({{false, true}}, gate_off(999)));
  EXPECT_FALSE(env.finished);
  // Segment 1 falls back toward segment 0's level instead of 0.5: a triangle from 0 to 1.
  float lo = 1.0f, hi = 0.0f;
  // The last 500 blocks hold about four periods of some 122 blocks. One block moves the output by
  // about 0.0165, so the turning points must come within 0.02 of 0 and 1.
  for (size_t k = 500; k < out.size(); ++k) {
    lo = std::min(lo, out[k]);
    hi = std::max(hi, out[k]);
  }
  EXPECT_LT(lo, 0.02f);
  EXPECT_GT(hi, 0.98f);
}

// A loop_end of 0 switches looping off even though loop_start is set. Three segments take about
// 182 blocks, so 401 are enough to finish.
TEST(EnvelopeTest, LoopEndZeroNeverLoops) {
  dsp_envelope env;
  env.segments[0] = {0.0f, rate_64, linear};
  env.segments[1] = {1.0f, rate_64, linear};
  env.segments[2] = {0.5f, rate_64, linear};
  env.count = 3;
  env.loop_start = 1;
  env.loop_end = 0;
  run(env, concat({{false, true}}, gate_off(400)));
  EXPECT_TRUE(env.finished);
  EXPECT_EQ(env.output, 0.0f);
}

TEST(EnvelopeTest, ShapesBendTheRamp) {
  // Halfway through a segment the concave curve lies below the line and the convex one above.
  struct {
    float shape;
    float lo, hi;
  } cases[] = {{0.0f, 0.08f, 0.12f}, {0.5f, 0.49f, 0.51f}, {1.0f, 0.87f, 0.89f}};
  for (const auto& c : cases) {
    dsp_envelope env;
    env.segments[0] = {0.0f, 0.5f, c.shape}; // position 128: about 507 ms
    env.count = 1;
    env.end_level = 1.0f;
    env.process(false, true, nullptr);
    const float inc = dsp_lut_envelope_time[128];
    // The triggering call is the first of these blocks, so the last one is at phase 253 / 507.2,
    // just under one half.
    const int half = static_cast<int>(std::ceil(0.5f / inc));
    for (int k = 1; k < half; ++k)
      env.process(false, false, nullptr);
    EXPECT_GT(env.output, c.lo) << c.shape;
    EXPECT_LT(env.output, c.hi) << c.shape;
  }
}

// Indices beyond the three filled segments, a NaN rate and negative multipliers must still give
// finite output; no particular values are expected. The gate drops at block 25, so both the held
// and the released paths run.
TEST(EnvelopeTest, ConfigurationOutsideTheTableStaysInside) {
  dsp_envelope env = adsr(rate_64, rate_64, 0.6f, rate_64);
  env.count = 200;
  env.sustain_index = 99;
  env.loop_end = 2;
  env.loop_start = 50;
  env.segments[1].rate = std::nanf("");
  const float negative[8] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
  for (int k = 0; k < 50; ++k)
    EXPECT_TRUE(std::isfinite(env.process(k < 25, false, negative)));
}

} // namespace

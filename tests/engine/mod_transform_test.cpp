// Value transforms: xform, curve, quantize, polarize, smooth, accumulate, clamp, wrap, fold,
// lerp, morph and calculate.

#include "engine/mod/shape/synth_dsp_mod_signed_curve.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "engine/mod/synth_dsp_mod_tables.h"
#include "tests/engine/mod_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace mod_test;

// Drives one modulator at a time through mod_rig and compares its output with values worked out by
// hand. A test picks the kind, writes parameter bytes into record, puts the input into
// value_sources and calls run(), which processes one block and returns the output. State carries
// over from block to block, so tables of independent cases build a fresh rig per row, while the
// glide, smoothing and accumulator checks depend on how many blocks ran before. The first two
// tests skip the rig and check the sigmoid tables and the curve function directly.
constexpr uint8_t tick = synth_dsp_trigger_div4_1;
// First of up to four consecutive sources: in1 + 1 to in1 + 3 feed the further inputs of lerp and
// calculate.
constexpr uint8_t in1 = synth_dsp_vs_ctrl1;

TEST(ModTransform, SigmoidTables) {
  const float a[17] = {0,       0.23059f, 0.37723f, 0.4517f,  0.48467f, 0.49655f, 0.49959f, 0.49999f, 0.5f,
                       0.50003f, 0.50076f, 0.50523f, 0.52095f, 0.56202f, 0.65121f, 0.82208f, 1};
  const float b[17] = {0,       0.00067f, 0.00193f, 0.00556f, 0.01595f, 0.04485f, 0.11976f, 0.28275f, 0.5332f,
                       0.76795f, 0.90556f, 0.96526f, 0.98773f, 0.99573f, 0.99852f, 0.99949f, 1};
  for (size_t j = 0; j < 17; ++j) {
    // The curve spans entries 0 to 63, so the last sample is taken at 63; 4 * 16 would land on the
    // extra entry 64.
    const size_t i = j < 16 ? 4 * j : 63;
    EXPECT_NEAR(synth_dsp_mod_sigmoid_a[i], a[j], 1e-5) << i;
    EXPECT_NEAR(synth_dsp_mod_sigmoid_b[i], b[j], 1e-5) << i;
  }
  // Each table is point-symmetric about its middle and never falls, so entries i and 63 - i must
  // add up to 1.
  for (size_t i = 0; i < 64; ++i) {
    EXPECT_NEAR(synth_dsp_mod_sigmoid_a[i] + synth_dsp_mod_sigmoid_a[63 - i], 1.0f, 1e-6) << i;
    EXPECT_NEAR(synth_dsp_mod_sigmoid_b[i] + synth_dsp_mod_sigmoid_b[63 - i], 1.0f, 1e-6) << i;
    if (i > 0) {
      EXPECT_GE(synth_dsp_mod_sigmoid_a[i], synth_dsp_mod_sigmoid_a[i - 1]);
      EXPECT_GE(synth_dsp_mod_sigmoid_b[i], synth_dsp_mod_sigmoid_b[i - 1]);
    }
  }
  // Entry 64 lies past the symmetric range and repeats the end value.
  EXPECT_EQ(synth_dsp_mod_sigmoid_a[64], 1.0f);
  EXPECT_EQ(synth_dsp_mod_sigmoid_b[64], 1.0f);
}

TEST(ModTransform, CurveAmountHalfIsTheIdentity) {
  // Type 7 is neither of the two shapes tested below, yet it too must leave the value unchanged at
  // amount 0.5.
  for (uint8_t type : {0, 1, 7})
    for (float m = 0.0f; m <= 1.0f; m += 0.05f)
      EXPECT_NEAR(synth_dsp_mod_curve_value(m, 0.5f, type), m, 1e-6) << int(type) << " " << m;
  // The ends: steep at the start / flat in the middle, steep at the end / in the middle.
  EXPECT_NEAR(synth_dsp_mod_curve_value(0.25f, 0.0f, 0), 0.9f, 1e-3);  // 1 - 10^-1
  // Mirror of the line above: 1 - 0.9 = 0.1 at 1 - 0.25 = 0.75.
  EXPECT_NEAR(synth_dsp_mod_curve_value(0.75f, 1.0f, 0), 0.1f, 1e-3);
  // At amount 0 type 1 has already climbed close to the middle value by 0.25; at amount 1 it has
  // hardly left 0.
  EXPECT_GT(synth_dsp_mod_curve_value(0.25f, 0.0f, 1), 0.45f);
  EXPECT_LT(synth_dsp_mod_curve_value(0.25f, 1.0f, 1), 0.05f);
}

TEST(ModTransform, Xform) {
  namespace b = metapatch_mod_xform_param;
  struct case_t {
    uint8_t min, max, curve, type;
    float x, y;
  } cases[] = {
      {0, 127, 64, 0, 0.3f, 0.3f},  {0, 127, 64, 1, 0.8f, 0.8f},  // unchanged
      {127, 0, 64, 0, 0.3f, 0.7f},  {127, 0, 64, 0, 1.0f, 0.0f},  // reversed: 1 - x
      {0, 127, 64, 0, 1.5f, 1.0f},  {0, 127, 64, 0, -0.5f, 0.0f}, // limited to the window
      {32, 96, 64, 0, 0.1f, 32.0f / 127.0f}, {0, 127, 0, 0, 1.0f, 1.0f},
  };
  // The window limits the input, it does not scale it: 32..96 with x = 0.1 gives 32/127 = 0.252,
  // where scaling would give 0.302. The last row has the curve at its extreme and must still end
  // on 1.
  for (const case_t& c : cases) {
    mod_rig r(metapatch_mod::xform);
    r.record[b::input] = in1;
    r.record[b::min] = c.min;
    r.record[b::max] = c.max;
    r.record[b::curve] = c.curve;
    r.record[b::curve_type] = c.type;
    r.value_sources[in1] = c.x;
    EXPECT_NEAR(r.run(), c.y, 1e-6) << int(c.min) << "-" << int(c.max) << " " << c.x;
  }
  // A glide restarts from where it is when the target moves.
  mod_rig r(metapatch_mod::xform);
  r.record[b::input] = in1;
  r.record[b::max] = 127;
  r.record[b::curve] = 64;
  r.record[b::rise_time] = 32; // 101.181 blocks
  r.record[b::fall_time] = 0;
  r.value_sources[in1] = 1.0f;
  EXPECT_NEAR(r.run(), 1.0f / 101.181f, 1e-6);
  // With the block above this makes ten equal steps: 10 / 101.181 = 0.0988.
  r.run_blocks(9);
  EXPECT_NEAR(r.out, 10.0f / 101.181f, 1e-5);
  r.value_sources[in1] = 0.5f;
  // The new step is the remaining distance over the full rise time: (0.5 - 0.0988) / 101.181 =
  // 0.0040, giving 0.1028. Keeping the old step would give 0.1087.
  EXPECT_NEAR(r.run(), 10.0f / 101.181f + (0.5f - 10.0f / 101.181f) / 101.181f, 1e-5);
  r.value_sources[in1] = 0.0f;
  EXPECT_EQ(r.run(), 0.0f) << "fall time 0 follows at once";
}

TEST(ModTransform, QuantizeAndPolarize) {
  namespace b = metapatch_mod_quantize_param;
  struct case_t {
    uint8_t steps;
    float x, y;
  } cases[] = {
      {0, 0.4f, 0.0f}, {1, 0.5f, 1.0f}, {2, -0.5f, -1.0f}, {2, 0.49f, 0.0f}, {3, 0.3f, 0.5f},
      {127, 0.3f, 38.0f / 126.0f},      {127, 1.0f, 1.0f}, {17, 0.52f, 0.5f},
  };
  // n steps mean n levels from 0 to 1, spaced 1 / (n - 1), and 0 or 1 steps act like 2. Rounding
  // goes to the nearest level, halves away from zero: 3 steps turn 0.3 into round(0.6) / 2 = 0.5,
  // and 127 steps turn it into round(37.8) / 126.
  for (const case_t& c : cases) {
    mod_rig r(metapatch_mod::quantize);
    r.record[b::input] = in1;
    r.record[b::steps] = c.steps;
    r.value_sources[in1] = c.x;
    EXPECT_FLOAT_EQ(r.run(), c.y) << int(c.steps) << " " << c.x;
  }
  mod_rig r(metapatch_mod::polarize);
  r.record[metapatch_mod_polarize_param::input] = in1;
  r.value_sources[in1] = 0.25f;
  // Unipolar to bipolar: 2 * 0.25 - 1.
  EXPECT_EQ(r.run(), -0.5f);
  r.record[metapatch_mod_polarize_param::polarity_change] = 9;
  // The other direction, (0.25 + 1) / 2, selected here by a byte that is neither 0 nor 1.
  EXPECT_EQ(r.run(), 0.625f);
}

TEST(ModTransform, Smooth) {
  namespace b = metapatch_mod_smooth_param;
  for (uint8_t shape : {0, 1}) {
    mod_rig r(metapatch_mod::smooth);
    r.record[b::input] = in1;
    r.record[b::rise_time] = 64; // 127 x 0.5: time value 63.5
    r.record[b::fall_time] = 0;
    r.record[b::shape] = shape;
    r.record[b::reset_trigger] = tick;
    r.value_sources[in1] = 1.0f;
    // Time value 63.5: 250.79 blocks, in equal steps or to 1/1000 exponentially.
    std::vector<float> y = r.run_blocks(260);
    // Index 100 is the 101st block. The linear shape has covered 0.403 of the way, the exponential
    // one 0.938; 6.91 is about ln 1000.
    EXPECT_NEAR(y[100], shape ? 101.0f / 250.7875f : 1.0f - std::exp(-6.91f * 101.0f / 250.7875f), 1e-3);
    // 260 blocks exceed the rise time, so the linear shape must sit exactly on the target, while
    // the exponential one still lacks about 0.0008.
    EXPECT_NEAR(y[259], 1.0f, shape ? 0.0 : 1.5e-3) << int(shape);
    r.value_sources[in1] = 0.2f;
    EXPECT_EQ(r.run(), 0.2f) << "fall 0";
    r.value_sources[in1] = 0.9f;
    EXPECT_EQ(r.run({tick}), 0.9f) << "reset jumps";
    r.record[b::link] = 1; // the rise time for both
    r.value_sources[in1] = 0.1f;
    // Falling from 0.9 to 0.1 at the rise time, the first block reaches about 0.897 linearly or
    // 0.878 exponentially. The fall byte is still 0 and would have jumped to 0.1.
    EXPECT_GT(r.run(), 0.85f);
  }
}

TEST(ModTransform, Accumulate) {
  namespace b = metapatch_mod_accumulate_param;
  // Builds a fresh accumulator with its trigger output on the lane that fired(lane_trig1) reads.
  auto rig = [](uint8_t mode, uint8_t filter) {
    auto r = std::make_unique<mod_rig>(metapatch_mod::accumulate);
    r->record[b::input] = in1;
    r->record[b::gain] = 127;  // 0.25
    r->record[b::filter] = filter;
    r->record[b::overflow_behavior] = mode;
    r->record[b::reset_trigger] = tick;
    r->record[b::trig_out] = out_trig1;
    return r;
  };
  // Saturate: fires once on reaching 1, not again while held there.
  auto r = rig(0, 0);
  r->value_sources[in1] = 1.0f;
  int fires = 0;
  // Runs block by block because fired() has to be read after each one.
  for (int k = 0; k < 20; ++k) {
    r->run();
    fires += r->fired(lane_trig1);
  }
  EXPECT_EQ(r->out, 1.0f);
  EXPECT_EQ(fires, 1);
  const float step = r->run({tick}); // reset, then this block's step
  EXPECT_GT(step, 0.2f);
  EXPECT_LT(step, 0.25f);

  // Filter 127: nothing accumulates.
  r = rig(0, 127);
  r->value_sources[in1] = 1.0f;
  EXPECT_EQ(r->run_blocks(10).back(), 0.0f);

  // Filter 0: almost the whole |v| per block; wrap and reset come back below 1, fold turns back.
  struct case_t {
    uint8_t mode;
    float after5; // accumulator after 5 blocks of about 0.25
  } cases[] = {{1, 0.0f}, {2, 0.25f}, {3, 0.75f}, {9, 1.25f}};
  // Four steps stay just under 1 and the fifth crosses it at about 1.25. Mode 1 restarts at 0,
  // mode 2 keeps the excess 0.25, mode 3 turns back to 2 - 1.25 = 0.75. Mode 9 has no limit, so it
  // runs on and does not fire.
  for (const case_t& c : cases) {
    r = rig(c.mode, 0);
    r->value_sources[in1] = 1.0f;
    int fired = 0;
    for (int k = 0; k < 5; ++k) {
      r->run();
      fired += r->fired(lane_trig1);
    }
    EXPECT_NEAR(r->out, c.after5, 0.01f) << int(c.mode);
    EXPECT_EQ(fired, c.mode < 4 ? 1 : 0) << int(c.mode);
  }
  // A crafted huge step wraps in one go.
  r = rig(2, 0);
  r->value_sources[in1] = 1.0e6f;
  r->run();
  // Taking off 1 a single time would not be enough; the output has to be back in range within the
  // same block.
  EXPECT_GT(r->out, 0.0f);
  EXPECT_LE(r->out, 1.0f);
}

TEST(ModTransform, ClampWrapFold) {
  struct case_t {
    uint8_t kind, min, max;
    float x, y;
  } cases[] = {
      {metapatch_mod::clamp, 0, 0, 0.7f, 0.0f},   {metapatch_mod::wrap, 0, 0, 0.7f, 0.7f},
      {metapatch_mod::fold, 0, 0, -3.5f, -3.5f},  {metapatch_mod::clamp, 0, 127, 1.5f, 1.0f},
      {metapatch_mod::clamp, 127, 0, 0.2f, 0.8f}, {metapatch_mod::wrap, 0, 127, 1.25f, 0.25f},
      {metapatch_mod::wrap, 0, 127, -0.25f, 0.75f}, {metapatch_mod::fold, 0, 127, 1.25f, 0.75f},
      {metapatch_mod::fold, 0, 127, -0.25f, 0.25f}, {metapatch_mod::fold, 0, 127, 2.25f, 0.25f},
      {metapatch_mod::wrap, 0, 127, 1.0e6f, 0.0f},  {metapatch_mod::fold, 0, 127, -1.0e6f, 0.0f},
  };
  // With min equal to max, clamp gives that one value, but wrap and fold pass the input through.
  // Over 0..1 wrap repeats every 1 and fold every 2, so 2.25 folds to 0.25, and 1e6, a multiple of
  // both, comes out as 0. Swapped bounds make clamp return 1 - x.
  for (const case_t& c : cases) {
    mod_rig r(c.kind);
    r.record[1] = in1;
    r.record[2] = c.min;
    r.record[3] = c.max;
    r.value_sources[in1] = c.x;
    EXPECT_NEAR(r.run(), c.y, 1e-6) << int(c.kind) << " " << c.x;
  }
}

TEST(ModTransform, LerpMorphCalculate) {
  mod_rig l(metapatch_mod::lerp);
  l.record[1] = in1;
  l.record[2] = in1 + 1;
  l.record[3] = in1 + 2;
  l.value_sources[in1] = 0.2f;
  l.value_sources[in1 + 1] = 0.6f;
  // The position is not limited to 0..1: t = 2 extrapolates to 0.2 + 2 * 0.4 = 1.0.
  for (const auto& [t, y] : {std::pair{0.0f, 0.2f}, {0.5f, 0.4f}, {1.0f, 0.6f}, {2.0f, 1.0f}, {-1.0f, -0.2f}}) {
    l.value_sources[in1 + 2] = t;
    EXPECT_NEAR(l.run(), y, 1e-6) << t;
  }

  namespace m = metapatch_mod_morph_param;
  struct morph_t {
    uint8_t stop1, stop2;
    float t, y;
  } morphs[] = {
      {42, 84, 0.0f, 0.0f},   {42, 84, 1.0f, 1.0f},  {42, 84, 42.0f / 128.0f, 85.0f / 64.0f - 1.0f},
      {84, 42, 0.0f, 0.0f},   {84, 42, 1.0f, 1.0f},  {84, 42, 42.0f / 128.0f, 85.0f / 64.0f - 1.0f},
      {0, 0, 0.0f, 0.0f},     {0, 0, 0.001f, 85.0f / 64.0f - 1.0f}, {127, 127, 1.0f, 1.0f},
  };
  // value1 to value4 sit at t = 0, the lower stop, the higher stop and t = 1, so swapped stops
  // give the same result. Value bytes are bipolar: 64 is 0, 85 is 85/64 - 1 = 0.328 and 127 is a
  // full 1. With both stops at 0, value2 is reached at t = 0.001.
  for (const morph_t& c : morphs) {
    mod_rig r(metapatch_mod::morph);
    r.record[m::stop1] = c.stop1;
    r.record[m::stop2] = c.stop2;
    r.record[m::lerp] = in1;
    r.record[m::value1] = 64;
    r.record[m::value2] = 85;
    r.record[m::value3] = 106;
    r.record[m::value4] = 127;
    r.value_sources[in1] = c.t;
    EXPECT_NEAR(r.run(), c.y, 1e-5) << int(c.stop1) << "/" << int(c.stop2) << " " << c.t;
  }
  // Coinciding low points under modulation: the first segment keeps a width of 0.001.
  mod_rig z(metapatch_mod::morph);
  z.record[m::stop1] = 0x80 | 1;
  z.record[m::stop2] = 0x80 | 1;
  // The top bit makes both stops read slot 1, where 1.28 / 128 = 0.01. The positions below lie on
  // either side of that shared point.
  z.slots.value[1] = 1.28f; // unit 0.01 for both
  z.record[m::lerp] = in1;
  z.record[m::value2] = 127;
  for (float t : {0.0f, 0.0005f, 0.005f, 0.5f}) {
    z.value_sources[in1] = t;
    EXPECT_TRUE(std::isfinite(z.run())) << t;
  }

  namespace c = metapatch_mod_calculate_param;
  struct calc_t {
    uint8_t op1, op2, op3;
    float a, b, cc, d, y;
  } calcs[] = {
      {0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f},  {9, 9, 9, 3.0f, 0.1f, 0.1f, 0.1f, 1.0f},
      {9, 5, 200, -0.3f, 1, 1, 1, -0.3f},         {1, 2, 3, 0.5f, 0.25f, 2.0f, 0.4f, 0.4f},
      {4, 2, 0, -0.5f, -0.9f, 3.0f, 0.25f, -1.0f}, {2, 4, 1, 0.5f, 0.5f, 0.5f, 0.2f, 0.3f},
  };
  // Operators apply strictly left to right: 0 adds, 1 subtracts, 2 multiplies, 3 takes the
  // minimum, 4 the maximum, and 5, 9 and 200 keep the left operand. Only the final result is
  // limited to -1..1: max(-0.5, -0.9) * 3 + 0.25 = -1.25 gives -1, whereas limiting after each
  // step would give -0.75.
  for (const calc_t& k : calcs) {
    mod_rig r(metapatch_mod::calculate);
    r.record[c::input1] = in1;
    r.record[c::input2] = in1 + 1;
    r.record[c::input3] = in1 + 2;
    r.record[c::input4] = in1 + 3;
    r.record[c::op1] = k.op1;
    r.record[c::op2] = k.op2;
    r.record[c::op3] = k.op3;
    r.value_sources[in1] = k.a;
    r.value_sources[in1 + 1] = k.b;
    r.value_sources[in1 + 2] = k.cc;
    r.value_sources[in1 + 3] = k.d;
    EXPECT_NEAR(r.run(), k.y, 1e-6) << int(k.op1) << int(k.op2) << int(k.op3);
  }
}

TEST(ModTransform, NonFiniteSourcesReadAsZero) {
  mod_rig r(metapatch_mod::lerp);
  r.record[1] = in1;
  r.record[2] = in1 + 1;
  r.record[3] = synth_dsp_vs_constant;
  r.value_sources[in1] = std::numeric_limits<float>::quiet_NaN();
  r.value_sources[in1 + 1] = std::numeric_limits<float>::infinity();
  // Infinity is cut to the input limit; only NaN becomes 0. The constant source holds the position
  // at 1, so the output is the second input alone.
  EXPECT_EQ(r.run(), synth_dsp_mod_input_limit);
  r.value_sources[in1 + 1] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(r.run(), 0.0f);
}

} // namespace

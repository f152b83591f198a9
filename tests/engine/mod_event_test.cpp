// Trigger, gate and timing modulators.

#include "engine/mod/logic/synth_dsp_mod_logical.h"
#include "tests/engine/mod_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace mod_test;

constexpr uint8_t tick = synth_dsp_trigger_div4_1; // an input lane no output fires

TEST(ModEvent, LogicalOperations) {
  // op, then the results for (a, b) = (0,0), (0,1), (1,0), (1,1).
  const bool table[10][4] = {
      {0, 1, 0, 1}, {0, 1, 1, 1}, {0, 0, 0, 1}, {0, 1, 1, 0}, {1, 1, 0, 1},
      {1, 0, 0, 0}, {1, 1, 1, 0}, {1, 0, 0, 1}, {0, 0, 1, 0}, {0, 1, 0, 1}, // 9: as set
  };
  // Bit 1 of ab is a and bit 0 is b, so column 2 is a = 1, b = 0, the one case in which op 8 is
  // true. The combinator tests below use op 0 (take b), op 1 (or) and op 2 (and).
  for (uint8_t op = 0; op < 10; ++op)
    for (int ab = 0; ab < 4; ++ab)
      EXPECT_EQ(synth_dsp_mod_logical(op, ab & 2, ab & 1), table[op][ab]) << int(op) << " " << ab;
}

TEST(ModEvent, GateCombinator) {
  namespace b = metapatch_mod_gate_combinator_param;
  mod_rig r(metapatch_mod::gate_combinator);
  r.record[b::gate_out] = gate_out1;
  // All inputs 0: the lane is written back unchanged.
  for (uint8_t v : {0, 1}) {
    r.gate_lanes[synth_dsp_gate_gate1] = v;
    EXPECT_EQ(r.run(), v);
    EXPECT_EQ(r.gate_lanes[synth_dsp_gate_gate1], v);
  }
  // (controller and hold pedal) or poly1.
  r.record[b::op1] = 0;
  r.record[b::input1] = synth_dsp_gate_controller;
  r.record[b::op2] = 2;
  r.record[b::input2] = synth_dsp_gate_hold_pedal;
  r.record[b::op3] = 1;
  r.record[b::input3] = synth_dsp_gate_poly1;
  // The steps work from left to right, and op 0 in the first discards the lane's earlier value: g
  // = 0 starts with the lane still 1 from the loop above and must give 0. For g = 3 the result is
  // (1 and 1) or 0 = 1, for g = 4 it is (0 and 0) or 1 = 1.
  for (int g = 0; g < 8; ++g) {
    r.gate_lanes[synth_dsp_gate_controller] = g & 1;
    r.gate_lanes[synth_dsp_gate_hold_pedal] = (g >> 1) & 1;
    r.gate_lanes[synth_dsp_gate_poly1] = (g >> 2) & 1;
    const bool want = ((g & 1) && (g & 2)) || (g & 4);
    EXPECT_EQ(r.run(), want ? 1.0f : 0.0f) << g;
    EXPECT_EQ(r.gate_lanes[synth_dsp_gate_gate1], want ? 1 : 0);
  }
  r.record[b::gate_out] = 5; // no gate lane: output 0, nothing written
  // The lane is set to 1 because the output is 0: a write to the lane would then be visible.
  r.gate_lanes[synth_dsp_gate_gate1] = 1;
  EXPECT_EQ(r.run(), 0.0f);
  EXPECT_EQ(r.gate_lanes[synth_dsp_gate_gate1], 1);
}

TEST(ModEvent, TriggerCombinatorCopiesAndPulses) {
  namespace b = metapatch_mod_trigger_combinator_param;
  mod_rig r(metapatch_mod::trigger_combinator);
  // Trigger bytes in the record count from 1 and the lane is the byte plus 19: 1 is lane 20, 2 is
  // lane 21 and 5 is lane 24.
  r.record[b::trigger_out] = out_trig1;
  r.record[b::op1] = 0; // set
  r.record[b::input1] = synth_dsp_trigger_arp_step;
  EXPECT_EQ(r.run({synth_dsp_trigger_arp_step}), 1.0f);
  EXPECT_TRUE(r.fired(lane_trig1));
  // Without a trigger the pulse shrinks by this factor in each block, which takes it to about
  // 1/1000 after 250 blocks.
  EXPECT_FLOAT_EQ(r.run(), 0.9727385f);
  EXPECT_FALSE(r.fired(lane_trig1));
  EXPECT_FLOAT_EQ(r.run(), 0.9727385f * 0.9727385f);
  // With this output byte the input no longer restarts the pulse: the next run gives the third
  // decay step instead of 1.
  r.record[b::trigger_out] = 7;
  EXPECT_FLOAT_EQ(r.run({synth_dsp_trigger_arp_step}), 0.9727385f * 0.9727385f * 0.9727385f);
}

TEST(ModEvent, GateToTrigger) {
  namespace b = metapatch_mod_gate2trig_param;
  mod_rig r(metapatch_mod::gate2trig);
  r.record[b::gate] = synth_dsp_gate_arp;
  r.record[b::trigger_out_rising] = 1;
  r.record[b::trigger_out_falling] = 2;
  // A block with the gate closed comes first, so that the opening below is a real edge from 0 to
  // 1.
  EXPECT_EQ(r.run(), 0.0f);
  r.gate_lanes[synth_dsp_gate_arp] = 1;
  EXPECT_EQ(r.run(), 1.0f);
  EXPECT_TRUE(r.fired(20));
  EXPECT_FALSE(r.fired(21));
  EXPECT_FLOAT_EQ(r.run(), 0.9727385f);
  // The closing edge lifts the half-decayed pulse back to 1 as well, but it fires only the falling
  // output.
  r.gate_lanes[synth_dsp_gate_arp] = 0;
  EXPECT_EQ(r.run(), 1.0f);
  EXPECT_FALSE(r.fired(20));
  EXPECT_TRUE(r.fired(21));
}

// One step of the time byte is 7.8125 blocks: 1 becomes 8 whole blocks and 64 gives 500. 127 gives
// the full 1000, 0 still delays by one block, and 0x80 refers to slot 0.
TEST(ModEvent, GateAndTriggerDelays) {
  struct case_t {
    uint8_t time;
    size_t blocks;
  } cases[] = {{0, 1}, {1, 8}, {64, 500}, {127, 1000}, {0x80, 1000}};
  for (const case_t& c : cases) {
    mod_rig g(metapatch_mod::gate_delay);
    g.record[metapatch_mod_gate_delay_param::gate] = 2; // gate2: lane 8
    g.record[metapatch_mod_gate_delay_param::time] = c.time;
    g.slots.value[0] = 300.0f; // a reference reads 127
    mod_rig t(metapatch_mod::trigger_delay);
    t.record[metapatch_mod_trigger_delay_param::trigger] = 5; // arp_step: lane 24
    t.record[metapatch_mod_trigger_delay_param::time] = c.time;
    t.slots.value[0] = 300.0f;
    // 0 can stand for "not seen" because the earliest possible result is block 4. opened keeps the
    // first open block, while fired keeps the last one, so a second, later trigger also fails the
    // test.
    size_t opened = 0, fired = 0;
    // The longest delay ends at block 1003, within the 1100.
    for (size_t k = 0; k < 1100; ++k) {
      // The gate must be set again before each run: the modulator writes its delayed gate into the
      // same lane, and the fixture clears only the trigger lanes.
      g.gate_lanes[8] = k >= 3 ? 1 : 0; // opens at block 3
      if (g.run() == 1.0f && opened == 0)
        opened = k;
      EXPECT_EQ(g.gate_lanes[8], g.out == 1.0f ? 1 : 0);
      if (k == 3)
        t.run({24});
      else
        t.run();
      if (t.fired(24))
        fired = k;
    }
    EXPECT_EQ(opened, 3 + c.blocks) << int(c.time);
    EXPECT_EQ(fired, 3 + c.blocks) << int(c.time);
  }
}

TEST(ModEvent, ValueDelayInterpolates) {
  namespace b = metapatch_mod_delay_param;
  mod_rig r(metapatch_mod::delay);
  r.record[b::input] = synth_dsp_vs_ctrl1;
  r.record[b::time] = 1; // 7.8125 blocks
  std::vector<float> out;
  // The input rises by 1 per block, so a linear interpolation can be checked exactly: at k = 9 the
  // delayed value is 1.1875, between the inputs of blocks 1 and 2.
  for (int k = 0; k < 30; ++k) {
    r.value_sources[synth_dsp_vs_ctrl1] = static_cast<float>(k);
    out.push_back(r.run());
  }
  for (int k = 9; k < 30; ++k)
    EXPECT_NEAR(out[k], k - 7.8125f, 1e-4) << k;
  // The fixture fills the buffer with 0xA5 bytes, which read as a tiny nonzero float, so an exact
  // 0 needs a cleared history.
  EXPECT_EQ(out[0], 0.0f);
}

// The output is the count divided by steps - 1: four steps give 1/3, 2/3, 1, 0. Steps 0 and 1
// behave like 2. The trigger fires when the count reaches steps, which with wrap is the block that
// returns to 0.
TEST(ModEvent, Count) {
  namespace b = metapatch_mod_count_param;
  struct case_t {
    uint8_t steps, wrap;
    std::vector<float> out; // after each trigger
    std::vector<int> fires;
  } cases[] = {
      {0, 1, {1.0f, 0.0f, 1.0f, 0.0f}, {0, 1, 0, 1}},
      {1, 1, {1.0f, 0.0f, 1.0f, 0.0f}, {0, 1, 0, 1}},
      {2, 1, {1.0f, 0.0f, 1.0f, 0.0f}, {0, 1, 0, 1}},
      {4, 1, {1.0f / 3, 2.0f / 3, 1.0f, 0.0f, 1.0f / 3}, {0, 0, 0, 1, 0}},
      {3, 0, {0.5f, 1.0f, 1.5f, 2.0f}, {0, 0, 1, 0}}, // without wrap the output keeps rising
  };
  for (const case_t& c : cases) {
    mod_rig r(metapatch_mod::count);
    r.record[b::trigger] = tick;
    r.record[b::steps] = c.steps;
    r.record[b::wrap] = c.wrap;
    r.record[b::reset] = tick + 1;
    r.record[b::trig_out] = out_trig1;
    for (size_t i = 0; i < c.out.size(); ++i) {
      EXPECT_FLOAT_EQ(r.run({tick}), c.out[i]) << int(c.steps) << " " << i;
      EXPECT_EQ(r.fired(lane_trig1), c.fires[i] == 1) << int(c.steps) << " " << i;
    }
    EXPECT_EQ(r.run({tick + 1}), 0.0f) << "reset";
  }
}

TEST(ModEvent, ImpulseRisesAtOnceAndFalls) {
  namespace b = metapatch_mod_impulse_param;
  mod_rig r(metapatch_mod::impulse);
  r.record[b::input] = synth_dsp_vs_ctrl1;
  r.record[b::trigger] = tick;
  r.record[b::fall_time] = 127; // position 127: 5 s
  // Five seconds are 5000 blocks, and e to the power -6.91 is about 1/1000, so the fall time is
  // the time to 1/1000 of the start.
  const float c = std::exp(-6.91f / 5000.0f);
  r.value_sources[synth_dsp_vs_ctrl1] = 0.8f;
  EXPECT_EQ(r.run({tick}), 0.8f);
  EXPECT_NEAR(r.run(), 0.8f * c, 1e-5);
  // A negative input moves one decay step towards it, then the next block returns to 0 at once.
  r.record[b::fall_time] = 0;
  // With fall 0 a single block removes what is left of the 0.8, so the negative case starts from
  // exactly 0.
  r.run();
  EXPECT_EQ(r.run(), 0.0f);
  r.value_sources[synth_dsp_vs_ctrl1] = -0.5f;
  EXPECT_EQ(r.run({tick}), -0.5f); // fall 0: the decay coefficient is 0
  EXPECT_EQ(r.run(), 0.0f);
  r.record[b::fall_time] = 127;
  r.value_sources[synth_dsp_vs_ctrl1] = -0.5f;
  // One step from 0 towards -0.5 is (0 + 0.5) c - 0.5, about -0.0007.
  EXPECT_NEAR(r.run({tick}), -0.5f * (1.0f - c), 1e-5);
  EXPECT_EQ(r.run(), 0.0f);
}

TEST(ModEvent, TimeRampsAndFiresOnArrival) {
  namespace b = metapatch_mod_time_param;
  mod_rig r(metapatch_mod::time);
  r.record[b::trigger] = tick;
  r.record[b::time] = 0; // 2 ms
  r.record[b::trig_out] = out_trig1;
  EXPECT_EQ(r.run(), 0.0f) << "the first block starts the ramp";
  EXPECT_EQ(r.run(), 0.5f);
  EXPECT_EQ(r.run(), 1.0f);
  EXPECT_TRUE(r.fired(lane_trig1));
  EXPECT_EQ(r.run(), 1.0f);
  EXPECT_FALSE(r.fired(lane_trig1));
  // A trigger restarts the ramp within its own block, so arrival again takes two more blocks, at
  // 0.5 and then 1.
  EXPECT_EQ(r.run({tick}), 0.0f);
  r.run();
  r.run();
  EXPECT_TRUE(r.fired(lane_trig1));
}

// In the min row 0.3 loses against the initial 0, -0.2 is taken, and the trigger then replaces it
// with 0.6 although that is larger. After that 0.7 is ignored and 0.5 is taken.
TEST(ModEvent, LatchMinMax) {
  struct case_t {
    uint8_t kind;
    std::vector<std::pair<float, bool>> in; // input, trigger
    std::vector<float> out;
  } cases[] = {
      {metapatch_mod::latch, {{0.3f, false}, {0.4f, true}, {0.9f, false}, {0.1f, true}}, {0.0f, 0.4f, 0.4f, 0.1f}},
      {metapatch_mod::min, {{0.3f, false}, {-0.2f, false}, {0.6f, true}, {0.7f, false}, {0.5f, false}},
       {0.0f, -0.2f, 0.6f, 0.6f, 0.5f}}, // before the first trigger it compares against 0
      {metapatch_mod::max, {{0.3f, false}, {0.2f, true}, {0.1f, false}, {0.5f, false}}, {0.3f, 0.2f, 0.2f, 0.5f}},
  };
  for (const case_t& c : cases) {
    mod_rig r(c.kind);
    // Bytes 1 and 2 are the input and the trigger in all three kinds, so one loop serves them all.
    r.record[1] = synth_dsp_vs_ctrl1;
    r.record[2] = tick;
    for (size_t i = 0; i < c.in.size(); ++i) {
      r.value_sources[synth_dsp_vs_ctrl1] = c.in[i].first;
      EXPECT_EQ(c.in[i].second ? r.run({tick}) : r.run(), c.out[i]) << int(c.kind) << " " << i;
    }
  }
}

// Thresholds are the byte over 128: 70 is 0.547 and 57 is 0.445. Between them the state is kept,
// so 0.5 reads 0 before the 0.6 and 1 after it, and 0.45 stays 0 after the 0.3.
TEST(ModEvent, CompareWithHysteresis) {
  namespace b = metapatch_mod_compare_param;
  const std::vector<float> input = {0.5f, 0.6f, 0.5f, 0.4f, 0.3f, 0.45f, 0.62f};
  struct case_t {
    uint8_t high, low;
    std::string state;
  } cases[] = {
      {70, 57, "0110001"}, // up above 0.547, down at or below 0.445
      {57, 70, "0110001"}, // reversed: the same
      {64, 64, "0100001"}, // equal: a plain comparison with 0.5
  };
  for (const case_t& c : cases) {
    mod_rig r(metapatch_mod::compare);
    r.record[b::input] = synth_dsp_vs_ctrl1;
    r.record[b::threshold_high] = c.high;
    r.record[b::threshold_low] = c.low;
    r.record[b::gate_out] = gate_out1;
    // Op 0 copies the state into the lane, so the gate string must equal the state string.
    r.record[b::gate_op] = 0;
    r.record[b::trig_out_high] = 1;
    r.record[b::trig_out_low] = 2;
    std::string state, ups, downs, gate;
    for (float x : input) {
      r.value_sources[synth_dsp_vs_ctrl1] = x;
      state += r.run() == 1.0f ? '1' : '0';
      ups += r.fired(20) ? '1' : '0';
      downs += r.fired(21) ? '1' : '0';
      gate += r.gate_lanes[synth_dsp_gate_gate1] ? '1' : '0';
    }
    EXPECT_EQ(state, c.state) << int(c.high) << "/" << int(c.low);
    EXPECT_EQ(gate, c.state);
    for (size_t i = 0; i < state.size(); ++i) {
      // The state before the first block counts as low.
      const char before = i == 0 ? '0' : state[i - 1];
      EXPECT_EQ(ups[i] == '1', before == '0' && state[i] == '1') << i;
      EXPECT_EQ(downs[i] == '1', before == '1' && state[i] == '0') << i;
    }
  }
  // The gate output combines with the lane: `and` with a closed lane stays closed.
  mod_rig r(metapatch_mod::compare);
  // The constant source is 1 and both thresholds are 0 in the cleared record, so the comparison is
  // true. Its own output stays 1 even though the gate lane ends at 0.
  r.record[b::input] = synth_dsp_vs_constant;
  r.record[b::gate_out] = gate_out1;
  r.record[b::gate_op] = 2;
  EXPECT_EQ(r.run(), 1.0f);
  EXPECT_EQ(r.gate_lanes[synth_dsp_gate_gate1], 0);
}

} // namespace

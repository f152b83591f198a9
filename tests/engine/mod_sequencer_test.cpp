// Step, Euclidean and hexadecimal sequencers, the lookup table and the cellular automaton.

#include "engine/mod/chaos/synth_dsp_mod_cellular_automaton.h"
#include "engine/mod/sequencer/synth_dsp_mod_hexadecimal_sequencer.h"
#include "tests/engine/mod_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace mod_test;

// Two clock-division lanes as inputs, apart from the lanes the outputs fire.
constexpr uint8_t advance = synth_dsp_trigger_div4_1 + 3;
constexpr uint8_t restart = synth_dsp_trigger_div4_1 + 4;

struct event_t {
  bool advance;
  bool reset;
};

std::vector<float> play(mod_rig& r, const std::vector<event_t>& events) {
  std::vector<float> out;
  for (const event_t& e : events) {
    std::vector<uint8_t> lanes;
    if (e.advance)
      lanes.push_back(advance);
    if (e.reset)
      lanes.push_back(restart);
    std::memset(r.trigger_lanes, 0, sizeof(r.trigger_lanes));
    out.push_back(lanes.empty() ? r.run() : lanes.size() == 1 ? r.run({lanes[0]}) : r.run({lanes[0], lanes[1]}));
  }
  return out;
}

TEST(ModSequencer, StepSequencer) {
  namespace b = metapatch_mod_stepsequencer_param;
  const event_t A{true, false}, R{false, true}, AR{true, true}, _{false, false};
  struct case_t {
    uint8_t steps;
    std::vector<event_t> events;
    std::vector<int> step; // expected step (1-based) per block
  } cases[] = {
      {1, {_, A, A, A}, {1, 1, 1, 1}},
      {16, {_, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1}},
      {4, {A, _, A, A, A, A}, {2, 2, 3, 4, 1, 2}}, // the first block starts at step 1, and advances
      {4, {_, A, A, R, A}, {1, 2, 3, 1, 2}},
      {4, {_, AR, A, AR, AR}, {1, 2, 3, 2, 2}}, // the same trigger for both restarts at step 2
      {0, {_, A, A}, {1, 1, 1}},                // a crafted 0 counts as 1 step
      {200, {_, A, A}, {1, 2, 3}},              // and above 16 as 16
  };
  for (const case_t& c : cases) {
    mod_rig r(metapatch_mod::stepsequencer);
    r.record[b::steps] = c.steps;
    r.record[b::trigger] = advance;
    r.record[b::reset_trigger] = restart;
    for (int i = 0; i < 16; ++i)
      r.record[b::step1 + i] = static_cast<uint8_t>(8 * (i + 1) - 1); // step k reads (8k - 1)/128
    const std::vector<float> out = play(r, c.events);
    for (size_t i = 0; i < out.size(); ++i)
      EXPECT_EQ(out[i], c.step[i] < 16 ? (8.0f * c.step[i] - 1.0f) / 128.0f : 1.0f) << int(c.steps) << " block " << i;
  }
}

TEST(ModSequencer, StepValueIsSampledWhenTheStepBegins) {
  namespace b = metapatch_mod_stepsequencer_param;
  mod_rig r(metapatch_mod::stepsequencer);
  r.record[b::steps] = 4;
  r.record[b::trigger] = advance;
  r.record[b::step1] = 0x80 | 2; // slot 2
  r.slots.value[2] = 32.0f;
  EXPECT_EQ(r.run(), 0.25f);
  r.slots.value[2] = 96.0f;
  EXPECT_EQ(r.run(), 0.25f);
  r.run({advance});
  r.run({advance});
  r.run({advance});
  EXPECT_EQ(r.run({advance}), 0.75f);
}

TEST(ModSequencer, Euclidean) {
  namespace b = metapatch_mod_euclidean_sequencer_param;
  struct case_t {
    uint8_t beats, steps, rotation;
    std::string pattern;
  } cases[] = {
      {48, 13, 0, "x..x..x.x..x..x."}, // 13 gives 8 steps, beats 48/128 of 8 = 3
      {48, 13, 16, "..x..x.x..x..x.x"}, // rotated by one step
      {0, 13, 0, "........"},
      {127, 13, 0, "xxxxxxxx"},
      {64, 0, 0, "x.x.x."}, // steps byte 0 gives 2 steps
      {64, 127, 0, [] {
         std::string s;
         for (int i = 0; i < 40; ++i)
           s += "x.";
         return s;
       }()}, // 64 steps with 32 beats, over more than one cycle
  };
  for (const case_t& c : cases) {
    mod_rig r(metapatch_mod::euclidean_sequencer);
    r.record[b::beats] = c.beats;
    r.record[b::steps] = c.steps;
    r.record[b::rotation] = c.rotation;
    r.record[b::trigger] = advance;
    r.record[b::reset_trigger] = restart;
    r.record[b::trig_out] = 3; // trig3: lane 22
    std::string fired;
    std::string out;
    for (size_t i = 0; i < c.pattern.size(); ++i) {
      out += r.run({advance}) == 1.0f ? 'x' : '.';
      fired += r.fired(22) ? 'x' : '.';
    }
    EXPECT_EQ(out, c.pattern) << int(c.beats) << "/" << int(c.steps);
    EXPECT_EQ(fired, c.pattern);
    // Between triggers the output holds the last step's beat.
    EXPECT_EQ(r.run(), out.back() == 'x' ? 1.0f : 0.0f);
  }
}

TEST(ModSequencer, Hexadecimal) {
  namespace b = metapatch_mod_hexadecimal_sequencer_param;
  const uint8_t digits[8] = {b::part1, b::part2, b::part3, b::part4, b::part5, b::part6, b::part7, b::part8};
  auto set = [&](mod_rig& r, uint32_t h) {
    for (int j = 0; j < 8; ++j)
      r.record[digits[j]] = static_cast<uint8_t>(((h >> (4 * j)) & 15) * 8 + 7);
  };
  struct case_t {
    uint32_t pattern;
    uint32_t length;
    std::string after_reset; // the reset block, then one trigger per block
  } cases[] = {
      {0x0, 1, "......"},
      {0x5, 3, ".xx.xx"},           // 101: from bit 1, bit 0 last
      {0xA0, 8, "....x.x.....x.x."}, // 1010 0000
      {0xFFFFFF7F, 32, "xxxxxx." + std::string(24, 'x') + "xxx"}, // a float rounds it down: 32 bits
      {0xFFFFFFFF, 33, std::string(31, 'x') + ".x"}, // rounds up to 2^32: a 33rd bit of 0
  };
  for (const case_t& c : cases) {
    mod_rig r(metapatch_mod::hexadecimal_sequencer);
    set(r, c.pattern);
    r.record[b::trigger] = advance;
    r.record[b::reset_trigger] = restart;
    r.record[b::trig_out] = 1;
    synth_dsp_mod_process_param_t p{};
    p.record = r.record;
    p.slots = &r.slots;
    ASSERT_EQ(synth_dsp_mod_hexadecimal_sequencer::pattern(p), c.pattern);
    EXPECT_EQ(synth_dsp_mod_hexadecimal_sequencer::length(c.pattern), c.length) << std::hex << c.pattern;
    std::string out;
    std::string fired;
    for (size_t i = 0; i < c.after_reset.size(); ++i) {
      out += r.run({i == 0 ? restart : advance}) == 1.0f ? 'x' : '.';
      fired += r.fired(lane_trig1) ? 'x' : '.';
    }
    EXPECT_EQ(out, c.after_reset) << std::hex << c.pattern;
    EXPECT_EQ(fired, c.after_reset);
  }
  // Between triggers the output follows the current bit, so editing a digit shows at once.
  mod_rig r(metapatch_mod::hexadecimal_sequencer);
  set(r, 0x2);
  r.record[b::trigger] = advance;
  r.record[b::reset_trigger] = restart;
  EXPECT_EQ(r.run({restart}), 1.0f);
  set(r, 0x4);
  EXPECT_EQ(r.run(), 0.0f);
}

TEST(ModSequencer, LookupTable) {
  namespace b = metapatch_mod_lut16_param;
  struct case_t {
    uint8_t size;
    uint8_t lerp;
    float input;
    float out; // in 1/128
  } cases[] = {
      {1, 1, 0.7f, 10.0f},  {1, 0, 1.0f, 10.0f},   {4, 1, 1.0f, 40.0f},  {4, 0, 0.5f, 20.0f},
      {4, 1, 0.5f, 25.0f},  {16, 1, 1.0f, 127.0f}, {16, 0, 0.99f, 120.0f}, {0, 1, 0.9f, 10.0f},
      {99, 1, 1.0f, 127.0f}, {4, 1, -3.0f, 10.0f}, {4, 1, 7.0f, 40.0f},  {4, 1, std::nanf(""), 10.0f},
  };
  for (const case_t& c : cases) {
    mod_rig r(metapatch_mod::lut16);
    r.record[b::input] = synth_dsp_vs_ctrl1;
    r.value_sources[synth_dsp_vs_ctrl1] = c.input;
    r.record[b::steps] = c.size;
    r.record[b::lerp] = c.lerp;
    for (int i = 0; i < 15; ++i)
      r.record[b::step1 + i] = static_cast<uint8_t>(10 * (i + 1)) < 128 ? static_cast<uint8_t>(10 * (i + 1)) : 120;
    r.record[b::step1 + 11] = 120;
    r.record[b::step1 + 15] = 127;
    const float want = c.out == 127.0f ? 1.0f : c.out / 128.0f;
    EXPECT_NEAR(r.run(), want, 1e-6) << int(c.size) << " " << int(c.lerp) << " " << c.input;
  }
}

TEST(ModSequencer, CellularAutomaton) {
  namespace b = metapatch_mod_cellular_automaton_param;
  EXPECT_EQ(synth_dsp_mod_cellular_automaton::rule(127.0f), 232);
  EXPECT_EQ(synth_dsp_mod_cellular_automaton::rule(0.0f), 0);
  EXPECT_EQ(synth_dsp_mod_cellular_automaton::rule(76.0f), 90);
  EXPECT_EQ(synth_dsp_mod_cellular_automaton::rule(126.9f), 222);

  mod_rig r(metapatch_mod::cellular_automaton);
  r.record[b::reset_trigger] = restart;
  r.record[b::trigger] = advance;
  r.record[b::initial_state] = 5;
  r.record[b::rule] = 76; // rule 90
  r.record[b::cell1] = 21; // cell 5
  r.record[b::cell1_out] = 1;
  r.record[b::cell2] = 41; // cell 10
  r.record[b::cell2_out] = 2;
  r.record[b::cell3] = 123; // cell 30
  r.record[b::cell3_out] = 3;
  EXPECT_EQ(r.run(), 32.0f * 0x1p-32f) << "only cell 5 lives";
  // In place from cell 0 up, each cell seeing its new left neighbour: cells 4..31 come alive.
  r.run({advance});
  auto* ca = static_cast<synth_dsp_mod_cellular_automaton*>(r.mod);
  for (uint32_t i = 0; i < 32; ++i)
    EXPECT_EQ(ca->cells[i], i >= 4 ? 1 : 0) << i;
  EXPECT_EQ(r.out, static_cast<float>(0xFFFFFFF0u) * 0x1p-32f);
  EXPECT_FALSE(r.fired(lane_trig1)) << "cell 5 stayed alive";
  EXPECT_TRUE(r.fired(lane_trig1 + 1));
  EXPECT_TRUE(r.fired(lane_trig1 + 2));

  // A seeded ring for states from 32 on: the same after every reset, different per state.
  r.record[b::initial_state] = 77;
  r.run({restart});
  const float seeded = r.out;
  r.run({advance});
  EXPECT_EQ(r.run({restart}), seeded);
  r.record[b::initial_state] = 78;
  EXPECT_NE(r.run({restart}), seeded);
}

} // namespace

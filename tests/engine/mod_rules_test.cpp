// What every modulator kind shares: the factory, the decoding of slot bytes and event lanes, the
// glide table and the order in which modulator slots see each other's outputs.

#include "engine/mod/lfo/synth_dsp_mod_lfo.h"
#include "engine/mod/lfo/synth_dsp_mod_lfo_simple.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/dsp_random.h"
#include "patch/dsp_tables.h"
#include "tests/engine/mod_fixture.h"
#include "tests/engine/voice_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace mod_test;

TEST(ModRules, FactoryBuildsOrdinalsOneToFortySevenAndNothingElse) {
  dsp_random_seed(1);
  alignas(synth_dsp_instance_alignment) uint8_t obj[synth_dsp_mod_instance_size];
  std::vector<uint8_t> data(synth_dsp_mod_buffer_size);
  for (uint32_t type = 0; type < 600; ++type) {
    std::memset(obj, 0x5A, sizeof(obj));
    synth_dsp_mod* mod = synth_dsp_make_mod(type, obj, data.data());
    const uint32_t ordinal = type & 0xFF;
    if (ordinal >= 1 && ordinal <= 47) {
      EXPECT_EQ(static_cast<void*>(mod), static_cast<void*>(obj)) << type;
      mod->~synth_dsp_mod();
    } else {
      EXPECT_EQ(mod, nullptr) << type;
      for (uint8_t b : obj)
        ASSERT_EQ(b, 0x5A) << "nothing constructed for " << type;
    }
  }
}

TEST(ModRules, EveryKindWritesAFiniteOutputFromAnEmptyRecord) {
  dsp_random_seed(2);
  for (uint8_t ordinal = 1; ordinal <= 47; ++ordinal) {
    mod_rig r(ordinal);
    for (int b = 0; b < 3; ++b) {
      r.run();
      EXPECT_NE(r.out, -12345.0f) << int(ordinal);
      EXPECT_TRUE(std::isfinite(r.out)) << int(ordinal);
    }
  }
}

TEST(ModRules, SlotReferencesDecodeClampedToTheByteRange) {
  struct case_t {
    float slot_value;
    float value;
    float unit;
    float bipolar;
  } cases[] = {
      {-2.0f, 0.0f, 0.0f, -1.0f},   {300.0f, 127.0f, 1.0f, 1.0f},   {64.0f, 64.0f, 0.5f, 0.0f},
      {126.5f, 126.5f, 126.5f / 128.0f, 126.5f / 64.0f - 1.0f}, {std::nanf(""), 0.0f, 0.0f, -1.0f},
  };
  for (const case_t& c : cases) {
    mod_rig r(metapatch_mod::lfo_simple);
    r.slots.value[5] = c.slot_value;
    r.record[1] = 0x80 | 5;
    synth_dsp_mod_process_param_t p{};
    p.record = r.record;
    p.slots = &r.slots;
    const synth_dsp_mod_slot s{p};
    EXPECT_EQ(s.value(1), c.value) << c.slot_value;
    EXPECT_EQ(s.unit(1), c.unit) << c.slot_value;
    EXPECT_EQ(s.bipolar(1), c.bipolar) << c.slot_value;
  }
  // Through a kind: the LFO rate reads the referenced slot.
  for (const auto& [slot_value, increment] : {std::pair{-2.0f, 286331u}, {300.0f, 644170347u}}) {
    mod_rig r(metapatch_mod::lfo_simple);
    r.slots.value[31] = slot_value;
    r.record[metapatch_mod_lfo_simple_param::rate] = 0x80 | 31;
    r.run();
    EXPECT_EQ(static_cast<synth_dsp_mod_lfo_simple*>(r.mod)->lfo.increment, increment);
  }
}

TEST(ModRules, TriggerGateAndAudioBytesOutsideTheirRanges) {
  mod_rig r(metapatch_mod::latch);
  namespace b = metapatch_mod_latch_param;
  r.value_sources[synth_dsp_vs_ctrl1] = 0.75f;
  r.record[b::input] = synth_dsp_vs_ctrl1;
  r.record[b::trigger] = 26; // beyond the 26 lanes: never fires
  std::initializer_list<uint8_t> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                        17, 18, 19, 20, 21, 22, 23, 24, 25};
  EXPECT_EQ(r.run(all), 0.0f);
  r.record[b::trigger] = 25;
  EXPECT_EQ(r.run({25}), 0.75f);
  r.record[b::input] = synth_dsp_vs_source_count; // beyond the sources: 0
  EXPECT_EQ(r.run({25}), 0.0f);

  // Trigger outputs 1..6 fire lanes 20..25; 0 and 7 or more fire nothing.
  mod_rig c(metapatch_mod::count);
  namespace cb = metapatch_mod_count_param;
  c.record[cb::trigger] = lane_mono;
  c.record[cb::steps] = 2;
  c.record[cb::wrap] = 1;
  for (uint8_t o = 0; o < 10; ++o) {
    c.record[cb::trig_out] = o;
    c.run({lane_mono});
    c.run({lane_mono}); // the second count reaches 2
    for (uint8_t lane = lane_mono + 1; lane < synth_dsp_trigger_lane_count; ++lane)
      EXPECT_EQ(c.fired(lane), o >= 1 && o <= 6 && lane == 19 + o) << int(o) << " " << int(lane);
  }

  // Audio source 5 and above: output 0, state kept.
  mod_rig f(metapatch_mod::envelope_follower);
  f.record[metapatch_mod_envelope_follower_param::input] = 3;
  f.record[metapatch_mod_envelope_follower_param::gain] = 32;
  for (float& x : f.main_bus)
    x = 0.25f;
  f.run();
  const float level = f.run();
  EXPECT_GT(level, 0.0f);
  f.record[metapatch_mod_envelope_follower_param::input] = 5;
  EXPECT_EQ(f.run(), 0.0f);
  f.record[metapatch_mod_envelope_follower_param::input] = 3;
  EXPECT_GE(f.run(), level);
}

TEST(ModRules, GlideTimeTable) {
  struct case_t {
    size_t i;
    float blocks;
  } cases[] = {{0, 0.0f},        {31, 97.638f},   {32, 101.181f}, {63, 247.638f},
               {64, 253.937f},   {95, 498.031f},  {96, 606.299f}, {127, 5000.0f}, {128, 5000.0f}};
  for (const case_t& c : cases)
    EXPECT_NEAR(dsp_lut_glide_time[c.i], c.blocks, 5e-4) << c.i;
}

TEST(ModRules, LinearGlideReachesItsTargetInTheTableTime) {
  synth_dsp_mod_linear_glide g;
  // Time value 32: 101 blocks of equal steps, then the target exactly.
  float y = 0.0f;
  for (int b = 0; b < 101; ++b)
    y = g.process(1.0f, 32.0f);
  EXPECT_NEAR(y, 1.0f, 0.02f);
  EXPECT_EQ(g.process(1.0f, 32.0f), 1.0f);
  // Time 0 follows at once; a new target restarts from where the glide is.
  EXPECT_EQ(g.process(0.25f, 0.0f), 0.25f);
  g.process(0.75f, 32.0f);
  EXPECT_NEAR(g.current, 0.25f + 0.5f / 101.181f, 1e-6);
}

// The voice runs the modulator slots in order: a slot reading a higher slot gets that slot's
// output of the previous block, one reading a lower slot gets this block's.
TEST(ModRules, LowerSlotsAreSeenThisBlockAndHigherSlotsTheBlockBefore) {
  using namespace voice_test;
  for (const auto& [read_slot, lag] : {std::pair{4, 1}, {1, 0}}) {
    voice_rig r;
    uint8_t* d = r.bytes();
    auto slot = [&](size_t i) { return d + synth_dsp_slot_offset(patch_section_mod, i); };
    for (size_t i = 0; i < patch_mod_slot_count; ++i)
      std::memset(slot(i), 0, patch_mod_slot_size);
    // Slots 1 and 4 (mod2, mod5): ramps that move every block.
    for (size_t i : {size_t{1}, size_t{4}}) {
      slot(i)[0] = metapatch_mod::time;
      slot(i)[metapatch_mod_time_param::time] = 100;
    }
    // Slot 3 (mod4): the read slot's value passed through.
    slot(3)[0] = metapatch_mod::lerp;
    slot(3)[metapatch_mod_lerp_param::input_begin] = static_cast<uint8_t>(synth_dsp_vs_mod1 + read_slot);
    slot(3)[metapatch_mod_lerp_param::input_end] = static_cast<uint8_t>(synth_dsp_vs_mod1 + read_slot);
    r.reset();
    std::vector<float> read, seen;
    for (int b = 0; b < 20; ++b) {
      r.run();
      read.push_back(r.voice->head.value_sources[synth_dsp_vs_mod1 + read_slot]);
      seen.push_back(r.voice->head.value_sources[synth_dsp_vs_mod1 + 3]);
    }
    EXPECT_GT(read[19], read[10]) << "the source moves";
    for (int b = 1; b < 20; ++b)
      EXPECT_EQ(seen[b], read[b - lag]) << "slot " << read_slot << " block " << b;
  }
}

} // namespace

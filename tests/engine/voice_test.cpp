// The voice's audio path: bus gains, fade, monitor points, meters, expression levels, module
// upkeep and the snapshot head.

#include "engine/dsp/dsp_sine_tables.h"
#include "tests/engine/voice_fixture.h"

#include "engine/fx/reverb/synth_dsp_fx_reverb.h"
#include "engine/osc/basic/synth_dsp_osc_sine.h"
#include "engine/voice/synth_dsp_gain.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

using namespace voice_test;

namespace g = metapatch_general;
namespace mix = metapatch_general_mix_main_param; // the aux mix lists the same bytes
namespace mp = metapatch_mappings_mapping_param;
namespace rp = metapatch_fx_reverb_param;

constexpr size_t osc0 = synth_dsp_slot_offset(patch_section_osc, 0);
constexpr size_t fx0 = synth_dsp_slot_offset(patch_section_fx, 0);
constexpr size_t byte_main_osc1 = synth_dsp_general_byte(g::mix_main, mix::osc1);
constexpr size_t byte_main_osc3 = synth_dsp_general_byte(g::mix_main, mix::osc3);
constexpr size_t byte_main_noise = synth_dsp_general_byte(g::mix_main, mix::noise);
constexpr size_t byte_main_pan = synth_dsp_general_byte(g::mix_main, mix::pan);
constexpr size_t byte_main_source = synth_dsp_general_byte(g::mix_main, mix::noise_source);
constexpr size_t byte_aux_noise = synth_dsp_general_byte(g::mix_aux, mix::noise);
constexpr size_t byte_aux_level = synth_dsp_general_byte(g::mix_aux, mix::level);
constexpr size_t byte_aux_source = synth_dsp_general_byte(g::mix_aux, mix::noise_source);
constexpr size_t byte_reverb_bypass =
    synth_dsp_general_byte(g::reverb, metapatch_general_reverb_param::bypass);

uint8_t* mapping(voice_rig& r, size_t k) {
  return r.bytes() + synth_dsp_slot_offset(patch_section_mappings, k);
}

// Makes the main bus carry the left input at audio-input level `level`, dry, with no oscillator.
void use_input(voice_rig& r, uint8_t level) {
  uint8_t* d = r.bytes();
  d[osc0] = 0;
  d[byte_main_noise] = level;
  d[byte_main_source] = 1; // audio in, left
  d[byte_reverb_bypass] = 1;
  r.reset();
  for (size_t i = 0; i < block; ++i) {
    r.in_left[i] = 1.0f;
    r.in_right[i] = -0.5f;
  }
}

TEST(Voice, MixBytesAreSquaredGains) {
  const struct {
    uint8_t byte;
    float gain;
  } cases[] = {{127, 1.0f}, {64, 0.25f}, {32, 0.0625f}, {0, 0.0f}};
  for (const auto& c : cases) {
    voice_rig r;
    use_input(r, c.byte);
    r.render(1000);
    // Main bus at level 1, panned to the centre: half on each side.
    EXPECT_NEAR(r.out_left[47], 0.5f * c.gain, 1e-4f) << int(c.byte);
    EXPECT_NEAR(r.out_right[47], 0.5f * c.gain, 1e-4f) << int(c.byte);
    r.monitor = synth_dsp_monitor_main_bus;
    r.run();
    EXPECT_NEAR(r.out_left[47], c.gain, 1e-4f) << int(c.byte);
  }
}

TEST(Voice, PanMovesTheMainBusBetweenTheSides) {
  voice_rig r;
    use_input(r, 127);
  r.bytes()[byte_main_pan] = 0;
  r.render(1000);
  EXPECT_NEAR(r.out_left[47], 1.0f, 1e-4f);
  EXPECT_NEAR(r.out_right[47], 0.0f, 1e-4f);
}

TEST(Voice, FirstSixteenBlocksAreSilentThenTheFadeRises) {
  voice_rig r;
    use_input(r, 127);
  for (int b = 0; b < 16; ++b) {
    r.run();
    for (size_t i = 0; i < block; ++i)
      ASSERT_EQ(r.out_left[i], 0.0f) << "block " << b;
  }
  r.run();
  EXPECT_GT(r.out_left[0], 0.0f) << "the 17th block begins the fade-in";
  EXPECT_LT(r.out_left[47], 0.5f);
  EXPECT_EQ(r.voice->fade_counter(), 17u);
}

TEST(Voice, FadeOutReportsSilenceThenSoftResetMutesSixteenBlocks) {
  voice_rig r;
    use_input(r, 127);
  r.render(300);
  ASSERT_NEAR(r.out_left[47], 0.5f, 1e-3f);
  int blocks = 0;
  do {
    r.run(true);
    ++blocks;
  } while (!r.last_result && blocks < 1000);
  // The fade falls by 0.9942582 per sample from ~1 to below 0.0001: about 1600 samples.
  EXPECT_GE(blocks, 30);
  EXPECT_LE(blocks, 40);
  EXPECT_LT(std::fabs(r.out_left[47]), 1e-4f);
  r.reset();
  for (int b = 0; b < 16; ++b) {
    r.run();
    EXPECT_TRUE(r.last_result) << "muted blocks after a fade-out report silence";
    for (size_t i = 0; i < block; ++i)
      ASSERT_EQ(r.out_left[i], 0.0f);
  }
  r.run();
  EXPECT_FALSE(r.last_result);
  EXPECT_GT(r.out_left[47], 0.0f);
}

TEST(Voice, HardResetRisesAtOnce) {
  voice_rig r;
    use_input(r, 127);
  r.render(300);
  r.reset();
  r.run();
  EXPECT_GT(r.out_left[47], 0.0f);
}

TEST(Voice, FadeCounterSaturates) {
  EXPECT_EQ(synth_dsp_saturating_increment(0), 1u);
  EXPECT_EQ(synth_dsp_saturating_increment(UINT32_MAX - 1), UINT32_MAX);
  EXPECT_EQ(synth_dsp_saturating_increment(UINT32_MAX), UINT32_MAX);
}

TEST(Voice, MonitorPointsRouteTheirSignalToBothSides) {
  struct expectation {
    synth_dsp_monitor_point_t point;
    float left, right;
  };
  // Left input 1 to the main bus, right input -0.5 to the aux bus; aux level 0 normally.
  const expectation cases[] = {
      {synth_dsp_monitor_main_bus, 1.0f, 1.0f},
      {synth_dsp_monitor_aux_bus, -0.5f, -0.5f},
      {synth_dsp_monitor_fx1, 0.0f, 0.0f},                       // empty effect slot: silence
      {static_cast<synth_dsp_monitor_point_t>(4), 0.0f, 0.0f},   // likewise
      {synth_dsp_monitor_osc1, 0.0f, 0.0f},                      // no oscillator
      {synth_dsp_monitor_reverb, 0.0f, 0.0f},                    // bypassed reverb
      {synth_dsp_monitor_none, 0.5f, 0.5f},                      // normal output
      {static_cast<synth_dsp_monitor_point_t>(200), 0.5f, 0.5f}, // any value above 10
  };
  for (const expectation& c : cases) {
    voice_rig r;
    use_input(r, 127);
    r.bytes()[byte_aux_noise] = 127;
    r.bytes()[byte_aux_source] = 2; // audio in, right
    r.monitor = c.point;
    r.render(1000);
    EXPECT_NEAR(r.out_left[47], c.left, 1e-4f) << int(c.point);
    EXPECT_NEAR(r.out_right[47], c.right, 1e-4f) << int(c.point);
  }
}

TEST(Voice, MonitorOfAnEffectFollowsItsBus) {
  voice_rig r;
    use_input(r, 127);
  uint8_t* d = r.bytes();
  d[fx0] = metapatch_fx::reverb;
  d[fx0 + rp::bus] = 0; // main
  d[fx0 + rp::send] = 127;
  d[fx0 + rp::dry_wet] = 0; // dry
  r.reset();
  r.monitor = synth_dsp_monitor_fx1;
  r.render(1000);
  EXPECT_NEAR(r.out_left[47], 1.0f, 1e-3f) << "the main bus after the effect (dry)";
  d[fx0 + rp::bus] = 1; // aux: the aux bus carries nothing
  r.render(1000);
  EXPECT_NEAR(r.out_left[47], 0.0f, 1e-3f);
}

TEST(Voice, MonitorOfAnOscillatorIgnoresMixEffectsAndPan) {
  dsp_random_seed(3);
  voice_rig r;
  r.bytes()[byte_main_osc1] = 0; // not in the mix at all
  r.reset();
  r.press(69, 127);
  r.monitor = synth_dsp_monitor_osc1;
  r.render(300);
  const std::vector<float> x = r.render(500);
  EXPECT_NEAR(amplitude_at(x, 440.0), 1.0f, 0.01f);
  EXPECT_NEAR(r.out_left[20], r.out_right[20], 0.0f);
}

TEST(Voice, ReverbMonitorOutputsTheWetSignal) {
  voice_rig r;
    use_input(r, 127);
  r.bytes()[byte_reverb_bypass] = 0;
  r.monitor = synth_dsp_monitor_reverb;
  r.render(500);
  EXPECT_GT(rms(r.render(100)), 0.01f);
  r.bytes()[byte_reverb_bypass] = 1;
  r.run();
  EXPECT_EQ(r.out_left[47], 0.0f) << "a bypassed reverb outputs nothing";
}

// Meter value of a steady level a: 0 below 0.02, 1 above 0.92, else tenths of 10 - 10 (1 - a)^8.
TEST(Voice, MetersQuantiseTheFollowedLevel) {
  const struct {
    float level, meter;
  } cases[] = {{0.01f, 0.0f}, {0.1f, 0.5f}, {0.2f, 0.8f}, {0.5f, 0.9f}, {0.95f, 1.0f}};
  for (const auto& c : cases) {
    voice_rig r;
    use_input(r, 127);
    r.snapshot = true;
    for (size_t i = 0; i < block; ++i)
      r.in_left[i] = c.level;
    r.render(1000);
    EXPECT_FLOAT_EQ(r.meters[3], c.meter) << c.level;                   // main bus after mixing
    EXPECT_FLOAT_EQ(r.meters[4], c.meter) << c.level;                   // empty effect slots pass it on
    EXPECT_FLOAT_EQ(r.meters[8], c.meter) << c.level;
    EXPECT_FLOAT_EQ(r.meters[10], c.meter) << c.level;                  // reverb send 127 = 1
    EXPECT_FLOAT_EQ(r.meters[14], 0.0f) << c.level;                     // aux bus
    EXPECT_EQ(r.voice->head.meters, r.meters);
  }
}

TEST(Voice, OscillatorMetersCarryTheMixGain) {
  dsp_random_seed(3);
  voice_rig r;
  r.bytes()[byte_main_osc1] = 64;
  r.snapshot = true;
  r.reset();
  r.press(69, 127);
  r.render(1000);
  // A full-scale sine follows to 2/pi: meter 0.9 times the main gain 0.25.
  EXPECT_FLOAT_EQ(r.meters[0], 0.25f * 0.9f);
  EXPECT_FLOAT_EQ(r.meters[11], 0.9f) << "aux send of oscillator 1 is 127: gain 1";
}

// Every oscillator lists its extra target `expression` first.
constexpr uint8_t osc_expression_target = 0;

TEST(Voice, ExpressionLevelsAddAndClip) {
  dsp_random_seed(3);
  voice_rig r;
  // Mapping 0 (general expression): constant 1 at scale 64 = 0.5.
  mapping(r, 0)[mp::source] = 45;
  mapping(r, 0)[mp::scale] = 64;
  r.reset();
  r.press(69, 127);
  r.monitor = synth_dsp_monitor_osc1;
  r.render(300);
  EXPECT_NEAR(amplitude_at(r.render(500), 440.0), 0.5f, 0.01f);
  // Oscillator 1's own expression adds 0.75: 1.25 clips to 1.
  uint8_t* m = mapping(r, 5);
  m[mp::source] = 45;
  m[mp::destination_module] = 8;
  m[mp::destination_param] = osc_expression_target;
  m[mp::amount] = 127;
  m[mp::max] = 127;
  m[mp::curve] = 64;
  m[mp::scale] = 96;
  r.render(300);
  EXPECT_NEAR(amplitude_at(r.render(500), 440.0), 1.0f, 0.01f);
  // With only the oscillator's own expression mapped, the others fall to 0.
  mapping(r, 0)[mp::source] = 0;
  r.render(300);
  EXPECT_NEAR(amplitude_at(r.render(500), 440.0), 0.75f, 0.01f);
}

TEST(Voice, EffectOrdinalsWithoutAModuleLeaveBothBusesBitIdentical) {
  std::vector<float> reference;
  for (uint8_t ordinal : {0, 36, 255}) {
    voice_rig r;
    use_input(r, 127);
    uint8_t* d = r.bytes();
    d[byte_aux_noise] = 127;
    d[byte_aux_source] = 2;
    d[byte_aux_level] = 127;
    for (size_t i = 0; i < patch_fx_slot_count; ++i)
      d[synth_dsp_slot_offset(patch_section_fx, i)] = ordinal;
    r.reset();
    std::vector<float> out;
    for (int b = 0; b < 200; ++b) {
      r.run();
      out.insert(out.end(), r.out_left, r.out_left + block);
      out.insert(out.end(), r.out_right, r.out_right + block);
    }
    EXPECT_EQ(r.voice->effect(0), nullptr);
    if (ordinal == 0)
      reference = out;
    else
      EXPECT_EQ(std::memcmp(out.data(), reference.data(), out.size() * sizeof(float)), 0) << int(ordinal);
  }
}

TEST(Voice, EmptyEffectSlotKeepsItsModuleUntilAnotherOrdinal) {
  voice_rig r;
    use_input(r, 127);
  uint8_t* d = r.bytes();
  d[fx0] = metapatch_fx::reverb;
  r.run();
  synth_dsp_fx* built = r.voice->effect(0);
  ASSERT_NE(built, nullptr);
  r.render(10);
  const int32_t position = static_cast<synth_dsp_fx_reverb*>(built)->reverb.write_index;
  d[fx0] = 0;
  r.render(5);
  d[fx0] = 200;
  r.render(5);
  EXPECT_EQ(r.voice->effect(0), built);
  EXPECT_EQ(static_cast<synth_dsp_fx_reverb*>(built)->reverb.write_index, position) << "not run while empty";
  d[fx0] = metapatch_fx::reverb;
  r.run();
  EXPECT_EQ(r.voice->effect(0), built);
  EXPECT_NE(static_cast<synth_dsp_fx_reverb*>(built)->reverb.write_index, position) << "resumes its state";
  d[fx0] = metapatch_fx::delay; // another ordinal: the old module goes, the new one is built
  r.run();
  ASSERT_NE(r.voice->effect(0), nullptr);
  EXPECT_EQ(dynamic_cast<synth_dsp_fx_reverb*>(r.voice->effect(0)), nullptr);
}

TEST(Voice, ResetRebuildsEveryModuleAndOscillatorOrdinalZeroDestroys) {
  dsp_random_seed(3);
  voice_rig r;
  r.reset();
  r.press(69, 127);
  r.render(20);
  auto* sine = static_cast<synth_dsp_osc_sine*>(r.voice->oscillator(0));
  ASSERT_NE(sine, nullptr);
  EXPECT_NE(sine->phase, 0.0f);
  r.reset();
  EXPECT_EQ(sine->phase, 0.0f) << "a fresh module in the same memory";
  EXPECT_EQ(sine->increment, 0.001f);
  r.bytes()[osc0] = 61;
  r.run();
  EXPECT_EQ(r.voice->oscillator(0), nullptr);
}

TEST(Voice, ResetLeavesMappingSmoothersMidRamp) {
  voice_rig r;
    use_input(r, 127);
  uint8_t* m = mapping(r, 9);
  m[mp::source] = 45;                    // constant
  m[mp::destination_module] = 2;         // mix_main
  m[mp::destination_param] = mix::noise; // audio input level
  m[mp::amount] = 0;                     // -1
  m[mp::max] = 127;
  m[mp::curve] = 64;
  m[mp::smoothing] = 127; // 5000 blocks
  m[mp::scale] = 127;
  r.render(100);
  const float before = r.voice->mapping_smoother(9).current;
  EXPECT_NEAR(before, 100.0f / 5000.0f, 1e-3f);
  r.reset();
  r.run();
  EXPECT_NEAR(r.voice->mapping_smoother(9).current, 101.0f / 5000.0f, 1e-3f);
}

TEST(Voice, SnapshotHeadReportsTargetsLanesAndTime) {
  voice_rig r;
    use_input(r, 127);
  uint8_t* m = mapping(r, 4);
  m[mp::source] = 2;             // control A
  m[mp::destination_module] = 2; // mix_main
  m[mp::destination_param] = mix::osc3;
  m[mp::amount] = 127;
  m[mp::max] = 127;
  m[mp::curve] = 64;
  m[mp::scale] = 127;
  r.bytes()[byte_main_osc3] = 0;
  r.input.controls[0] = 80.7f / 127.0f;
  r.snapshot = true;
  r.run(); // the control value reaches the value sources
  r.run();
  const patch_snapshot_t& head = r.voice->head;
  EXPECT_EQ(head.target_offset[0], static_cast<int>(byte_main_osc3));
  EXPECT_EQ(head.target_value[0], 80);
  // The default patch's own mappings take the next slots: 2 to the fine pitch, 1 to the morph,
  // 0 to the general expression (an extra target); the rest are free.
  constexpr size_t byte_fine = synth_dsp_general_byte(g::general, metapatch_general_general_param::fine);
  constexpr size_t byte_morph = synth_dsp_general_byte(g::macros, metapatch_general_macros_param::morph);
  EXPECT_EQ(head.target_offset[1], static_cast<int>(byte_fine));
  EXPECT_EQ(head.target_offset[2], static_cast<int>(byte_morph));
  EXPECT_EQ(head.target_offset[3], -1);
  EXPECT_EQ(head.target_offset[4], -1);
  EXPECT_EQ(r.bytes()[byte_main_osc3], 0);
  EXPECT_EQ(head.time, r.time - 1);
  EXPECT_FLOAT_EQ(head.value_sources[2], 80.7f / 127.0f);
  EXPECT_EQ(head.value_sources[45], 1.0f);
  EXPECT_FLOAT_EQ(r.mapping_outputs[4], 80.7f / 127.0f);

  patch_snapshot_values_t copy;
  std::memset(&copy, 0xFF, sizeof(copy));
  patch_snapshot_copy(head, copy);
  EXPECT_EQ(copy.target_offset[0], 34);
  EXPECT_EQ(copy.mapping_outputs[4], r.mapping_outputs[4]);
  EXPECT_EQ(copy.meters[3], r.meters[3]);
  EXPECT_EQ(copy.time, head.time);
  EXPECT_EQ(std::memcmp(copy.value_sources, head.value_sources, sizeof(copy.value_sources)), 0);

  patch_snapshot_t detached = head;
  detached.meters = nullptr;
  detached.mapping_outputs = nullptr;
  patch_snapshot_copy(detached, copy);
  EXPECT_EQ(copy.meters[3], 0.0f);
  EXPECT_EQ(copy.mapping_outputs[4], 0.0f);
}

} // namespace

// The voice steps its smoothers side by side in the lanes of vectors: each lane gives, sample by
// sample, the very gains and final state of that smoother stepped alone, whether every smoother is
// at rest, all move, or some of each; at rest only the constant first gain is written.
TEST(Voice, GainLanesStepEachSmootherAsItsOwnLoopDoes) {
  constexpr size_t n = synth_dsp_block_size;
  constexpr float c25 = dsp_one_pole_25ms_per_sample;
  constexpr float c100 = dsp_one_pole_100ms_per_sample;
  struct case_t {
    const char* name;
    float moving; // lanes 0, 5 and 15 start here and follow 0.8 (0.8: at rest)
  };
  for (const case_t& c : {case_t{"at rest", 0.8f}, case_t{"three move", 0.0f}, case_t{"three move down", 1.0f}}) {
    SCOPED_TRACE(c.name);
    float state[synth_dsp_gain_lane_count];
    float alone[synth_dsp_gain_lane_count];
    synth_dsp_gain_lane_t lanes[synth_dsp_gain_lane_count];
    for (size_t j = 0; j < synth_dsp_gain_lane_count; ++j) {
      const bool moves = j == 0 || j == 5 || j == 15;
      const float rest = 0.05f * static_cast<float>(j); // a fixed point: target and state alike
      state[j] = alone[j] = moves ? c.moving : rest;
      lanes[j] = {&state[j], moves ? 0.8f : rest, j % 2 ? c25 : c100};
    }
    alignas(16) float gains[synth_dsp_gain_lane_count][n];
    const bool moving = synth_dsp_gain_lanes(lanes, gains);
    EXPECT_EQ(moving, c.moving != 0.8f);
    for (size_t j = 0; j < synth_dsp_gain_lane_count; ++j) {
      for (size_t i = 0; i < (moving ? n : 1); ++i) {
        if (moving)
          alone[j] = synth_dsp_gain_step(alone[j], lanes[j].target, lanes[j].c);
        ASSERT_EQ(std::bit_cast<uint32_t>(gains[j][i]), std::bit_cast<uint32_t>(alone[j])) << j << " " << i;
      }
      EXPECT_EQ(std::bit_cast<uint32_t>(state[j]), std::bit_cast<uint32_t>(alone[j])) << j;
    }
  }
}

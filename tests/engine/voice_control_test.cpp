// The voice's control path: note events on the trigger lanes, gates, clock divisions, glide and
// bend, note sources, the velocity envelope, macros and the value sources from the input.

#include "tests/engine/voice_fixture.h"

#include "engine/dsp/dsp_math.h"
#include "patch/metapatch_modules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace voice_test;

namespace g = metapatch_general;
namespace velenv = metapatch_general_velocity_envelope_param;
namespace macros = metapatch_general_macros_param;
namespace macros2 = metapatch_general_macros2_param;

// Drives a single voice block by block and checks the control values it publishes: trigger lanes,
// gate lanes, note sources and value sources. Patch bytes are written first, reset hands them to
// the voice, then the input is changed and run renders one block. Each run clears the note-on flag
// and advances the block time, so a press counts as new for one block only, while clock ticks move
// only where a test increments them.
constexpr size_t byte_glide_time = synth_dsp_general_byte(g::general, metapatch_general_general_param::glide_time);
constexpr size_t byte_glide_type = synth_dsp_general_byte(g::general, metapatch_general_general_param::glide_type);

struct lanes {
  uint8_t mono, legato, note_on, legato_end, note_change;
};

// Copies the lanes by value, so a result kept from one block is not changed by the next run.
lanes note_lanes(const voice_rig& r) {
  const uint8_t* t = r.voice->trigger_lanes();
  return {t[1], t[2], t[3], t[4], t[5]};
}

TEST(VoiceControl, PolyNoteFiresMonoLegatoAndNoteOnAndJumpsThePitch) {
  voice_rig r;
  // A long glide makes the check below meaningful: a first note that glided would not read exactly
  // 60 after one block.
  r.bytes()[byte_glide_time] = 100;
  r.bytes()[byte_glide_type] = 1; // constant time
  r.reset();
  r.render(5);
  r.press(60);
  r.run();
  const lanes l = note_lanes(r);
  EXPECT_EQ(l.mono, 1);
  // A first note fires both mono and legato; a note added while another is held fires mono without
  // legato, as the next test shows.
  EXPECT_EQ(l.legato, 1);
  EXPECT_EQ(l.note_on, 1);
  EXPECT_EQ(l.legato_end, 0);
  EXPECT_EQ(l.note_change, 0);
  EXPECT_EQ(r.voice->note_sources()[1], 60.0f) << "a new note does not glide";
  EXPECT_EQ(r.voice->head.gate_lanes[1], 1);
  r.run();
  const lanes after = note_lanes(r);
  EXPECT_EQ(after.mono + after.legato + after.note_on, 0) << "events last one block";
}

TEST(VoiceControl, MonoLegatoChangesTheNoteAndGlides) {
  voice_rig r;
  r.bytes()[byte_glide_time] = 100;
  r.bytes()[byte_glide_type] = 1;
  r.reset();
  r.press(60);
  r.render(10);
  r.press(67);
  // Must follow press, which sets the flag, and precede run, which consumes it.
  r.input.note_on = false; // a second key on a mono voice is no new note-on
  r.run();
  const lanes l = note_lanes(r);
  EXPECT_EQ(l.mono, 1);
  EXPECT_EQ(l.legato, 0);
  EXPECT_EQ(l.note_change, 1);
  const float pitch = r.voice->note_sources()[1];
  EXPECT_GT(pitch, 60.0f);
  // A jump would already read 67; after one block of a glide lasting about 1060, the pitch has
  // barely left 60.
  EXPECT_LT(pitch, 61.0f) << "glides from the old pitch";
  EXPECT_EQ(r.voice->note_sources()[8], 60.0f) << "previous note";

  r.release_all();
  r.run();
  EXPECT_EQ(note_lanes(r).legato_end, 1);
  r.render(1100); // glide byte 100: about 1060 blocks
  EXPECT_NEAR(r.voice->note_sources()[1], 67.0f, 1e-3f) << "keeps the last note after the release";
  EXPECT_EQ(r.voice->head.gate_lanes[1], 0);
}

TEST(VoiceControl, ExpressionControllerOpensTheGateSixteenBlocksLater) {
  voice_rig r;
  r.reset();
  r.input.expression_active = true;
  r.input.expression = 1.0f;
  r.press(60);
  // The gate stays closed for blocks 0 to 15 and opens in the seventeenth. By then run has long
  // cleared the note-on flag and the stamp lies 16 blocks back, yet the note-on lane must still
  // fire.
  for (int b = 0; b < 16; ++b) {
    r.run();
    ASSERT_EQ(r.voice->head.gate_lanes[1], 0) << b;
  }
  r.run();
  EXPECT_EQ(r.voice->head.gate_lanes[1], 1);
  EXPECT_EQ(note_lanes(r).note_on, 1) << "the retrigger comes 16 ms after the note-on: still in the window";
}

TEST(VoiceControl, NoteOnLaneUsesASignedWindow) {
  const struct {
    int32_t stamp_after_block; // note-on time minus block time
    uint8_t fires;
  } cases[] = {{0, 1}, {1, 1}, {5, 1}, {-1, 0}};
  for (const auto& c : cases) {
    voice_rig r;
    r.reset();
    r.press(60);
    // Overrides the stamp set by press. The cast makes -1 wrap in unsigned arithmetic, so with
    // time 1000 the stamp becomes 999, one block in the past, and the lane must stay silent while
    // mono still fires.
    r.input.note_on_time = r.time + static_cast<uint32_t>(c.stamp_after_block);
    r.run();
    EXPECT_EQ(note_lanes(r).note_on, c.fires) << c.stamp_after_block;
    EXPECT_EQ(note_lanes(r).mono, 1);
  }
}

TEST(VoiceControl, ClockDivisionsFireOnePeriodAfterTheRestart) {
  voice_rig r;
  r.reset();
  // Starts away from a multiple of 24 (5000 = 208 * 24 + 8), so divisions taken from the absolute
  // count would fire at block 16 rather than 24. Block b sees tick 5000 + b, which makes block
  // numbers equal ticks since the start.
  r.input.clock_ticks = 5000;
  std::vector<int> quarter, fastest;
  for (int b = 0; b <= 72; ++b) {
    r.run();
    if (r.voice->trigger_lanes()[12])
      quarter.push_back(b);
    // Only the first eight blocks are kept, enough for three firings of the fastest division.
    if (r.voice->trigger_lanes()[19] && b < 8)
      fastest.push_back(b);
    ++r.input.clock_ticks;
  }
  EXPECT_EQ(quarter, (std::vector<int>{24, 48, 72})) << "div1_4: every 24 ticks";
  EXPECT_EQ(fastest, (std::vector<int>{2, 4, 6})) << "div1_48: every 2 ticks";
}

TEST(VoiceControl, ValueSourcesFromTheInput) {
  voice_rig r;
  r.reset();
  r.input.controls[0] = 0.25f;
  r.input.controls[3] = 0.75f;
  r.input.hold = true;
  r.input.bend = 1.0f;
  r.press(61);
  r.run();
  // Points into the voice's live array, so later reads see the newest block; the value at 46 is
  // copied before the second run for that reason.
  const float* vs = r.voice->head.value_sources;
  EXPECT_EQ(vs[2], 0.25f);
  EXPECT_EQ(vs[5], 0.75f);
  EXPECT_EQ(vs[8], 1.0f);
  EXPECT_EQ(r.voice->head.gate_lanes[3], 1);
  // 61 modulo 12 is 1, and dividing by 11 maps the twelve pitch classes onto 0 to 1.
  EXPECT_FLOAT_EQ(vs[9], 1.0f / 11.0f) << "pitch class of C#";
  // One step of a one-pole smoother from 0 towards 1 leaves 1 minus its coefficient.
  EXPECT_FLOAT_EQ(vs[7], 1.0f - dsp_one_pole_50ms_per_block) << "bend smoothed per block";
  EXPECT_EQ(vs[45], 1.0f);
  const float first = vs[46];
  r.run();
  EXPECT_GE(vs[46], 0.0f);
  EXPECT_LT(vs[46], 1.0f);
  EXPECT_NE(vs[46], first);
  EXPECT_FLOAT_EQ(vs[6], 61.0f / 127.0f) << "pitch without glide or bend in semitones";
}

TEST(VoiceControl, ChordPositionsAndExtremes) {
  voice_rig r;
  r.reset();
  r.press(64, 127);
  r.press(55, 64);
  r.press(70, 32);
  r.run();
  const float* notes = r.voice->note_sources();
  // Positions follow the order of pressing, not pitch; the two sources after them hold the lowest
  // and highest note.
  EXPECT_EQ(notes[3], 64.0f);
  EXPECT_EQ(notes[4], 55.0f);
  EXPECT_EQ(notes[5], 70.0f);
  EXPECT_EQ(notes[6], 55.0f);
  EXPECT_EQ(notes[7], 70.0f);
  for (size_t k = 0; k < 3; ++k)
    EXPECT_EQ(r.voice->head.gate_lanes[4 + k], 1);
  EXPECT_FLOAT_EQ(r.voice->head.value_sources[43], 64.0f / 127.0f);
  // Zero velocity frees the position while the chord count stays 3, so its gate closes but the
  // other positions do not move up.
  r.input.chord.velocities[1] = 0;
  r.run();
  EXPECT_EQ(r.voice->head.gate_lanes[5], 0);
  EXPECT_EQ(notes[4], 55.0f) << "a freed position keeps its note";
}

TEST(VoiceControl, VelocityEnvelopeFollowsTheVelocityMode) {
  const struct {
    uint8_t follow;
    uint8_t velocity;
    float sustain;
  } cases[] = {{2, 10, 1.0f}, {1, 127, 1.0f / 128.0f}, {0, 64, 0.5f}, {0, 1, 0.0f}, {0, 127, 1.0f}};
  // With follow 2 a velocity of 10 still gives full sustain, and with follow 1 even 127 gives only
  // 1/128. With follow 0, velocity 64 gives 0.5; the tolerance is tight enough to reject 64 / 127,
  // about 0.504.
  for (const auto& c : cases) {
    voice_rig r;
    uint8_t* d = r.bytes();
    uint8_t* env = d + synth_dsp_slot_offset(patch_section_general, g::velocity_envelope);
    // The fill includes the follow byte and has to come before the two assignments, which it would
    // otherwise wipe out.
    std::fill(env, env + velenv::follow + 1, 0); // zero times: attack and decay take no time
    env[velenv::sustain_max] = 127; // sustain at full velocity
    env[velenv::follow] = c.follow;
    r.reset();
    r.press(60, c.velocity);
    r.render(3);
    EXPECT_NEAR(r.voice->head.value_sources[11], c.sustain, 1e-3f) << int(c.follow) << " " << int(c.velocity);
    EXPECT_EQ(r.voice->head.value_sources[1], r.voice->head.value_sources[11]) << "the expression follows it";
  }
}

TEST(VoiceControl, MacrosMorphBetweenTheirTwoSettings) {
  voice_rig r;
  uint8_t* d = r.bytes();
  d[synth_dsp_general_byte(g::macros, macros::macro1)] = 0;
  d[synth_dsp_general_byte(g::macros2, macros2::macro1)] = 127; // its second setting
  d[synth_dsp_general_byte(g::macros, macros::macro14)] = 64;
  d[synth_dsp_general_byte(g::macros2, macros2::macro14)] = 0;
  // Morph half way (control A adds to it through the default mapping).
  d[synth_dsp_general_byte(g::macros, macros::morph)] = 64;
  r.reset();
  r.run();
  EXPECT_FLOAT_EQ(r.voice->head.value_sources[28], 0.5f);
  EXPECT_FLOAT_EQ(r.voice->head.value_sources[41], 0.25f);
  // Raising the control takes the morph to its upper end, where macro 1 reads its second setting
  // alone.
  r.input.controls[0] = 1.0f;
  r.render(2);
  EXPECT_FLOAT_EQ(r.voice->head.value_sources[28], 1.0f);
}

} // namespace

namespace {

TEST(VoiceControl, ArpeggiatorStepsOnTheClockAndDrivesThePitch) {
  voice_test::voice_rig r;
  uint8_t* d = r.bytes();
  const uint8_t arp[8] = {0, 6, 64, 64, 1, 64, 64, 1}; // up, every 24 ticks, gate a full step, enabled
  std::copy(arp, arp + 8, d + synth_dsp_slot_offset(patch_section_general, metapatch_general::arp));
  r.reset();
  // The higher note is pressed first, so the expected 60, 64, 60 can only come from sorting by
  // pitch, not from the order of pressing.
  r.press(64, 100);
  r.press(60, 50);
  std::vector<int> steps;
  std::vector<float> pitches;
  for (int b = 0; b < 60; ++b) {
    r.run();
    // The first step fires at block 0 without waiting for a clock period; the next ones follow at
    // ticks 24 and 48.
    if (r.voice->trigger_lanes()[24]) {
      steps.push_back(b);
      pitches.push_back(r.voice->note_sources()[1]);
    }
    ++r.input.clock_ticks;
  }
  EXPECT_EQ(steps, (std::vector<int>{0, 24, 48}));
  EXPECT_EQ(pitches, (std::vector<float>{60.0f, 64.0f, 60.0f})) << "up: lowest first";
  // The loop ends at block 59, 11 ticks into the third step, so a full-step gate is still open.
  EXPECT_EQ(r.voice->head.gate_lanes[2], 1) << "gate open through the step that began at 48";
  // That step plays note 60, which was pressed with velocity 50.
  EXPECT_FLOAT_EQ(r.voice->head.value_sources[10], 50.0f / 127.0f);
}

} // namespace

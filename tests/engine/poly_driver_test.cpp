// The engine block driver: tempo clock, clock position, bend in semitones with MPE, and the
// resets that polyphony and mode changes bring.

#include "tests/engine/poly_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace poly_test;

// The period counts 100 ns units at 24 ticks per quarter note, rounded down: 600000000 / (60 * 24)
// = 416666.67 gives 416666. Tempo 0 has no finite period and yields the largest value instead of
// dividing by zero.
TEST(PolyDriver, TempoSetsTheTickPeriod) {
  const struct {
    uint32_t bpm;
    uint32_t period;
  } cases[] = {{120, 208333}, {60, 416666}, {500, 50000}, {5, 5000000}, {0, UINT32_MAX}};
  poly_rig rig;
  EXPECT_EQ(rig->tick_period(), 208333u);
  for (const auto& c : cases) {
    rig->set_tempo(c.bpm);
    rig.run();
    EXPECT_EQ(rig->tick_period(), c.period) << c.bpm;
  }
}

TEST(PolyDriver, InternalClockRuns48TicksPerSecondAt120) {
  poly_rig rig;
  rig.run();
  // The first block only sets the time base, so N blocks advance the clock by N - 1 ms.
  EXPECT_EQ(rig->clock_ticks(), 0.0);
  rig.run(1000);
  // The period is a whole number of 100 ns (208333): 48.00008 ticks.
  EXPECT_NEAR(rig->clock_ticks(), 48.0, 1e-4);
  EXPECT_EQ(rig->block_input(0).clock_ticks, 48u);
  rig->set_tempo(60);
  rig.run(1000);
  // The tempo change keeps the position: one second at 60 adds 24 ticks to the 48 already counted.
  EXPECT_NEAR(rig->clock_ticks(), 72.0, 2e-4);
}

TEST(PolyDriver, MidiClockTakesOverAndHandsBackAfterOneSecond) {
  poly_rig rig;
  rig.run(100);
  const double before = rig->clock_ticks();
  for (int i = 0; i < 25; ++i) {
    rig.send({0xF8});
    rig.run(20);
  }
  EXPECT_TRUE(rig->is_using_external_clock());
  EXPECT_NEAR(rig->clock_ticks(), before + 25.0, 1e-9) << "only clock messages move the clock";
  const double external = rig->clock_ticks();
  // The last clock message came 20 ms earlier, so these blocks end 999 ms after it, just inside
  // the timeout; the next 30 cross it.
  rig.run(980);
  EXPECT_EQ(rig->clock_ticks(), external) << "a second without clock: still waiting";
  EXPECT_TRUE(rig->is_using_external_clock());
  rig.run(30);
  EXPECT_FALSE(rig->is_using_external_clock());
  EXPECT_GT(rig->clock_ticks(), external);
}

TEST(PolyDriver, TimeJumpAndStartResetTheClock) {
  poly_rig rig;
  rig.run(500);
  // 500 blocks span 499 ms, and 499 * 0.048 = 23.952 ticks.
  EXPECT_NEAR(rig->clock_ticks(), 23.952, 1e-3);
  rig.now += 2000;
  rig.run();
  EXPECT_EQ(rig->clock_ticks(), 0.0);
  rig.run(100);
  rig.now -= 50; // time running backwards counts as a jump too
  rig.run();
  EXPECT_EQ(rig->clock_ticks(), 0.0);
  rig.run(100);
  rig.send({0xFA});
  rig.run();
  EXPECT_NEAR(rig->clock_ticks(), 0.048, 1e-6) << "start: beat one, then this block's time";
}

TEST(PolyDriver, HostPositionWrapsToThirtyTwoBits) {
  poly_rig rig;
  rig.run();
  const struct {
    double ticks;
    // The fraction is dropped towards zero, so -0.5 gives 0 where rounding down would give
    // 0xFFFFFFFF. Whole negatives wrap: -24 becomes 2^32 - 24. NaN reads as 0.
    uint32_t position;
  } cases[] = {{96.7, 96}, {-24.0, 0xFFFFFFE8u}, {-0.5, 0}, {4294967296.0 + 5.0, 5}, {std::nan(""), 0}};
  for (const auto& c : cases) {
    rig.host_ticks = &c.ticks;
    rig.run();
    EXPECT_EQ(rig->block_input(1).clock_ticks, c.position) << c.ticks;
  }
}

TEST(PolyDriver, ClockSourceChangeRestartsTheVoiceClocks) {
  poly_rig rig;
  rig.run();
  EXPECT_FALSE(rig->block_input(0).clock_restart);
  const double position = 10.0;
  rig.host_ticks = &position;
  rig.run();
  // The restart flag lasts one block and is raised on both changes, to the host position and back
  // from it.
  EXPECT_TRUE(rig->block_input(0).clock_restart);
  rig.run();
  EXPECT_FALSE(rig->block_input(0).clock_restart);
  rig.host_ticks = nullptr;
  rig.run();
  EXPECT_TRUE(rig->block_input(0).clock_restart);
}

TEST(PolyDriver, BendInSemitones) {
  poly_rig rig;
  rig.run();
  rig.send({0x90, 60, 100, 0xE0, 0x00, 0x00});
  rig.run();
  const size_t v = rig.voice_holding(60);
  EXPECT_FLOAT_EQ(rig->block_input(v).bend_semitones, -2.0f);
  EXPECT_FLOAT_EQ(rig->block_input(v).bend, -1.0f);
}

TEST(PolyDriver, MpeMemberBendAddsToTheMasterChannel) {
  poly_rig rig;
  rig->set_mpe(true);
  rig.run();
  // The data bytes 0x00, 0x60 make 0x60 * 128 = 12288, which is 4096 above the centre of 8192; the
  // highest value, 16383, lies 8191 above it.
  const float half = 4096.0f / 8191.0f; // bend 0x6000
  rig.send({0x91, 60, 100, 0xE1, 0x00, 0x60, 0xE0, 0x00, 0x60});
  rig.send({0xB0, 1, 64, 0xB1, 1, 127});
  rig.run();
  const synth_input_t& in = rig->block_input(rig.voice_holding(60));
  // The master channel bends over 2 semitones and the member over 48, each scaled before adding:
  // about 1 + 24 = 25. The normalized bend divides the sum by the larger range.
  const float s = 2.0f * half + 48.0f * half;
  EXPECT_NEAR(in.bend_semitones, 25.0f, 0.01f);
  EXPECT_FLOAT_EQ(in.bend_semitones, s);
  EXPECT_FLOAT_EQ(in.bend, s / 48.0f);
  EXPECT_FLOAT_EQ(in.controls[0], 1.0f) << "member and master controls add and clip";

  // Both bends at full would add up to 2 + 48 = 50 semitones.
  rig.send({0xE1, 0x7F, 0x7F, 0xE0, 0x7F, 0x7F});
  rig.run();
  EXPECT_FLOAT_EQ(rig->block_input(rig.voice_holding(60)).bend_semitones, 48.0f) << "clamped to the larger range";
  EXPECT_FLOAT_EQ(rig->block_input(rig.voice_holding(60)).bend, 1.0f);
}

TEST(PolyDriver, PolyphonyIsClampedToTheVoices) {
  poly_rig rig;
  const struct {
    uint64_t set;
    uint64_t stored;
  } cases[] = {{0, 1}, {1, 1}, {7, 7}, {16, 16}, {17, 16}, {UINT64_MAX, 16}};
  for (const auto& c : cases) {
    rig->set_polyphony(c.set);
    EXPECT_EQ(rig->polyphony(), c.stored) << c.set;
    rig.run();
  }
}

TEST(PolyDriver, PolyphonyChangeClearsEverything) {
  poly_rig rig;
  rig.run();
  // 62, 100 is a second note-on under running status. The pedal and the bend are set too, so that
  // the reset has channel state to clear.
  rig.send({0x90, 60, 100, 62, 100, 0xB0, 64, 127, 0xE0, 0x7F, 0x7F});
  rig.run(5);
  EXPECT_EQ(rig.used_voices(), 3u);
  rig->set_polyphony(4);
  rig.run();
  EXPECT_EQ(rig.voice_holding(60), synth_poly::voice_count);
  EXPECT_EQ(rig.voice_holding(62), synth_poly::voice_count);
  EXPECT_FALSE(rig->hold_pedal());
  EXPECT_EQ(rig.used_voices(), 1u) << "hard reset: only voice 0 is in use";
  EXPECT_TRUE(rig->renderer().is_voice_used(0));
  // No block runs after this note, so the check reads the live input rather than the block's copy.
  // A surviving full bend would show up here.
  rig.send({0x90, 64, 100});
  EXPECT_FLOAT_EQ(rig->input(rig.voice_holding(64)).bend, 0.0f) << "channel records cleared";
}

TEST(PolyDriver, ModeChangeKeepsOnlyPedalledVoices) {
  for (const bool pedal : {false, true}) {
    poly_rig rig;
    rig.run();
    // No note-off is sent, so the key is still down in both cases and the pedal alone decides
    // whether the voice keeps its note.
    rig.send({0x90, 60, 100, 0xB0, 64, static_cast<uint8_t>(pedal ? 127 : 0)});
    rig->set_polyphonic(false);
    rig.run();
    EXPECT_EQ(rig.voice_holding(60) < synth_poly::voice_count, pedal) << "pedal " << pedal;
    // A negative note marks an empty entry. The table is cleared even when the pedal keeps note 60
    // in a voice's held list.
    EXPECT_LT(rig->voice_note(1), 0) << "voice table cleared";
  }
}

} // namespace

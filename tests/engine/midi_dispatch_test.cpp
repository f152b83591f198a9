// MIDI messages reaching the voices: channel filter, controllers, pressure, bend, the MPE
// configuration message, mode messages, program changes and MIDI clock.

#include "tests/engine/poly_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace poly_test;

// The voice manager without any block run: messages act on the voice input records directly.
struct MidiDispatch : testing::Test {
  // Operator -> on the rig reaches the engine under test, while its own members send bytes, look
  // up voices, set the channel mapping and hold the time in milliseconds that the clock tests move
  // by hand.
  poly_rig rig;
  std::vector<uint64_t> programs;
  std::vector<bool> mono_poly;
  std::vector<bool> mpe_switches;

  // The callbacks write into the fixture through `this`. GoogleTest builds a new fixture for each
  // test, so the three logs start empty and a test can compare a whole log, order included.
  MidiDispatch() {
    rig->program_change_callback = [this](uint64_t p) { programs.push_back(p); };
    rig->mono_poly_callback = [this](bool poly) { mono_poly.push_back(poly); };
    rig->mpe_callback = [this](bool on) { mpe_switches.push_back(on); };
  }

  // Expects the note to be held. EXPECT_LT records a failure but does not stop the test, so the
  // index falls back to voice 0: voice_count is the "not held" answer and must not be used as an
  // index.
  const synth_input_t& input_of(uint8_t note) {
    const size_t v = rig.voice_holding(note);
    EXPECT_LT(v, synth_poly::voice_count) << "note " << int(note) << " is held";
    return rig->input(v < synth_poly::voice_count ? v : 0);
  }

  // Controllers 101 and 100 select registered parameter 6, and data entry (controller 6) then
  // carries the number of member channels. A count of 0 switches MPE off.
  void mpe_configuration(uint8_t members) { rig.send({0xB0, 101, 0, 0xB0, 100, 6, 0xB0, 6, members}); }
};

// One status byte serves both data pairs. The second send starts with a data byte, so the running
// status has to survive from one send to the next.
TEST_F(MidiDispatch, RunningStatusPlaysTwoNotes) {
  rig.send({0x90, 0x3C, 0x40, 0x3E, 0x40});
  EXPECT_LT(rig.voice_holding(0x3C), synth_poly::voice_count);
  EXPECT_LT(rig.voice_holding(0x3E), synth_poly::voice_count);
  EXPECT_NE(rig.voice_holding(0x3C), rig.voice_holding(0x3E));
  rig.send({0x3C, 0x00}); // running note-on with velocity 0 releases
  EXPECT_EQ(rig.voice_holding(0x3C), synth_poly::voice_count);
}

// A real-time byte may fall between the data bytes of another message and must disturb neither the
// note being collected nor its status. At time 500 this first clock counts as a tick; a first
// clock at 2000 would not, because more than a second has then gone by.
TEST_F(MidiDispatch, ClockByteInsideANoteOnIsHandledAndTheNoteCompletes) {
  rig.now = 500;
  rig.send({0x90, 0x3C, 0xF8, 0x40});
  EXPECT_TRUE(rig->is_using_external_clock());
  EXPECT_EQ(rig->clock_ticks(), 1.0);
  EXPECT_EQ(input_of(0x3C).velocity, 0x40 / 127.0f);
}

TEST_F(MidiDispatch, ChannelFilter) {
  // Settings 0 to 15 accept just that channel and 16 accepts both ends of the channel range. With
  // MPE on the setting no longer filters: setting 3 still takes a note on channel 9.
  const struct {
    uint8_t setting;
    bool mpe;
    uint8_t channel;
    bool accepted;
  } cases[] = {{15, false, 15, true}, {15, false, 0, false}, {15, false, 14, false}, {16, false, 0, true},
               {16, false, 15, true}, {0, false, 0, true},   {0, false, 1, false},   {15, true, 0, true},
               {3, true, 9, true}};
  for (const auto& c : cases) {
    // A new rig for each case, since a note 60 left sounding by an earlier case would look
    // accepted.
    poly_rig r;
    r.mapping.channel = c.setting;
    r->set_mpe(c.mpe);
    r.send({static_cast<uint8_t>(0x90 | c.channel), 60, 100});
    EXPECT_EQ(r.voice_holding(60) < synth_poly::voice_count, c.accepted)
        << "setting " << int(c.setting) << " mpe " << c.mpe << " channel " << int(c.channel);
  }
}

TEST_F(MidiDispatch, ControllersReachEveryVoice) {
  rig.send({0x90, 60, 100, 64, 100});
  // Three controller and value pairs share one status byte. Both notes are already held, so this
  // checks that a channel controller updates sounding voices.
  rig.send({0xB0, 1, 127, 74, 64, 84, 127});
  for (const uint8_t note : {60, 64}) {
    const synth_input_t& in = input_of(note);
    EXPECT_FLOAT_EQ(in.controls[0], 1.0f);         // modulation wheel: control A
    EXPECT_FLOAT_EQ(in.controls[1], 64.0f / 127); // controller 74: control B
    EXPECT_FLOAT_EQ(in.controls[3], 1.0f);         // controller 84: control D
  }
  rig.send({0xB0, 11, 100});
  EXPECT_FLOAT_EQ(input_of(60).expression, 100.0f / 127);
  EXPECT_TRUE(input_of(60).expression_active);
}

TEST_F(MidiDispatch, ChannelPressureOnAnExpressionSlotDrivesTheExpression) {
  // Moves aftertouch from its default target, control C, to an expression slot, so the same
  // message now has to end up in the expression.
  rig.mapping.expression[2] = synth_mapping_aftertouch;
  rig.send({0x90, 60, 100, 64, 100});
  rig.send({0xD0, 127});
  for (const uint8_t note : {60, 64}) {
    EXPECT_FLOAT_EQ(input_of(note).expression, 1.0f);
    EXPECT_TRUE(input_of(note).expression_active);
  }
}

TEST_F(MidiDispatch, KeyPressureGoesToTheVoiceOfItsNote) {
  rig.send({0x90, 60, 100, 64, 100});
  rig.send({0xA0, 64, 127}); // default mapping: aftertouch feeds control C
  EXPECT_FLOAT_EQ(input_of(64).controls[2], 1.0f);
  EXPECT_FLOAT_EQ(input_of(60).controls[2], 0.0f);

  // The mapping changes while both notes sound and applies from the next message. Note 64 keeps
  // expression 0 because its earlier pressure went to control C.
  rig.mapping.expression[2] = synth_mapping_aftertouch;
  rig.send({0xA0, 60, 127});
  EXPECT_FLOAT_EQ(input_of(60).expression, 1.0f);
  EXPECT_FLOAT_EQ(input_of(64).expression, 0.0f);
}

TEST_F(MidiDispatch, VolumeControllerSetsTheMaster) {
  rig.send({0xB0, 7, 127});
  EXPECT_EQ(rig->master(), 1.0f);
  rig.send({0xB0, 7, 0});
  EXPECT_EQ(rig->master(), 0.0f);
  rig->set_mpe(true);
  // The master is still 0 from the message before, so a volume of 127 wrongly accepted on channel
  // 3 would show.
  rig.send({0xB3, 7, 127});
  EXPECT_EQ(rig->master(), 0.0f) << "MPE: only the master channel sets the volume";
}

TEST_F(MidiDispatch, MpeConfigurationSwitchesOnceAndCallsBackOnce) {
  // A note is held first so that the release caused by the switch can be seen.
  rig.send({0x90, 60, 100});
  mpe_configuration(15);
  EXPECT_TRUE(rig->mpe());
  EXPECT_EQ(mpe_switches, std::vector<bool>{true});
  EXPECT_EQ(rig.voice_holding(60), synth_poly::voice_count) << "the message releases the notes";
  mpe_configuration(15);
  EXPECT_EQ(mpe_switches.size(), 1u) << "no change, no callback";
  mpe_configuration(0);
  EXPECT_FALSE(rig->mpe());
  EXPECT_EQ(mpe_switches, (std::vector<bool>{true, false}));
}

TEST_F(MidiDispatch, MpeConfigurationOnlyOnTheFirstChannel) {
  // The same parameter selection as in mpe_configuration, but in running status and on channel 1.
  // The 15 members would switch MPE on if the channel were not checked.
  rig.send({0xB1, 101, 0, 100, 6, 6, 15});
  EXPECT_FALSE(rig->mpe());
  EXPECT_TRUE(mpe_switches.empty());
}

TEST_F(MidiDispatch, ProgramChange) {
  rig.send({0xC0, 5, 0xC3, 127});
  EXPECT_EQ(programs, (std::vector<uint64_t>{5, 127}));
  rig->set_mpe(true);
  // Program 9 arrives on a member channel and is dropped; 10 on channel 0 is appended, which also
  // shows that the refused message did not upset the next one.
  rig.send({0xC2, 9, 0xC0, 10});
  EXPECT_EQ(programs, (std::vector<uint64_t>{5, 127, 10})) << "MPE: the master channel only";
}

// Controller 126 reports false (mono) and 127 reports true (poly). Each one also releases the held
// note, so a new note is played before the second message.
TEST_F(MidiDispatch, MonoAndPolyControllersReleaseNotesAndCallBack) {
  rig.send({0x90, 60, 100});
  rig.send({0xB0, 126, 1});
  EXPECT_EQ(mono_poly, std::vector<bool>{false});
  EXPECT_EQ(rig.voice_holding(60), synth_poly::voice_count);
  rig.send({0x90, 62, 100});
  rig.send({0xB0, 127, 0});
  EXPECT_EQ(mono_poly, (std::vector<bool>{false, true}));
  EXPECT_EQ(rig.voice_holding(62), synth_poly::voice_count);
  EXPECT_TRUE(rig->polyphonic()) << "the processor, not the engine, switches the mode";
}

TEST_F(MidiDispatch, ClockCountsTicksAndRestartsAfterASecondOfSilence) {
  // Starting at 2000 puts the first clock more than 1000 ms after time zero, so it restarts the
  // count at 0 and does not add a tick.
  rig.now = 2000;
  rig.send({0xF8});
  EXPECT_EQ(rig->clock_ticks(), 0.0) << "first clock after more than a second";
  for (int i = 0; i < 5; ++i) {
    rig.now += 20;
    rig.send({0xF8});
  }
  EXPECT_EQ(rig->clock_ticks(), 5.0);
  rig.now += 1000;
  rig.send({0xF8});
  EXPECT_EQ(rig->clock_ticks(), 6.0) << "exactly 1000 ms still counts";
  // One millisecond over the limit: the count restarts at 0, so this clock is beat one again.
  rig.now += 1001;
  rig.send({0xF8});
  EXPECT_EQ(rig->clock_ticks(), 0.0);
  rig.now += 20;
  // The start byte leaves the count at 1 and only marks a restart, which the following clock
  // carries out by setting it to 0.
  rig.send({0xF8, 0xFA});
  EXPECT_EQ(rig->clock_ticks(), 1.0);
  rig.now += 20;
  rig.send({0xF8});
  EXPECT_EQ(rig->clock_ticks(), 0.0) << "start: the next clock is beat one";
}

TEST_F(MidiDispatch, PitchBendEnds) {
  rig.send({0x90, 60, 100});
  // The value is lsb + 128 * msb, centred on 8192 and divided by 8191. 0x60 gives 12288 - 8192 =
  // 4096, hence 4096/8191. Raw 1 gives exactly -1, and raw 0 would give -8192/8191, so it is
  // limited to -1. The last case must stay last, as the notes played after the loop rely on its
  // bend.
  const struct {
    uint8_t lsb, msb;
    float bend;
  } cases[] = {{0x00, 0x00, -1.0f}, {0x01, 0x00, -1.0f}, {0x00, 0x40, 0.0f}, {0x7F, 0x7F, 1.0f},
               {0x00, 0x60, 4096.0f / 8191.0f}};
  for (const auto& c : cases) {
    rig.send({0xE0, c.lsb, c.msb});
    EXPECT_FLOAT_EQ(input_of(60).bend, c.bend) << int(c.msb) << " " << int(c.lsb);
  }
  rig.send({0x90, 62, 100, 0x91, 64, 100});
  EXPECT_FLOAT_EQ(input_of(62).bend, 4096.0f / 8191.0f) << "a new note takes its channel's bend";
  EXPECT_FLOAT_EQ(input_of(64).bend, 0.0f);
}

TEST_F(MidiDispatch, MpeBendAndControlsFollowTheNotesChannel) {
  rig->set_mpe(true);
  // One note per member channel, so a message on channel 1 may touch only note 60 and one on
  // channel 2 only note 64. Each check is paired with the other voice staying at 0.
  rig.send({0x91, 60, 100, 0x92, 64, 100});
  rig.send({0xE1, 0x7F, 0x7F, 0xB2, 74, 127});
  EXPECT_FLOAT_EQ(input_of(60).bend, 1.0f);
  EXPECT_FLOAT_EQ(input_of(64).bend, 0.0f);
  EXPECT_FLOAT_EQ(input_of(64).controls[1], 1.0f) << "slide drives control B";
  EXPECT_FLOAT_EQ(input_of(60).controls[1], 0.0f);
  rig.send({0xD1, 100}); // member pressure: the expression of its voice
  EXPECT_FLOAT_EQ(input_of(60).expression, 100.0f / 127);
  EXPECT_FLOAT_EQ(input_of(64).expression, 0.0f);
}

TEST_F(MidiDispatch, HoldPedalAndResetControllers) {
  rig.send({0x90, 60, 100, 0xB0, 64, 127, 0x80, 60, 0});
  EXPECT_LT(rig.voice_holding(60), synth_poly::voice_count) << "the pedal holds the key";
  // The wheel is moved before the reset so that there is a stored channel value to clear. Note 60
  // is gone afterwards, so a new note has to show that the channel starts again from 0.
  rig.send({0xB0, 1, 100});
  rig.send({0xB0, 121, 0});
  EXPECT_EQ(rig.voice_holding(60), synth_poly::voice_count) << "reset all controllers lets go";
  EXPECT_TRUE(rig->hold_pedal()) << "the pedal state itself is kept";
  rig.send({0x90, 62, 100});
  EXPECT_FLOAT_EQ(input_of(62).controls[0], 0.0f) << "channel controls cleared";
}

TEST_F(MidiDispatch, AllSoundOffReleasesPedalledNotes) {
  // The key goes up while the pedal is down, so the pedal alone keeps the voice. All notes off
  // (123) respects that; all sound off (120) ends the voice and also clears the pedal state, which
  // reset all controllers leaves set.
  rig.send({0x90, 60, 100, 0xB0, 64, 127, 0x80, 60, 0});
  rig.send({0xB0, 123, 0});
  EXPECT_LT(rig.voice_holding(60), synth_poly::voice_count) << "all notes off spares pedalled voices";
  rig.send({0xB0, 120, 0});
  EXPECT_EQ(rig.voice_holding(60), synth_poly::voice_count);
  EXPECT_FALSE(rig->hold_pedal());
}

} // namespace

// Voice choice, held keys, the phrase and chord lists, the hold pedal and mono mode.

#include "tests/engine/poly_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace poly_test;
using notes_t = std::vector<uint8_t>;

// MIDI key numbers in rising order, so A and B lie below C here.
constexpr uint8_t A = 57, B = 59, C = 60, D = 62, E = 64;

struct VoiceAllocation : testing::Test {
  poly_rig rig;
  VoiceAllocation() { rig.run(); } // the first block resets every voice

  // Advances the clock without rendering a block, so successive keys get different start times and
  // "oldest" has one answer.
  void on(uint8_t note, uint8_t channel = 0) {
    rig.send({static_cast<uint8_t>(0x90 | channel), note, 100});
    ++rig.now;
  }
  void off(uint8_t note, uint8_t channel = 0) {
    rig.send({static_cast<uint8_t>(0x80 | channel), note, 0});
    ++rig.now;
  }
  // Leaves the clock alone, unlike on() and off().
  void pedal(bool down) { rig.send({0xB0, 64, static_cast<uint8_t>(down ? 127 : 0)}); }
  const synth_input_t& in(size_t v) { return rig->input(v); }
};

TEST_F(VoiceAllocation, NewNotesTakeFreeSilentVoices) {
  on(A);
  on(B);
  // Voice 0 is the one in use after a reset, so the first free silent voice is 1.
  EXPECT_EQ(rig.voice_holding(A), 1u);
  EXPECT_EQ(rig.voice_holding(B), 2u);
  EXPECT_EQ(rig->voice_note(1), A);
  EXPECT_EQ(rig->renderer().snapshot_voice_index(), 2u);
}

TEST_F(VoiceAllocation, PolyphonyTwoStealsTheOldestNote) {
  rig->set_polyphony(2);
  rig.run();
  on(A);
  on(B);
  const size_t a = rig.voice_holding(A);
  // Both voices have a key down, so one must be stolen; A started one tick before B.
  on(C);
  EXPECT_EQ(rig.voice_holding(C), a) << "C takes A's voice";
  EXPECT_EQ(rig.voice_holding(A), synth_poly::voice_count) << "A is released on that voice";
  EXPECT_EQ(list_notes(in(a).held), notes_t{C});
  EXPECT_EQ(rig->voice_note(a), C);
  off(A);
  EXPECT_EQ(list_notes(in(a).held), notes_t{C}) << "A's note-off does not touch C";
}

TEST_F(VoiceAllocation, ReleasedVoicesAreReusedOldestFirst) {
  rig->set_polyphony(3);
  rig.run();
  on(A); // voice 1
  on(B); // voice 2
  on(C); // voice 0
  // B goes up before A, so a choice by release time would bring back voice 2. Expecting voice 1
  // shows that the start time decides.
  off(B);
  off(A);
  // Voices 1 and 2 are free but still sounding: the one whose note started first comes back.
  rig.run();
  on(D);
  EXPECT_EQ(rig.voice_holding(D), 1u);
}

TEST_F(VoiceAllocation, RepeatedKeyOnTheSameVoiceRetriggers) {
  rig->set_polyphony(1);
  rig.run();
  on(A);
  on(A);
  // The second press does not add a second entry, so the single note-off below is enough to empty
  // the list.
  EXPECT_EQ(list_notes(in(0).held), notes_t{A});
  EXPECT_TRUE(in(0).note_on);
  off(A);
  EXPECT_EQ(in(0).held.count, 0);
}

TEST_F(VoiceAllocation, MonoLegatoLastNotePriority) {
  rig->set_polyphonic(false);
  rig.run();
  on(A);
  on(B);
  EXPECT_EQ(list_notes(in(0).held), (notes_t{A, B}));
  EXPECT_EQ(in(0).last_note, B);
  off(B);
  EXPECT_EQ(in(0).last_note, A) << "back to the latest key still held";
  // The held keys are now A, C, D in order of pressing. Releasing D falls back to C, and releasing
  // A, which is not the latest, changes nothing.
  on(C);
  on(D);
  off(D);
  EXPECT_EQ(in(0).last_note, C);
  off(A);
  off(C);
  EXPECT_EQ(in(0).held.count, 0);
  EXPECT_EQ(in(0).last_note, C) << "kept when nothing is left";
  EXPECT_EQ(rig.voice_holding(A), synth_poly::voice_count);
}

TEST_F(VoiceAllocation, MonoMpeFollowsTheLatestChannel) {
  rig->set_polyphonic(false);
  rig->set_mpe(true);
  rig.run();
  // The largest 14-bit value, 16383, reads as a bend of 1.0. It arrives before any note, so the
  // channel has to remember it for the voice that plays there later.
  rig.send({0xE1, 0x7F, 0x7F}); // channel 2 bent up
  on(A, 1);
  on(B, 2);
  // B plays on a channel that was never bent, and the voice follows that one while B is down.
  EXPECT_EQ(in(0).bend, 0.0f);
  off(B, 2);
  EXPECT_EQ(rig->voice_channel(0), 1);
  EXPECT_EQ(in(0).bend, 1.0f) << "the voice takes the state of the channel still playing";
}

TEST_F(VoiceAllocation, PedalHoldsReleasedKeys) {
  on(A);
  const size_t v = rig.voice_holding(A);
  pedal(true);
  off(A);
  EXPECT_EQ(list_notes(in(v).held), notes_t{A});
  // Pending means that the key is up but its release waits for the pedal; until then it stays in
  // the held list.
  EXPECT_TRUE(rig->input_manager(v).is_pending(A));
  pedal(false);
  EXPECT_EQ(in(v).held.count, 0);
  // A negative note means that the voice plays no key.
  EXPECT_LT(rig->voice_note(v), 0);
}

TEST_F(VoiceAllocation, StolenVoiceUnderThePedalKeepsItsLiveKey) {
  rig->set_polyphony(2);
  rig.run();
  pedal(true);
  on(A);
  on(B);
  const size_t a = rig.voice_holding(A);
  off(A); // waits for the pedal
  on(C);  // steals A's voice; A still waits there
  EXPECT_EQ(list_notes(in(a).held), (notes_t{A, C}));
  pedal(false); // A goes; C is still down
  EXPECT_EQ(list_notes(in(a).held), notes_t{C});
  // Dropping A must not clear the voice's note. If it did, the note-off for C could no longer find
  // this voice and C would hang.
  EXPECT_EQ(rig->voice_note(a), C) << "the voice still plays C";
  off(C);
  EXPECT_EQ(in(a).held.count, 0) << "C's release reaches its voice: no stuck note";
  EXPECT_LT(rig->voice_note(a), 0);
}

TEST_F(VoiceAllocation, NoteOnAtTimeZeroIsHeld) {
  // Zero is a valid press time and must not be taken for "not held"; otherwise the note-off below
  // would leave the key stuck.
  rig.now = 0;
  on(A);
  const size_t v = rig.voice_holding(A);
  EXPECT_TRUE(rig->input_manager(v).is_held(A));
  off(A);
  EXPECT_EQ(in(v).held.count, 0) << "the key is released";
}

TEST_F(VoiceAllocation, PhraseList) {
  rig->set_polyphonic(false);
  rig.run();
  on(C);
  on(E);
  off(E);
  on(E);
  // E is down again but no longer in the phrase, so the phrase list is not the same as the held
  // list.
  EXPECT_EQ(list_notes(in(0).phrase), notes_t{C}) << "a key pressed again leaves the phrase";
  on(D);
  EXPECT_EQ(list_notes(in(0).phrase), (notes_t{C, D}));
  // With all three keys up the phrase ends, though its notes are not carried on: without that, the
  // next key would give C, D, A.
  off(C);
  off(D);
  off(E);
  on(A);
  EXPECT_EQ(list_notes(in(0).phrase), notes_t{A}) << "a new phrase after all keys are up";
}

TEST_F(VoiceAllocation, ChordPositions) {
  rig->set_polyphonic(false);
  rig.run();
  on(C);
  on(D);
  on(E);
  on(A);
  // A reference, so the checks further down see the changes made by later keys.
  const synth_note_list_t& chord = in(0).chord;
  ASSERT_EQ(chord.count, 3);
  EXPECT_EQ(notes_t(chord.notes, chord.notes + 3), (notes_t{C, D, E})) << "a fourth key gets no position";
  // Velocity 0 marks the position as free. A is still down without a position, but it does not
  // move into the gap; only the next new key does.
  off(D);
  EXPECT_EQ(chord.velocities[1], 0);
  EXPECT_EQ(chord.notes[1], D) << "the note byte stays";
  on(B);
  EXPECT_EQ(chord.notes[1], B) << "the free second position takes the next key";
  EXPECT_EQ(chord.velocities[1], 100);
}

TEST_F(VoiceAllocation, ThirtyThirdKeyReleasesTheOldest) {
  rig->set_polyphonic(false);
  rig.run();
  for (uint8_t i = 0; i < 32; ++i)
    on(static_cast<uint8_t>(40 + i));
  EXPECT_EQ(in(0).held.count, 32);
  on(100);
  const notes_t held = list_notes(in(0).held);
  ASSERT_EQ(held.size(), 32u);
  // The list runs from oldest to newest: 41 to 71 are 31 keys, and key 100 makes 32 again.
  EXPECT_EQ(held.front(), 41) << "key 40, the oldest, went first";
  EXPECT_EQ(held.back(), 100);
  EXPECT_FALSE(rig->input_manager(0).is_held(40));
}

TEST_F(VoiceAllocation, AllNotesOffSparesPedalledVoices) {
  on(A);
  pedal(true);
  on(B);
  const size_t a = rig.voice_holding(A);
  const size_t b = rig.voice_holding(B);
  rig.send({0xB0, 123, 0});
  EXPECT_EQ(in(a).held.count, 1) << "the pedal holds every voice";
  EXPECT_EQ(in(b).held.count, 1);
  // Raising the pedal releases only keys that are already up. A and B are still down, so it takes
  // the second all-notes-off message to clear them.
  pedal(false);
  rig.send({0xB0, 123, 0});
  EXPECT_EQ(in(a).held.count, 0);
  EXPECT_EQ(in(b).held.count, 0);
}

TEST_F(VoiceAllocation, MpeNoteOffMatchesTheChannel) {
  rig->set_mpe(true);
  rig.run();
  on(C, 1);
  on(C, 2);
  // Fixed numbers, because both voices hold the same key and a search by key could not tell them
  // apart; the assertions below confirm them.
  const size_t first = 1, second = 2;
  ASSERT_EQ(rig->voice_channel(first), 1);
  ASSERT_EQ(rig->voice_channel(second), 2);
  // Matching by key alone could release the voice of the other channel instead.
  off(C, 2);
  EXPECT_EQ(in(second).held.count, 0);
  EXPECT_EQ(list_notes(in(first).held), notes_t{C});
}

} // namespace

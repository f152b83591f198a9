// The arpeggiator: pattern cycles of every mode for 2..6 notes, offsets, repeats with distance,
// swing step lengths, trigger mode, the gate and the random mode.

#include "engine/voice/dsp_arpeggiator.h"

#include "patch/dsp_random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes given out of order, so that the patterns must sort them: sorted position k is note
// 40 + 5k.
constexpr uint8_t scrambled_positions[6] = {3, 0, 5, 1, 4, 2};

// Notes and velocities are parallel arrays: entry i of one belongs to entry i of the other.
// Entries past count stay zero, and several tests pass their own count instead of this one.
struct held_t {
  uint8_t notes[32]{};
  uint8_t velocities[32]{};
  uint64_t count = 0;
};

// Keeps the positions below n in their scrambled order, so the list holds exactly sorted positions
// 0 to n - 1. For n = 4 the notes are 55, 40, 45, 50; for n = 3 they are 40, 45, 50. n must not
// exceed 6, or count would cover entries that were never filled.
held_t scrambled(uint64_t n) {
  held_t h;
  for (uint64_t i = 0, j = 0; i < 6; ++i) {
    // Skipping does not advance j, so the kept notes stay packed from index 0.
    if (scrambled_positions[i] >= n)
      continue;
    h.notes[j] = static_cast<uint8_t>(40 + 5 * scrambled_positions[i]);
    h.velocities[j] = static_cast<uint8_t>(100 + scrambled_positions[i]);
    ++j;
  }
  h.count = n;
  return h;
}

// Steps in trigger mode (every call steps) and writes the sorted position of each note played.
std::string play(dsp_arpeggiator& arp, const held_t& h, dsp_arpeggiator_mode_t mode, size_t steps, int offset = 0,
                 uint64_t repeats = 1, int8_t distance = 0) {
  std::string out;
  for (size_t i = 0; i < steps; ++i) {
    // Tick and step length are both 0 here: with a step length of 0 each call steps, whatever the
    // tick.
    arp.process(h.notes, h.velocities, h.count, 0, mode, 0, 0, repeats, distance, offset, 0.5f);
    // Undoes the 40 + 5k of the note list: note 55 gives '3'. This reads correctly only while the
    // distance leaves the notes untransposed.
    out += static_cast<char>('0' + (arp.note - 40) / 5);
  }
  return out;
}

// The entry for n notes is cycle[n - 2]. An empty string means the mode has no steps for that
// number of notes.
struct mode_cycles {
  dsp_arpeggiator_mode_t mode;
  const char* cycle[5]; // for 2..6 notes, as sorted positions
};

// Derived from each pattern's description (up, then down without repeating the ends; lowest
// and highest inwards; the thumb or pinky note between the others; ...).
const mode_cycles table[] = {
    {dsp_arpeggiator_up, {"01", "012", "0123", "01234", "012345"}},
    {dsp_arpeggiator_down, {"10", "210", "3210", "43210", "543210"}},
    {dsp_arpeggiator_up_down, {"01", "0121", "012321", "01234321", "0123454321"}},
    {dsp_arpeggiator_down_up, {"10", "2101", "321012", "43210123", "5432101234"}},
    {dsp_arpeggiator_up_and_down, {"0110", "012210", "01233210", "0123443210", "012345543210"}},
    {dsp_arpeggiator_down_and_up, {"1001", "210012", "32100123", "4321001234", "543210012345"}},
    {dsp_arpeggiator_converge, {"01", "021", "0312", "04132", "051423"}},
    {dsp_arpeggiator_diverge, {"10", "120", "2130", "23140", "324150"}},
    {dsp_arpeggiator_converge_diverge, {"01", "0212", "031213", "04132314", "0514232415"}},
    {dsp_arpeggiator_thumb_up, {"01", "0102", "010203", "01020304", "0102030405"}},
    {dsp_arpeggiator_thumb_up_down, {"", "0102", "01020302", "010203040302", "0102030405040302"}},
    {dsp_arpeggiator_pinky_up, {"01", "0212", "031323", "04142434", "0515253545"}},
    {dsp_arpeggiator_pinky_up_down, {"", "0212", "03132313", "041424342414", "0515253545352515"}},
};

TEST(Arpeggiator, PatternCyclesForTwoToSixNotes) {
  for (const mode_cycles& m : table) {
    for (uint64_t n = 2; n <= 6; ++n) {
      const std::string cycle = m.cycle[n - 2];
      // Checked before the empty cycles are skipped, so that those must report a length of 0.
      EXPECT_EQ(dsp_arpeggiator_pattern_length(m.mode, n), cycle.size()) << int(m.mode) << " n " << n;
      if (cycle.empty())
        continue;
      dsp_arpeggiator arp;
      // Two full cycles also prove the wrap: up with 3 notes must give "012012". The arpeggiator
      // is new for each case, because its step position carries over from call to call.
      EXPECT_EQ(play(arp, scrambled(n), m.mode, 2 * cycle.size()), cycle + cycle) << int(m.mode) << " n " << n;
    }
  }
}

TEST(Arpeggiator, OrderModePlaysTheListAsGiven) {
  dsp_arpeggiator arp;
  EXPECT_EQ(play(arp, scrambled(6), dsp_arpeggiator_order, 12), "305142305142");
}

// With a single note each step is a whole pass, so 3 repeats at distance 12 add 0, 12 and 24 to
// note 40, and the fourth step starts over. The modes that have no steps for two notes must play
// here too.
TEST(Arpeggiator, OneNoteEveryModeRepeatsItShiftedByTheDistance) {
  for (uint8_t mode = 0; mode < 15; ++mode) {
    dsp_arpeggiator arp;
    const held_t h = scrambled(1);
    std::vector<uint8_t> played;
    for (int i = 0; i < 6; ++i) {
      arp.process(h.notes, h.velocities, 1, 0, static_cast<dsp_arpeggiator_mode_t>(mode), 0, 0, 3, 12, 0, 0.5f);
      played.push_back(arp.note);
    }
    EXPECT_EQ(played, (std::vector<uint8_t>{40, 52, 64, 40, 52, 64})) << int(mode);
  }
}

// The pattern is empty, so note and repeat keep their zeros, while the clock still reports a step
// every 12 ticks and drives the gate.
TEST(Arpeggiator, TwoNotesInThumbOrPinkyUpDownChooseNothingButGate) {
  for (const dsp_arpeggiator_mode_t mode : {dsp_arpeggiator_thumb_up_down, dsp_arpeggiator_pinky_up_down}) {
    dsp_arpeggiator arp;
    const held_t h = scrambled(2);
    for (uint32_t tick = 0; tick < 48; ++tick) {
      const bool stepped = arp.process(h.notes, h.velocities, 2, tick, mode, 12, 6, 1, 0, 0, 0.5f);
      EXPECT_EQ(arp.note, 0);
      EXPECT_EQ(arp.repeat, 0u);
      // The gate end is inclusive: a gate of 6 is open on ticks 0 to 6 and closed on 7 to 11.
      EXPECT_EQ(arp.gate, tick % 12 <= 6) << tick;
      EXPECT_EQ(stepped, tick % 12 == 0) << tick;
    }
  }
}

// The offset is taken modulo the cycle length and wrapped to a non-negative start. With 3 notes,
// -8 becomes 1 and plays "120", and 8 becomes 2 and plays "201".
TEST(Arpeggiator, OffsetRotatesThePattern) {
  const struct {
    int offset;
    const char* played;
  } cases[] = {{-1, "201201"}, {1, "120120"}, {3, "012012"}, {-8, "120120"}, {7, "120120"}, {8, "201201"}};
  for (const auto& c : cases) {
    dsp_arpeggiator arp;
    EXPECT_EQ(play(arp, scrambled(3), dsp_arpeggiator_up, 6, c.offset), c.played) << c.offset;
  }
}

TEST(Arpeggiator, RepeatsTransposeEachPassAndClampAt127) {
  dsp_arpeggiator arp;
  held_t h;
  h.notes[0] = 100;
  h.notes[1] = 110;
  h.velocities[0] = h.velocities[1] = 90;
  h.count = 2;
  std::vector<uint8_t> played;
  for (int i = 0; i < 8; ++i) {
    arp.process(h.notes, h.velocities, 2, 0, dsp_arpeggiator_up, 0, 0, 3, 12, 0, 0.5f);
    played.push_back(arp.note);
  }
  // The passes add 0, 12 and 24. In the third, 110 + 24 = 134 is held at 127, then the first pass
  // returns untransposed.
  EXPECT_EQ(played, (std::vector<uint8_t>{100, 110, 112, 122, 124, 127, 100, 110}));
  EXPECT_EQ(arp.velocity, 90);
}

// Ticks between the steps of a clocked arpeggio of 24-tick steps.
std::vector<uint32_t> step_lengths(float swing, uint32_t step_ticks = 24) {
  dsp_arpeggiator arp;
  const held_t h = scrambled(3);
  std::vector<uint32_t> lengths;
  uint32_t last = 0;
  for (uint32_t tick = 0; tick < 200; ++tick) {
    // The call to process must stand first in the condition, so that it also runs at tick 0; that
    // first step only starts the measurement.
    if (arp.process(h.notes, h.velocities, 3, tick, dsp_arpeggiator_up, step_ticks, 12, 1, 0, 0, swing) && tick > 0) {
      lengths.push_back(tick - last);
      last = tick;
    }
  }
  // Keeps the first four lengths. Had fewer steps come, the added zeros would fail the comparison.
  lengths.resize(4);
  return lengths;
}

// A pair of steps shares 48 ticks, the first taking 2 * swing * 24 of them: swing 0.75 gives 36
// and leaves 12.
TEST(Arpeggiator, SwingAlternatesStepLengths) {
  EXPECT_EQ(step_lengths(0.5f), (std::vector<uint32_t>{24, 24, 24, 24}));
  EXPECT_EQ(step_lengths(0.75f), (std::vector<uint32_t>{36, 12, 36, 12}));
  EXPECT_EQ(step_lengths(0.25f), (std::vector<uint32_t>{12, 36, 12, 36}));
  // Swing 1 (byte 127): steps of 2 and 0 step lengths; swing 0: 0 and 2.
  EXPECT_EQ(step_lengths(1.0f), (std::vector<uint32_t>{48, 1, 48, 1}));
  // A step of zero length still takes one tick, since a call makes at most one step: the steps
  // fall on ticks 0, 1, 49, 50 and 98.
  EXPECT_EQ(step_lengths(0.0f), (std::vector<uint32_t>{1, 48, 1, 48}));
}

TEST(Arpeggiator, GateLengthAndRelease) {
  dsp_arpeggiator arp;
  const held_t h = scrambled(2);
  std::string gates;
  for (uint32_t tick = 0; tick < 24; ++tick) {
    arp.process(h.notes, h.velocities, 2, tick, dsp_arpeggiator_up, 12, 4, 1, 0, 0, 0.5f);
    gates += arp.gate ? '1' : '0';
  }
  // A gate of 4 in a step of 12 opens ticks 0 to 4, five in all, then closes for seven.
  EXPECT_EQ(gates, "111110000000111110000000");
  // Only the count drops to 0; the arrays still hold the notes, so the count alone must signal the
  // release.
  arp.process(h.notes, h.velocities, 0, 24, dsp_arpeggiator_up, 12, 4, 1, 0, 0, 0.5f);
  EXPECT_FALSE(arp.gate);
  EXPECT_FALSE(arp.running);
  EXPECT_FALSE(arp.has_notes);
  // Tick 30 is no multiple of 12: a restart steps at once instead of waiting for the clock's next
  // boundary.
  EXPECT_TRUE(arp.process(h.notes, h.velocities, 2, 30, dsp_arpeggiator_up, 12, 4, 1, 0, 0, 0.5f)) << "restart";
  EXPECT_EQ(arp.note, 40) << "from the first step again";
}

// The random words come from state outside the arpeggiator, so it is seeded again before each run
// and before the expected notes are drawn. One word per step is part of the contract: an extra
// draw would shift all later notes.
TEST(Arpeggiator, RandomModeDrawsFromThePool) {
  const held_t h = scrambled(5);
  std::string played[2];
  for (std::string& out : played) {
    dsp_random_seed(3);
    dsp_arpeggiator arp;
    for (int i = 0; i < 32; ++i) {
      arp.process(h.notes, h.velocities, 5, 0, dsp_arpeggiator_random, 0, 0, 1, 0, 0, 0.5f);
      out += static_cast<char>('0' + (arp.note - 40) / 5);
    }
  }
  EXPECT_EQ(played[0], played[1]) << "the seeded pool repeats the arpeggio";
  // Each step plays list index (word >> 16) mod 5 of the next pool word.
  dsp_random_seed(3);
  // The word indexes the list as given, not the sorted one: index 0 is note 55, written '3'.
  std::string expected;
  for (int i = 0; i < 32; ++i)
    expected += static_cast<char>('0' + (h.notes[(dsp_random() >> 16) % 5] - 40) / 5);
  EXPECT_EQ(played[0], expected);
  for (char c = '0'; c < '5'; ++c)
    EXPECT_NE(played[0].find(c), std::string::npos) << "every note comes up in 32 steps";
}

// sorted maps a rank to a list index, so the lowest note is at index 2 and the highest at index 1.
// Up and down go through it; order returns the step itself, and random returns the random value
// modulo 4, so 65535 gives 3.
TEST(Arpeggiator, PatternGetDirect) {
  const uint64_t sorted[4] = {2, 0, 3, 1};
  EXPECT_EQ(dsp_arpeggiator_pattern_get(dsp_arpeggiator_up, 4, 0, sorted, 0), 2u);
  EXPECT_EQ(dsp_arpeggiator_pattern_get(dsp_arpeggiator_down, 4, 0, sorted, 0), 1u);
  EXPECT_EQ(dsp_arpeggiator_pattern_get(dsp_arpeggiator_order, 4, 3, sorted, 0), 3u);
  EXPECT_EQ(dsp_arpeggiator_pattern_get(dsp_arpeggiator_random, 4, 0, sorted, 2), 2u);
  EXPECT_EQ(dsp_arpeggiator_pattern_get(dsp_arpeggiator_random, 4, 0, sorted, 65535), 3u);
  EXPECT_EQ(dsp_arpeggiator_pattern_get(dsp_arpeggiator_up, 1, 0, sorted, 0), 0u);
  // A mode past the last pattern must still return a valid index, 0, and report a length of 0.
  EXPECT_EQ(dsp_arpeggiator_pattern_get(static_cast<dsp_arpeggiator_mode_t>(15), 4, 1, sorted, 0), 0u);
  EXPECT_EQ(dsp_arpeggiator_pattern_length(static_cast<dsp_arpeggiator_mode_t>(15), 4), 0u);
}

// The rows cover the middle and the ends of the byte ranges. Gate byte 32 is half a step, 12 of 24
// ticks, and 127 is two full steps, 768 for 384. Distance is the byte minus 64, so 76 gives 12.
// Mode 20 is limited to 15, rate 14 selects trigger mode with zero ticks, and an enabled byte of 2
// sets latch.
TEST(Arpeggiator, SettingsFromThePatchBytes) {
  const struct {
    uint8_t bytes[8];
    dsp_arpeggiator_settings_t expected;
  } cases[] = {
      // mode, rate, gate, swing, repeats, distance, offset, enabled
      {{2, 6, 32, 64, 1, 64, 64, 1}, {dsp_arpeggiator_up_down, 24, 12, 1, 0, 0, 0.5f, false, false}},
      {{0, 0, 127, 127, 8, 76, 0, 2}, {dsp_arpeggiator_up, 384, 768, 8, 12, -8, 1.0f, false, true}},
      {{20, 13, 64, 0, 3, 52, 127, 1}, {static_cast<dsp_arpeggiator_mode_t>(15), 2, 2, 3, -12, 8, 0.0f, false, false}},
      {{14, 14, 64, 64, 2, 64, 60, 1}, {dsp_arpeggiator_random, 0, 0, 2, 0, 0, 0.5f, true, false}},
  };
  for (const auto& c : cases) {
    const dsp_arpeggiator_settings_t s = dsp_arpeggiator_settings(c.bytes, nullptr);
    EXPECT_EQ(s.mode, c.expected.mode);
    EXPECT_EQ(s.step_ticks, c.expected.step_ticks);
    EXPECT_EQ(s.gate_ticks, c.expected.gate_ticks);
    EXPECT_EQ(s.repeats, c.expected.repeats);
    EXPECT_EQ(s.distance, c.expected.distance);
    EXPECT_EQ(s.offset, c.expected.offset);
    // Compared exactly: bytes 0, 64 and 127 must give precisely 0, 0.5 and 1.
    EXPECT_EQ(s.swing, c.expected.swing);
    EXPECT_EQ(s.triggered, c.expected.triggered);
    EXPECT_EQ(s.latch, c.expected.latch);
  }
}

} // namespace

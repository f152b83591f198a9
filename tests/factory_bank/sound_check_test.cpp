// The sound check's sweep and criteria on figures made up for the purpose: the notes a sweep plays
// within a declared range, and where the criteria across the keyboard draw their lines.

#include "tests/factory_bank/bank_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace bank_test;

// The range's ends are inclusive; `notes` is compared whole, so order and repeats count as well as
// membership.
struct sweep_case_t {
  const char* name;
  sweep_t sweep;
  uint8_t lowest, highest;
  std::vector<uint8_t> notes;
};

// An end of the range that falls between grid notes is played as well: 40 to 80 gives 40, then 48,
// 60 and 72 from the grid, then 80. Ends outside 24 to 96 add nothing, and a range of one note
// plays it once although it is both ends and a grid note.
const sweep_case_t sweep_cases[] = {
    {"no sweep", sweep_t::none, 0, 127, {}},
    {"coarse, whole keyboard", sweep_t::coarse, 0, 127, {24, 30, 36, 48, 60, 72, 84, 96}},
    {"fine, whole keyboard", sweep_t::fine, 0, 127, {24, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84, 90, 96}},
    {"coarse, silent below C3", sweep_t::coarse, 48, 127, {48, 60, 72, 84, 96}},
    {"coarse, ends off the grid", sweep_t::coarse, 40, 80, {40, 48, 60, 72, 80}},
    {"fine, ends off the grid", sweep_t::fine, 25, 95, {25, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84, 90, 95}},
    {"coarse, one note", sweep_t::coarse, 60, 60, {60}},
};

TEST(FactoryBankSweep, PlaysTheGridWithinTheDeclaredRangeAndItsEnds) {
  for (const sweep_case_t& c : sweep_cases) {
    pitch_plan_t pitch;
    pitch.lowest = c.lowest;
    pitch.highest = c.highest;
    EXPECT_EQ(sweep_notes(c.sweep, pitch), c.notes) << c.name;
  }
}

// Every figure keeps clear of its limit, so a case that changes one figure fails on that one
// alone.
segment_figures_t passing_note() {
  segment_figures_t note;
  note.peak_db = -8.0;
  note.dc_db = -90.0;
  note.loudest_db = -18.0;
  note.tail_ms = 500.0;
  note.pitch_cents = 2.0;
  return note;
}

// A sweep of `notes`, each a little louder than the one below.
template <size_t n> void sweep_of(sound_figures_t& f, const uint8_t (&notes)[n]) {
  // Starting again from zero lets a case replace the coarse sweep of passing_figures with a fine
  // one.
  f.swept = 0;
  for (const uint8_t note : notes) {
    f.sweep[f.swept] = {note, passing_note()};
    // Half a dB a step keeps neighbours far inside the 12 dB limit: the 8 coarse notes run from
    // -24 to -20.5 dB, the 13 fine ones from -24 to -18 dB.
    f.sweep[f.swept].figures.loudest_db = -24.0 + 0.5 * static_cast<double>(f.swept);
    ++f.swept;
  }
}

constexpr uint8_t fine_notes[] = {24, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84, 90, 96};

// A keyboard patch that passes every criterion: each note of the coarse sweep on its pitch and a
// little louder than the one below; velocity 127 8 dB over velocity 20.
sound_figures_t passing_figures() {
  const segment_figures_t note = passing_note();
  sound_figures_t f;
  f.audition = note;
  f.singles.fill(note);
  f.triad = note;
  f.chord = note;
  f.has_chord = true;
  sweep_of(f, coarse_sweep_notes);
  f.has_touch = true;
  f.soft_db = -26.0;
  f.hard_db = -18.0;
  return f;
}

// Gives a reference into `f`, so that a case can edit the note in place. The note must be in the
// sweep, as the search result is dereferenced unchecked: 90, for one, needs the fine sweep first.
segment_figures_t& swept(sound_figures_t& f, uint8_t note) {
  return std::find_if(f.sweep.begin(), f.sweep.end(), [&](const swept_note_t& n) { return n.note == note; })->figures;
}

// `change` edits passing figures and a plain recipe; `failing` holds one entry for each failure
// reported, in the order of check_t's values.
struct criteria_case_t {
  const char* name;
  std::function<void(sound_figures_t&, recipe_t&)> change;
  std::vector<check_t> failing;
};

// Levels follow from the ramp in sweep_of: F#1 is the second coarse note, at -23.5 dB, so C1 at
// -36 lies 12.5 dB under it and at -35 only 11.5, either side of the limit.
const criteria_case_t criteria_cases[] = {
    {"as made", [](sound_figures_t&, recipe_t&) {}, {}},
    {"C1 12.5 dB under F#1", [](sound_figures_t& f, recipe_t&) { swept(f, 24).loudest_db = -36.0; }, {check_t::jump}},
    {"C1 11.5 dB under F#1", [](sound_figures_t& f, recipe_t&) { swept(f, 24).loudest_db = -35.0; }, {}},
    {"fine: C7 13 dB under C6 in two steps",
     [](sound_figures_t& f, recipe_t&) {
       // C6 is at -19 dB here, F#6 goes to -25.5 and C7 to -32. Each step of 6.5 dB would pass by
       // itself, so the failure shows that a fine sweep is also judged across the octave.
       sweep_of(f, fine_notes);
       swept(f, 90).loudest_db = swept(f, 84).loudest_db - 6.5;
       swept(f, 96).loudest_db = swept(f, 84).loudest_db - 13.0;
     },
     {check_t::jump}},
    {"fine: C7 11 dB under C6 in two steps",
     [](sound_figures_t& f, recipe_t&) {
       sweep_of(f, fine_notes);
       swept(f, 90).loudest_db = swept(f, 84).loudest_db - 5.5;
       swept(f, 96).loudest_db = swept(f, 84).loudest_db - 11.0;
     },
     {}},
    {"C7 silent",
     [](sound_figures_t& f, recipe_t&) {
       swept(f, 96).loudest_db = -300.0;
       // NaN compares false with everything, so this holds the pitch criterion to failing a note
       // without a measurable pitch.
       swept(f, 96).pitch_cents = std::numeric_limits<double>::quiet_NaN();
     },
     {check_t::pitch, check_t::jump}},
    {"an offset at C1", [](sound_figures_t& f, recipe_t&) { swept(f, 24).dc_db = -38.0; }, {check_t::dc}},
    {"F#1 16 cents sharp", [](sound_figures_t& f, recipe_t&) { swept(f, 30).pitch_cents = 16.0; }, {check_t::pitch}},
    {"an octave up at C5", [](sound_figures_t& f, recipe_t&) { swept(f, 72).pitch_cents = 1200.0; }, {check_t::pitch}},
    {"a peak at C7", [](sound_figures_t& f, recipe_t&) { swept(f, 96).peak_db = -0.5; }, {check_t::peak}},
    {"a long tail at C1", [](sound_figures_t& f, recipe_t&) { swept(f, 24).tail_ms = -1.0; }, {check_t::tail}},
    {"velocity 127 5.9 dB over 20", [](sound_figures_t& f, recipe_t&) { f.hard_db = f.soft_db + 5.9; },
     {check_t::touch}},
    {"no touch, declared",
     [](sound_figures_t& f, recipe_t& r) {
       f.hard_db = f.soft_db;
       r = touchless("a tonewheel organ has no touch", r);
     },
     {}},
};

TEST(FactoryBankSweep, FailsWhereTheKeyboardCriteriaDrawTheirLines) {
  // The -18 dB of passing_note has to suit this category's loudness window, or even "as made"
  // would fail.
  const category_t& keys = categories()[3];
  for (const criteria_case_t& c : criteria_cases) {
    sound_figures_t f = passing_figures();
    recipe_t recipe{"Test"};
    c.change(f, recipe);
    std::vector<check_t> failing;
    for (const failure_t& failure : sound_failures(f, keys, recipe))
      failing.push_back(failure.check);
    // Sorting frees the cases from the order in which sound_failures reports, but keeps
    // duplicates.
    std::sort(failing.begin(), failing.end());
    EXPECT_EQ(failing, c.failing) << c.name;
  }
}

} // namespace

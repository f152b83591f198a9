/*
 * Checks the built-in tuning catalogue against hand-written lists and interval arithmetic.
 * Definitions are expanded to per-key tables by tuning_table(), or written into a slot by
 * VelorTuningSlotWrite, and pitches are then compared in steps of 1/16384 semitone. Small helpers
 * look an entry up by its menu text and bring keys and scale degrees to comparable numbers, so
 * that expected pitches can be written as ratios or semitones. The last test leaves the catalogue
 * and follows a typed A4 frequency from the answer text to the resulting table.
 */
#include "processor/VelorTuningCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Joins both parts of a key's pitch into one integer, so that two keys can be subtracted without a
// borrow between semitone and fraction. Semitone 60 with fraction 64 gives 60 * 16384 + 64 =
// 983104.
int64_t units(const tuning_table_t& table, size_t key) {
  return int64_t{table.semitone[key]} * tuning_fraction_units + table.fraction[key];
}

// Brings both stored forms of a degree to semitones so that they can be ordered against each
// other: an interval of 19660 gives 19660 / 16384 = 1.2, and a ratio of 3/2 gives 12 log2(1.5),
// about 7.02.
double degreeSemitones(const tuning_scale_degree_t& degree) {
  if (degree.is_ratio != 1)
    return degree.value.interval / 16384.0;
  // The cast makes the division floating-point; whole-number division would turn 3/2 into 1 and
  // its logarithm into 0.
  return 12.0 * std::log2(static_cast<double>(degree.value.ratio.numerator) / degree.value.ratio.denominator);
}

// Returns the first entry whose menu text matches exactly. An unknown text throws, so a misspelt
// or renamed entry fails the calling test instead of leaving it without a definition to check.
const VelorTuningCatalogueEntry& entry(std::string_view menuText) {
  for (const VelorTuningCatalogueSection& section : VelorTuningCatalogueSections())
    for (const VelorTuningCatalogueEntry& e : section.entries)
      if (menuText == e.menuText)
        return e;
  throw std::runtime_error("no catalogue entry " + std::string(menuText));
}

// The catalogue in menu order: section, menu text, stored name, degrees (or divisions).
TEST(TuningCatalogue, SectionsTextsAndNames) {
  struct Row {
    const char* section;
    const char* menuText;
    // Stored names are shorter than some menu texts because a slot keeps at most 15 bytes:
    // "Werckmeister III" has 16 characters and is stored as "WerckmeisterIII".
    const char* name;
    uint32_t size;
  };
  const std::vector<Row> rows = {
      {"Non-Western", "Pelog", "Pelog", 7},
      {"Non-Western", "Raga Bageshri", "Raga Bageshri", 7},
      {"Non-Western", "Raga Bhairavi", "Raga Bhairavi", 8},
      {"Non-Western", "Raga Kafi", "Raga Kafi", 7},
      {"Non-Western", "Raga Todi", "Raga Todi", 7},
      {"Non-Western", "Raga Yaman", "Raga Yaman", 7},
      {"Non-Western", "22 Shruti", "22 Shruti", 22},
      {"Non-Western", "Hirajoshi", "Hirajoshi", 5},
      {"Well Temperament", "Bach-Kellner", "Bach-Kellner", 12},
      {"Well Temperament", "Werckmeister III", "WerckmeisterIII", 12},
      {"Well Temperament", "Kirnberger III", "Kirnberger III", 12},
      {"Well Temperament", "Vallotti/Young", "Vallotti/Young", 12},
      {"Well Temperament", "Neidhardt III", "Neidhardt III", 12},
      {"Meantone", "1/4 comma", "Meantone 1/4c", 12},
      {"Meantone", "1/3 comma (Salinas)", "Meantone 1/3c", 12},
      {"Meantone", "1/5 comma (Verheijen)", "Meantone 1/5c", 12},
      {"Meantone", "1/6 comma (tritonic)", "Meantone 1/6c", 12},
      {"Meantone", "2/7 comma (Zarlino)", "Meantone 2/7c", 12},
      {"Just Intonation", "Pythagorean", "Pythagorean", 12},
      {"Just Intonation", "Zarlino", "Zarlino", 11},
      {"Just Intonation", "Harmonic scale", "Harmonic scale", 12},
      {"Just Intonation", "7-limit tritone", "7-limit tritone", 12},
      {"Just Intonation", "Fokker", "Fokker", 12},
      {"Just Intonation", "SuperJust", "SuperJust", 12},
      {"Just Intonation", "Centaur", "Centaur", 12},
      {"Just Intonation", "Centaura", "Centaura", 12},
      {"Just Intonation", "Centaura subh.", "Centaura subh.", 12},
      {"Just Intonation", "Natural Harm. 16", "NaturalHarm.16", 16},
      {"Non-Octave", "Alpha scale", "Alpha scale", 9},
      {"Non-Octave", "Beta scale", "Beta scale", 11},
      {"Non-Octave", "Bohlen-Pierce equal", "BohlenPierceEql", 13},
      {"Non-Octave", "Bohlen-Pierce just", "Bohln-Prc.Just", 13},
      {"Equal Temperament", "Pentatonic (5edo)", "Pentatonic", 5},
      {"Equal Temperament", "Whole-tone (6edo)", "Whole-tone", 6},
      {"Equal Temperament", "Heptatonic (7edo)", "Heptatonic", 7},
      {"Equal Temperament", "19edo", "19edo", 19},
      {"Equal Temperament", "31edo", "31edo", 31},
      {"Equal Temperament", "53edo", "53edo", 53},
  };
  // Counts across section boundaries, so the flat list of rows runs in step with the nested loops
  // and a section or entry out of place shows up as a mismatch.
  size_t row = 0;
  for (const VelorTuningCatalogueSection& section : VelorTuningCatalogueSections()) {
    for (const VelorTuningCatalogueEntry& e : section.entries) {
      // Has to be fatal and come before the indexing: a catalogue longer than the list would
      // otherwise read past the last row.
      ASSERT_LT(row, rows.size());
      const Row& r = rows[row++];
      SCOPED_TRACE(r.menuText);
      EXPECT_STREQ(section.header, r.section);
      EXPECT_STREQ(e.menuText, r.menuText);
      EXPECT_STREQ(e.name, r.name);
      const tuning_definition_t& d = e.definition;
      // The size is held in a different field for each kind, a number of divisions or a count of
      // degrees, so the section decides which one is read.
      const bool divisions = std::string_view(r.section) == "Equal Temperament";
      EXPECT_EQ(d.kind, divisions ? tuning_kind_edo : tuning_kind_scale);
      EXPECT_EQ(divisions ? d.data.divisions : d.data.scale.count, r.size);
      // Reference frequencies are in thousandths of a hertz, so 440000 is 440 Hz.
      EXPECT_EQ(d.reference.frequency, 440000u);
      EXPECT_EQ(d.reference.note, 69);
      EXPECT_EQ(d.base, 60);

      // The slot stores the name unchanged, and A4 keeps 440 Hz.
      VelorTuning_t slot{};
      VelorTuningSlotWrite(slot, e.name, d);
      EXPECT_STREQ(slot.name, r.name);
      EXPECT_EQ(units(slot.table, 69), 69 * 16384);
    }
  }
  // Catches a catalogue shorter than the list, which the check inside the loop can't see.
  EXPECT_EQ(row, rows.size());
}

TEST(TuningCatalogue, ScalesAscendToTheirPeriod) {
  for (const VelorTuningCatalogueSection& section : VelorTuningCatalogueSections()) {
    for (const VelorTuningCatalogueEntry& e : section.entries) {
      // Equal divisions hold only a number and have no degrees to compare.
      if (e.definition.kind != tuning_kind_scale)
        continue;
      SCOPED_TRACE(e.menuText);
      const tuning_scale_t& s = e.definition.data.scale;
      // Starts at the second degree because each one is compared with its predecessor. The
      // comparison is strict, so two equal degrees fail as well.
      for (size_t j = 1; j < s.count; ++j)
        EXPECT_LT(degreeSemitones(s.degrees[j - 1]), degreeSemitones(s.degrees[j])) << "degree " << j;
    }
  }
}

TEST(TuningCatalogue, PatternsRepeatAtTheLastDegree) {
  struct Case {
    const char* menuText;
    size_t keys;   // keys per period
    double period; // semitones
  };
  // Periods need not be octaves: Pelog repeats after 199065 / 16384, about 12.15 semitones, the
  // Alpha scale after about 7.02, and both Bohlen-Pierce scales at the ratio 3/1, about 19.02.
  const std::vector<Case> cases = {
      {"Pythagorean", 12, 12.0},
      {"Zarlino", 11, 12.0},
      {"Hirajoshi", 5, 12.0},
      {"Pelog", 7, 199065.0 / 16384.0},
      {"Alpha scale", 9, 115015.0 / 16384.0},
      {"Beta scale", 11, 114982.0 / 16384.0},
      {"Bohlen-Pierce equal", 13, 12.0 * std::log2(3.0)},
      {"Bohlen-Pierce just", 13, 12.0 * std::log2(3.0)},
      {"Natural Harm. 16", 16, 12.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menuText);
    const tuning_table_t table = entry(c.menuText).definition.tuning_table();
    // The bound keeps the upper key inside the table: with 12 keys per period the last pair is 115
    // and 127.
    for (size_t key = 0; key + c.keys < 128; ++key) {
      const int64_t low = units(table, key);
      const int64_t high = units(table, key + c.keys);
      // A clamped key no longer has its true pitch, so its distance to the partner key says
      // nothing about the period.
      if (low == 0 || high == 127 * 16384)
        continue; // clamped at an end of the range
      // The allowance of three units leaves room for rounding in both keys and in the period
      // itself.
      EXPECT_NEAR(static_cast<double>(high - low) / 16384.0, c.period, 3.0 / 16384.0) << "key " << key;
    }
  }
}

TEST(TuningCatalogue, ListedAnchors) {
  const tuning_table_t pythagorean = entry("Pythagorean").definition.tuning_table();
  EXPECT_EQ(pythagorean.semitone[69], 69);
  EXPECT_EQ(pythagorean.fraction[69], 0);
  // A4 is held at 69 and the base follows from it: the Pythagorean sixth 27/16 spans about 9.0587
  // semitones, so key 60 lands at 59.9413, which is semitone 59 and 0.9413 * 16384 = 15423.
  EXPECT_EQ(pythagorean.semitone[60], 59);
  EXPECT_EQ(pythagorean.fraction[60], 15423);

  // Steps above the base (key 60) that the listing gives.
  struct Case {
    const char* menuText;
    size_t key;
    double semitonesAboveBase;
  };
  // Each key above 60 is one degree further up the scale, so key 64 is the fourth degree. Key 65
  // of the five-note Hirajoshi and key 73 of the thirteen-note Bohlen-Pierce scale are the periods
  // themselves.
  for (const Case& c : {Case{"Hirajoshi", 61, 12.0 * std::log2(9.0 / 8.0)},
                        Case{"Hirajoshi", 62, 12.0 * std::log2(6.0 / 5.0)},
                        Case{"Hirajoshi", 63, 12.0 * std::log2(3.0 / 2.0)},
                        Case{"Hirajoshi", 64, 12.0 * std::log2(8.0 / 5.0)},
                        Case{"Hirajoshi", 65, 12.0}, Case{"Pelog", 61, 19660.0 / 16384.0},
                        Case{"Bach-Kellner", 61, 14794.0 / 16384.0},
                        Case{"Werckmeister III", 64, 12.0 * std::log2(783.0 / 625.0)},
                        Case{"2/7 comma (Zarlino)", 66, 12.0 * std::log2(1129.0 / 810.0)},
                        Case{"22 Shruti", 72, 12.0 * std::log2(729.0 / 512.0)},
                        Case{"Bohlen-Pierce just", 73, 12.0 * std::log2(3.0)}}) {
    SCOPED_TRACE(testing::Message() << c.menuText << " key " << c.key);
    const tuning_table_t table = entry(c.menuText).definition.tuning_table();
    // Measured from the table's own key 60, not from 60 * 16384, because fixing A4 at 440 Hz can
    // move the base away from its usual pitch.
    EXPECT_NEAR(static_cast<double>(units(table, c.key) - units(table, 60)) / 16384.0, c.semitonesAboveBase,
                2.0 / 16384.0);
  }

  // Here the distances are taken from key 69, the reference note, and may be negative: one key up
  // in 5edo is 12 / 5 = 2.4 semitones, one key down in 19edo is about -0.63.
  for (const Case& c : {Case{"Pentatonic (5edo)", 70, 12.0 / 5.0}, Case{"53edo", 70, 12.0 / 53.0},
                        Case{"19edo", 68, -12.0 / 19.0}}) {
    SCOPED_TRACE(c.menuText);
    const tuning_table_t table = entry(c.menuText).definition.tuning_table();
    EXPECT_NEAR(static_cast<double>(units(table, c.key) - units(table, 69)) / 16384.0, c.semitonesAboveBase,
                2.0 / 16384.0);
  }
}

TEST(TuningCatalogue, NoneResetsTheSlot) {
  EXPECT_STREQ(VelorTuningCatalogueNone.menuText, "None (12edo)");
  VelorTuning_t slot{};
  // The slot is first given a name and a table of its own, so the test fails if the write leaves
  // either of them in place.
  std::strcpy(slot.name, "Pythagorean");
  slot.table = entry("Pythagorean").definition.tuning_table();
  VelorTuningSlotWrite(slot, VelorTuningCatalogueNone.name, VelorTuningCatalogueNone.definition);
  EXPECT_STREQ(slot.name, "");
  EXPECT_TRUE(tuning_table_is_identity(slot.table));
}

TEST(TuningCatalogue, ReferencePrompt) {
  struct Case {
    std::string answer;
    bool valid;
    const char* name;
  };
  // The accepted range is 1 to 15999. The name is built from the parsed number, so "0440" becomes
  // "A4=440Hz", and the twenty-digit answer, too large for 64 bits, must be refused and not wrap
  // round to a valid value.
  for (const Case& c : {Case{"1", true, "A4=1Hz"}, Case{"15999", true, "A4=15999Hz"}, Case{"442", true, "A4=442Hz"},
                        Case{"0440", true, "A4=440Hz"}, Case{"0", false, ""}, Case{"16000", false, ""},
                        Case{"", false, ""}, Case{"99999999999999999999", false, ""}}) {
    SCOPED_TRACE(c.answer);
    const VelorTuningOutcome outcome = VelorTuningFromReferenceAnswer(c.answer);
    if (!c.valid) {
      EXPECT_EQ(outcome.kind, VelorTuningOutcome::alert);
      EXPECT_STREQ(outcome.alertTitle, "Invalid Frequency");
      EXPECT_STREQ(outcome.alertMessage, "");
      continue;
    }
    ASSERT_EQ(outcome.kind, VelorTuningOutcome::store);
    EXPECT_EQ(outcome.name, c.name);
    EXPECT_EQ(outcome.definition.kind, tuning_kind_equal_12);
    EXPECT_EQ(outcome.definition.reference.note, 69);
  }

  const VelorTuningOutcome a442 = VelorTuningFromReferenceAnswer("442");
  EXPECT_EQ(a442.definition.reference.frequency, 442000u);
  const tuning_table_t table = a442.definition.tuning_table();
  // Raising A4 to 442 Hz shifts each key by 12 log2(442 / 440), about 0.0785 semitones or 1286
  // units. Key 127 is left out because the shift would carry it beyond the top of the range.
  for (size_t key = 0; key < 127; ++key) {
    SCOPED_TRACE(key);
    EXPECT_EQ(table.semitone[key], key);
    EXPECT_EQ(table.fraction[key], 1286);
  }
}

} // namespace

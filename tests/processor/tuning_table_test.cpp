/*
 * Checks how a tuning definition, a scale or an MTS dump becomes a table with one pitch per key,
 * stored as a whole semitone and a fraction in 1/16384 semitone. A definition picks the method by
 * its kind and passes on its reference and, for scales, its base key. The reference fixes the
 * absolute pitch, while the base says which key carries degree 0. Pitches outside the table's
 * range are clamped to its ends, so several tests choose keys on both sides of that limit.
 */
#include "processor/VelorTuning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

namespace {

// Frequency in thousandths of a hertz, then the key that sounds at it: 440 Hz on key 69.
constexpr tuning_reference_t a440{440000, 69};

// The data starts zeroed; a test that needs divisions, a table or a scale must set it before
// calling tuning_table().
tuning_definition_t definition(tuning_kind_t kind, tuning_reference_t reference = a440) {
  tuning_definition_t d{};
  d.reference = reference;
  d.base = 60;
  d.kind = kind;
  return d;
}

// The last degree given is also the period at which the scale repeats. Degree 0 is implied and is
// not stored, so the first entry belongs to the key above the base.
tuning_scale_t scale(std::initializer_list<tuning_scale_degree_t> degrees) {
  tuning_scale_t s{};
  for (const tuning_scale_degree_t& degree : degrees)
    s.degrees[s.count++] = degree;
  return s;
}

tuning_scale_t pythagorean() {
  return scale({tuning_degree_ratio(256, 243), tuning_degree_ratio(9, 8), tuning_degree_ratio(32, 27),
                tuning_degree_ratio(81, 64), tuning_degree_ratio(4, 3), tuning_degree_ratio(1024, 729),
                tuning_degree_ratio(3, 2), tuning_degree_ratio(128, 81), tuning_degree_ratio(27, 16),
                tuning_degree_ratio(16, 9), tuning_degree_ratio(4096, 2187), tuning_degree_ratio(2, 1)});
}

// Pitch of a key in 1/16384 semitone.
int64_t units(const tuning_table_t& table, size_t key) {
  // Joins both parts into one integer so that pitches can be subtracted exactly: semitone 60 with
  // fraction 8192 is 60 * 16384 + 8192 = 991232. The widening comes first, to do the arithmetic in
  // 64 bits.
  return int64_t{table.semitone[key]} * tuning_fraction_units + table.fraction[key];
}

bool all_zero(const tuning_table_t& table) {
  const tuning_table_t zero{};
  return std::memcmp(&table, &zero, sizeof(table)) == 0;
}

TEST(TuningTable, KindsWithoutDataGiveTheIdentity) {
  for (int kind : {0, 2, 6, 7, 100, 255}) {
    SCOPED_TRACE(kind);
    // The reference of 442 Hz on key 60 would shift every key if these kinds used it, so the
    // identity shows that it is ignored too.
    tuning_definition_t d = definition(static_cast<tuning_kind_t>(kind), {442000, 60});
    d.data.divisions = 19; // ignored by these kinds
    EXPECT_TRUE(tuning_table_is_identity(d.tuning_table()));
  }
}

TEST(TuningTable, Equal12At440IsTheIdentity) {
  EXPECT_TRUE(tuning_table_is_identity(definition(tuning_kind_equal_12).tuning_table()));
}

TEST(TuningTable, Equal12At442RaisesEveryKeyBy1286Units) {
  const tuning_table_t table = definition(tuning_kind_equal_12, {442000, 69}).tuning_table();
  // 12 * log2(442 / 440) is about 0.0785 semitone, or 1286.4 units, cut to 1286. Key 127 is left
  // out of the loop because it would pass the top of the range and is clamped to 127 with no
  // fraction.
  for (size_t k = 0; k < 127; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(table.semitone[k], k);
    EXPECT_EQ(table.fraction[k], 1286);
  }
  EXPECT_EQ(table.semitone[127], 127);
  EXPECT_EQ(table.fraction[127], 0);
}

TEST(TuningTable, Equal12MovesTheReferenceKey) {
  // A4 = 440 Hz placed on key 57 plays every key an octave higher.
  const tuning_table_t table = definition(tuning_kind_equal_12, {440000, 57}).tuning_table();
  EXPECT_EQ(table.semitone[57], 69);
  EXPECT_EQ(table.semitone[0], 12);
  EXPECT_EQ(table.semitone[115], 127);
  // Key 116 would be semitone 128 and is held at 127, the same value that key 115 reaches exactly.
  EXPECT_EQ(table.semitone[116], 127);
  EXPECT_EQ(table.fraction[116], 0);
}

TEST(TuningTable, EqualDivisions) {
  tuning_definition_t d = definition(tuning_kind_edo);
  d.data.divisions = 12;
  EXPECT_TRUE(tuning_table_is_identity(d.tuning_table()));

  // Each key is now half a semitone, counted from the reference: key 0 lies 69 steps below it, at
  // 69 - 34.5 = 34.5.
  d.data.divisions = 24; // quarter tones around A4
  tuning_table_t table = d.tuning_table();
  EXPECT_EQ(units(table, 69), 69 * 16384);
  EXPECT_EQ(units(table, 70), 69 * 16384 + 8192);
  EXPECT_EQ(units(table, 67), 68 * 16384);
  EXPECT_EQ(units(table, 0), 34 * 16384 + 8192);

  // Zero divisions give no step size; the result is a table of zeros, not the identity.
  d.data.divisions = 0;
  EXPECT_TRUE(all_zero(d.tuning_table()));
}

TEST(TuningTable, TableKindCopiesItsData) {
  tuning_definition_t d = definition(tuning_kind_table);
  // Semitones fall as keys rise and the fractions differ from key to key, so reordering or
  // recalculating the values would show in the comparison.
  for (size_t k = 0; k < 128; ++k) {
    d.data.table.semitone[k] = static_cast<uint8_t>(127 - k);
    d.data.table.fraction[k] = static_cast<uint16_t>(k * 100);
  }
  const tuning_table_t table = d.tuning_table();
  EXPECT_EQ(std::memcmp(&table, &d.data.table, sizeof(table)), 0);
}

TEST(TuningTable, EmptyScaleGivesZeros) {
  EXPECT_TRUE(all_zero(tuning_scale_t{}.tuning_table(a440, 60)));
}

TEST(TuningTable, OctaveOnlyScaleStepsAWholePeriodPerKey) {
  const tuning_table_t table = scale({tuning_degree_ratio(2, 1)}).tuning_table(a440, 60);
  struct Case {
    size_t key;
    uint8_t semitone;
  };
  // With one degree, each key is 12 semitones from its neighbour. Key 73 is 69 + 48 = 117, while
  // key 74 would be 129 and clamps to 127; key 64 is 69 - 60 = 9, while key 63 would be -3 and
  // clamps to 0.
  for (const Case& c : {Case{69, 69}, Case{70, 81}, Case{73, 117}, Case{74, 127}, Case{127, 127}, Case{68, 57},
                        Case{64, 9}, Case{63, 0}, Case{0, 0}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(table.semitone[c.key], c.semitone);
    EXPECT_EQ(table.fraction[c.key], 0);
  }
}

TEST(TuningTable, PythagoreanPutsTheBase27Over16BelowA4) {
  const tuning_table_t table = pythagorean().tuning_table(a440, 60);
  EXPECT_EQ(table.semitone[69], 69);
  EXPECT_EQ(table.fraction[69], 0);
  // Key 69 is the ninth degree above the base, 27/16 or 9.0587 semitones. Key 60 is therefore 69 -
  // 9.0587 = 59.9413, and 0.9413 of 16384 units is 15423.
  EXPECT_EQ(table.semitone[60], 59);
  EXPECT_EQ(table.fraction[60], 15423);
  // The fifth above the base, 3/2 = 7.0196 semitones.
  EXPECT_NEAR(static_cast<double>(units(table, 67) - units(table, 60)) / 16384.0, 12.0 * std::log2(1.5), 1e-3);
}

TEST(TuningTable, ScalesRepeatAtTheirLastDegree) {
  struct Case {
    const char* name;
    tuning_scale_t scale;
    double period; // semitones
  };
  // The degree counts of 12, 11, 7 and 3 and the periods other than 12 semitones show that neither
  // is tied to the octave or to twelve keys.
  const std::vector<Case> cases = {
      {"pythagorean", pythagorean(), 12.0},
      {"zarlino, 11 degrees",
       scale({tuning_degree_ratio(25, 24), tuning_degree_ratio(9, 8), tuning_degree_ratio(32, 27),
              tuning_degree_ratio(5, 4), tuning_degree_ratio(4, 3), tuning_degree_ratio(3, 2),
              tuning_degree_ratio(25, 16), tuning_degree_ratio(5, 3), tuning_degree_ratio(16, 9),
              tuning_degree_ratio(15, 8), tuning_degree_ratio(2, 1)}),
       12.0},
      {"stretched octave in fixed point",
       scale({tuning_degree_interval(19660), tuning_degree_interval(44236), tuning_degree_interval(88473),
              tuning_degree_interval(109772), tuning_degree_interval(128614), tuning_degree_interval(155648),
              tuning_degree_interval(199065)}),
       199065.0 / 16384.0},
      {"tritave", scale({tuning_degree_ratio(9, 7), tuning_degree_ratio(5, 3), tuning_degree_ratio(3, 1)}),
       12.0 * std::log2(3.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const tuning_table_t table = c.scale.tuning_table(a440, 60);
    const size_t n = c.scale.count;
    // Compares each key with the one a whole scale above it. Both are cut to whole units
    // separately, so their distance may miss the exact period by a few units.
    for (size_t k = 0; k + n < 128; ++k) {
      const int64_t low = units(table, k);
      const int64_t high = units(table, k + n);
      if (low == 0 || high == 127 * 16384)
        continue; // clamped at an end of the range
      const double step = static_cast<double>(high - low) / 16384.0;
      EXPECT_NEAR(step, c.period, 3.0 / 16384.0) << "key " << k;
    }
  }
}

TEST(TuningTable, FixedPointSemitonesGiveTheIdentity) {
  tuning_scale_t s{};
  for (int j = 1; j <= 12; ++j)
    s.degrees[s.count++] = tuning_degree_interval(j * 16384);
  EXPECT_TRUE(tuning_table_is_identity(s.tuning_table(a440, 60)));
}

TEST(TuningTable, ScaleDefinitionUsesItsBase) {
  tuning_definition_t d = definition(tuning_kind_scale);
  d.data.scale = pythagorean();
  // Moving the base changes the intervals around the reference key but not its own pitch: key 69
  // stays at 69, and key 62 lies 7.0196 semitones below it.
  d.base = 62; // degree 0 on D: key 69 is now the fifth, 3/2 above it
  const tuning_table_t table = d.tuning_table();
  EXPECT_EQ(units(table, 69), 69 * 16384);
  EXPECT_NEAR(static_cast<double>(units(table, 69) - units(table, 62)) / 16384.0, 12.0 * std::log2(1.5), 1e-3);
}

TEST(TuningTable, ZeroRatiosAndFallingDegreesAreNotRejected) {
  // A ratio with a zero part counts as 0 semitones; steps that fall make the keys fall.
  const tuning_table_t table =
      scale({tuning_degree_ratio(0, 5), tuning_degree_ratio(3, 0), tuning_degree_interval(-16384)})
          .tuning_table(a440, 69);
  EXPECT_EQ(units(table, 69), 69 * 16384);
  EXPECT_EQ(units(table, 70), 69 * 16384);
  EXPECT_EQ(units(table, 71), 69 * 16384);
  // The third degree, -1 semitone, is also the period, so key 72 is degree 0 of the next round,
  // one semitone lower.
  EXPECT_EQ(units(table, 72), 68 * 16384);
}

TEST(TuningTable, ReferenceKeyOutsideTheTableWritesOnlyItsKeys) {
  tuning_scale_t s{};
  for (int j = 1; j <= 12; ++j)
    s.degrees[s.count++] = tuning_degree_interval(j * 16384);
  // Key 200 at A4: key k would sound at k - 131, below the table's range for every key.
  EXPECT_TRUE(all_zero(s.tuning_table({440000, 200}, 60)));
  // A count above the capacity reads the 47 degrees there are.
  s.count = 255;
  // Key 69 is the reference here, so its pitch holds whatever period results from the oversized
  // count.
  const tuning_table_t table = s.tuning_table(a440, 60);
  EXPECT_EQ(units(table, 69), 69 * 16384);
}

// The logarithm of a zero frequency is minus infinity, so no key has a finite pitch; the expected
// result is the bottom of the range, for every method that uses the reference.
TEST(TuningTable, ZeroFrequencyClampsEveryKeyToZero) {
  tuning_definition_t d = definition(tuning_kind_edo, {0, 69});
  d.data.divisions = 7;
  EXPECT_TRUE(all_zero(d.tuning_table()));
  EXPECT_TRUE(all_zero(definition(tuning_kind_equal_12, {0, 69}).tuning_table()));
  EXPECT_TRUE(all_zero(scale({tuning_degree_ratio(3, 2)}).tuning_table({0, 69}, 60)));
}

TEST(TuningTable, QuantiseClampsAndTruncates) {
  struct Case {
    float pitch;
    uint8_t semitone;
    uint16_t fraction;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The top semitone carries no fraction, so 127.5 and the float just below 128 both give 127 and
  // 0. The float just below 127 is 16383.875 units above 126; rounding up would give 16384, a
  // whole semitone, so the fraction must be cut to 16383.
  for (const Case& c : {Case{60.5f, 60, 8192}, Case{-0.25f, 0, 0}, Case{127.5f, 127, 0}, Case{nan, 0, 0},
                        Case{inf, 127, 0}, Case{-inf, 0, 0}, Case{std::nextafter(128.0f, 0.0f), 127, 0},
                        Case{std::nextafter(127.0f, 0.0f), 126, 16383}}) {
    SCOPED_TRACE(c.pitch);
    tuning_table_t table{};
    tuning_table_quantise(table, 5, c.pitch);
    EXPECT_EQ(table.semitone[5], c.semitone);
    EXPECT_EQ(table.fraction[5], c.fraction);
  }
}

TEST(TuningTable, MtsDumpData) {
  std::vector<uint8_t> data(tuning_mts_data_size, 0x7F);
  EXPECT_TRUE(tuning_table_is_identity(tuning_table_from_mts_dump_data(data.data())));

  // Each key has three bytes: the semitone, then the high and low seven bits of the fraction. Only
  // 7F 7F 7F means no change, so the first group, one lower in its last byte, is a real pitch with
  // fraction 127 * 128 + 126 = 16382. The third group reads as 3C 01 7F once its high bits are
  // dropped.
  const uint8_t groups[][3] = {{0x7F, 0x7F, 0x7E}, {0x3C, 0x00, 0x40}, {0xBC, 0x81, 0xFF}};
  for (size_t g = 0; g < 3; ++g)
    std::memcpy(&data[3 * (10 + g)], groups[g], 3);
  const tuning_table_t table = tuning_table_from_mts_dump_data(data.data());
  EXPECT_EQ(table.semitone[10], 127);
  EXPECT_EQ(table.fraction[10], 16382);
  EXPECT_EQ(table.semitone[11], 60);
  EXPECT_EQ(table.fraction[11], 64);
  EXPECT_EQ(table.semitone[12], 60); // the high bits of data bytes are ignored
  EXPECT_EQ(table.fraction[12], (1 << 7) | 0x7F);
  // Key 13 still has the no-change bytes and keeps its identity pitch, so the groups before it did
  // not spill over.
  EXPECT_EQ(table.semitone[13], 13);
}

TEST(TuningTable, MtsDumpDataKeepsUnchangedKeysOfAnExistingTable) {
  tuning_table_t table{};
  table.semitone[3] = 40;
  table.fraction[3] = 123;
  std::vector<uint8_t> data(tuning_mts_data_size, 0x7F);
  // Changing one byte is enough to make key 0 a real pitch: its other two bytes stay 7F 7F and now
  // read as the fraction 0x3FFF.
  data[0] = 0x10;
  tuning_table_apply_mts_dump_data(table, data.data());
  EXPECT_EQ(table.semitone[0], 0x10);
  EXPECT_EQ(table.fraction[0], 0x3FFF);
  EXPECT_EQ(table.semitone[3], 40);
  EXPECT_EQ(table.fraction[3], 123);
}

} // namespace

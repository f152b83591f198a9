/*
 * Checks the reading of Scala scale and keyboard mapping texts and the tunings built from them.
 * The parsers turn text into a Scale or a KeyboardMapping and throw VelorScala::Error on text they
 * refuse. The Tuning constructor joins the two results and throws the same error when they do not
 * fit together, so bad input can be stopped at either stage. The later tests build their input
 * with two small helpers and compare pitches as cents, which keeps the expected values independent
 * of the reference frequency.
 */
#include "processor/VelorScala.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using VelorScala::KeyboardMapping;
using VelorScala::Scale;
using VelorScala::Tuning;

// A pure 3/2 in cents, about 701.955; a ratio r is worth 1200 * log2(r) cents.
const double fifth = 1200.0 * std::log2(1.5);

TEST(TuningScala, ParsesScales) {
  struct Case {
    const char* name;
    std::string text;
    const char* description;
    std::vector<double> cents;
  };
  // A decimal point makes a pitch a value in cents; without one it is a ratio, and a whole number
  // n is n/1, so "2" gives 1200. Reading stops at the first character that cannot continue the
  // value: "7/4/1" is 7/4, "1.2.3" is 1.2 cents, and "1e5." is the whole number 1, hence 0 cents,
  // because the point comes after the e.
  const std::vector<Case> cases = {
      {"comments, cents, ratios, whole numbers, text after a pitch",
       "! a.scl\n!\nTest scale\n 3\n!\n 100.0\n 3/2 fifth\n 2\n", "Test scale", {100.0, fifth, 1200.0}},
      {"CRLF line ends and an empty description", "!x\r\n\r\n2\r\n150.5\r\n2/1\r\n", "", {150.5, 1200.0}},
      {"CR line ends", "d\r1\r2/1\r", "d", {1200.0}},
      {"byte-order mark", "\xEF\xBB\xBF! bom\nd\n1\n2/1\n", "d", {1200.0}},
      {"no notes", "d\n0\n", "d", {}},
      {"signed and bare-point cents", "d\n3\n-50.0\n+.5\n5.\n", "d", {-50.0, 0.5, 5.0}},
      {"blank lines between pitches", "d\n2\n\n100.\n \t\n200.\n", "d", {100.0, 200.0}},
      {"tabs and lines after the last pitch", "d\n\t1\t! one\n\t2/1\nmore text\n", "d", {1200.0}},
      {"text right after a valid value", "d\n6\n3/2fifth\n100.0c\n-50.c\n7/4/1\n1.2.3\n1e5.\n", "d",
       {fifth, 100.0, -50.0, 1200.0 * std::log2(1.75), 1.2, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Scale scale = VelorScala::parseSCLData(c.text);
    EXPECT_EQ(scale.description, c.description);
    // Must stop the test on a mismatch, since the loop below indexes both vectors by the expected
    // size.
    ASSERT_EQ(scale.cents.size(), c.cents.size());
    for (size_t i = 0; i < c.cents.size(); ++i)
      EXPECT_NEAR(scale.cents[i], c.cents[i], 1e-9);
  }
}

TEST(TuningScala, RefusesBadScales) {
  // Each text breaks one rule and is otherwise well formed, so a refusal can be traced to that
  // rule. The string of 400 digits has a point and is therefore read as cents, where it exceeds
  // the largest double, about 1.8e308.
  const std::vector<std::string> texts = {
      "",                                   // no description
      "! only comments\n",                  //
      "d\n",                                // no note count
      "d\nx\n",                             //
      "d\n-1\n",                            //
      "d\n99999999999\n",                   // more notes than anyone means
      "d\n2\n100.0\n",                      // a pitch missing
      "d\n1\n0/1\n",                        // ratios are positive
      "d\n1\n3/0\n",                        //
      "d\n1\n-3/2\n",                       //
      "d\n1\n99999999999999999999/1\n",     // beyond 64 bits
      "d\n1\nabc\n",                        //
      "d\n1\n" + std::string(400, '9') + ".0\n", // beyond double
      "d\n1\n.\n",                          //
      "d\n1\n+3/2\n",                       // a ratio has no sign
      "d\n1\nc100.0\n",                     // no value at the start
      "d\n1\n/2\n",                         //
      "d\n1\n3/\n",                         // a slash needs its denominator
      "d\n1\n3/x\n",                        //
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_THROW(VelorScala::parseSCLData(text), VelorScala::Error);
  }
}

TEST(TuningScala, ParsesMappings) {
  // The values come in a fixed order: map size, first key, last key, middle key, reference key,
  // reference frequency, octave degree, then the entries. Only four entries follow a map size of
  // 12, which is accepted; too many are refused in RefusesBadMappings.
  const KeyboardMapping mapping = VelorScala::parseKBMData("! template\n12\n0\n127\n60\n69\n440.0\n12\n"
                                                           "! mapping\n0\n1\nx\n3 ! the third\n");
  EXPECT_EQ(mapping.mapSize, 12u);
  EXPECT_EQ(mapping.firstKey, 0);
  EXPECT_EQ(mapping.lastKey, 127);
  EXPECT_EQ(mapping.middleKey, 60);
  EXPECT_EQ(mapping.referenceKey, 69);
  EXPECT_EQ(mapping.referenceFrequency, 440.0);
  EXPECT_EQ(mapping.octaveDegree, 12);
  // An x becomes nullopt rather than 0, because 0 is a real degree.
  const std::vector<std::optional<int64_t>> entries = {0, 1, std::nullopt, 3};
  EXPECT_EQ(mapping.entries, entries);

  // Map size 0 means a linear mapping: no entries follow, and each key takes the next scale
  // degree.
  const KeyboardMapping linear = VelorScala::parseKBMData("0\r\n10\r\n100\r\n62\r\n64\r\n432\r\n0\r\n");
  EXPECT_EQ(linear.mapSize, 0u);
  EXPECT_EQ(linear.firstKey, 10);
  EXPECT_EQ(linear.lastKey, 100);
  EXPECT_EQ(linear.referenceFrequency, 432.0);
  EXPECT_TRUE(linear.entries.empty());
}

TEST(TuningScala, RefusesBadMappings) {
  const std::vector<std::string> texts = {
      "",                                     //
      "0\n0\n127\n60\n69\n440.0\n",           // no octave degree
      "-1\n0\n127\n60\n69\n440.0\n0\n",       //
      "0\n0\n128\n60\n69\n440.0\n0\n",        // keys are 0..127
      "0\n100\n20\n60\n69\n440.0\n0\n",       // first above last
      "0\n0\n127\n60\n69\n0\n0\n",            // frequency not positive
      "0\n0\n127\n60\n69\n-440\n0\n",         //
      "0\n0\n127\n60\n69\ninf\n0\n",          //
      "0\n0\n127\n60\n69\nnan\n0\n",          //
      "0\n0\n127\n60\n69\n1e999\n0\n",        //
      "0\n0\n127\n60\n69\n440Hz\n0\n",        //
      "1\n0\n127\n60\n69\n440.0\n0\n0\n1\n",  // more entries than the map size
      "0\n0\n127\n60\n69\n440.0\n0\n0\n",     //
      "2\n0\n127\n60\n69\n440.0\n0\n0\ny\n",  //
      "2\n0\n127\n60\n69\n440.0\n0\n0\n-1\n", //
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_THROW(VelorScala::parseKBMData(text), VelorScala::Error);
  }
}

TEST(TuningScala, DefaultMappingPlaysTheStandardScaleAtA440) {
  const Tuning tuning(KeyboardMapping{});
  for (size_t key = 0; key < 128; ++key) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(tuning.isMapped(key));
    // Twelve equal steps per octave from key 69: key 60 gives 440 * 2^(-9/12), about 261.63 Hz.
    // The comparison divides by this value so that the tolerance is relative and equally strict
    // for low and high keys.
    const double expected = 440.0 * std::exp2((static_cast<double>(key) - 69.0) / 12.0);
    EXPECT_NEAR(tuning.frequency(key) / expected, 1.0, 1e-12);
  }
}

Scale scale(std::vector<double> cents) { return {"", std::move(cents)}; }

KeyboardMapping mapping(const char* text) { return VelorScala::parseKBMData(text); }

TEST(TuningScala, MapsKeysThroughThePattern) {
  struct Case {
    const char* name;
    Scale scale;
    KeyboardMapping mapping;
    size_t key;
    double centsAboveKey60;
    bool mapped;
  };
  // Degree 0 on key 60 at 261.6 Hz (key 60 is the reference in every case).
  const char* const pairOfKeys = "2\n0\n127\n60\n60\n261.6\n1\n0\nx\n";
  // The pattern is one key long and repeats at degree 7, so each key climbs seven degrees. In the
  // standard scale that is 700 cents, and key 62, two keys up, lands at 1400.
  const char* const fifthPerKey = "1\n0\n127\n60\n60\n261.6\n7\n0\n";
  const char* const range60to72 = "0\n60\n72\n60\n60\n261.6\n0\n";
  // Steps of 50 cents make the retuned range easy to tell from the keys outside it. Key 72 is 12 *
  // 50 = 600 cents up; key 75 adds three steps of 100 to that edge and gives 900.
  std::vector<double> quarterTones;
  for (int step = 1; step <= 24; ++step)
    quarterTones.push_back(50.0 * step);
  // In the two wrapping cases the period is the last degree, 500 cents. Key 63 is three steps up,
  // one period plus degree 1: 500 + 300 = 800. Key 59 is one step down, which is degree 1 of the
  // period below: -500 + 300 = -200. An unmapped key still gets a frequency; only isMapped tells
  // it apart.
  const std::vector<Case> cases = {
      {"an x between two mapped keys: the log-frequency halfway", scale({1200.0}), mapping(pairOfKeys), 61, 600.0,
       false},
      {"the key after it is one formal octave up", scale({1200.0}), mapping(pairOfKeys), 62, 1200.0, true},
      {"below the middle key", scale({1200.0}), mapping(pairOfKeys), 58, -1200.0, true},
      {"formal octave of degree 7: a fifth per key", VelorScala::standardScale(), mapping(fifthPerKey), 62, 1400.0,
       true},
      {"linear mapping, inside the retuned range", scale(quarterTones), mapping(range60to72), 72, 600.0, true},
      {"above the range: steps of 100 cents", scale(quarterTones), mapping(range60to72), 75, 900.0, false},
      {"below the range: steps of 100 cents", scale(quarterTones), mapping(range60to72), 50, -1000.0, false},
      {"linear mapping wraps at the period", scale({300.0, 500.0}), mapping("0\n0\n127\n60\n60\n261.6\n0\n"), 63,
       800.0, true},
      {"negative offsets wrap too", scale({300.0, 500.0}), mapping("0\n0\n127\n60\n60\n261.6\n0\n"), 59, -200.0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Tuning tuning(c.scale, c.mapping);
    EXPECT_NEAR(tuning.frequency(60), 261.6, 1e-9);
    EXPECT_NEAR(1200.0 * std::log2(tuning.frequency(c.key) / 261.6), c.centsAboveKey60, 1e-6);
    EXPECT_EQ(tuning.isMapped(c.key), c.mapped);
  }
}

TEST(TuningScala, ReferenceKeySoundsAtTheReferenceFrequency) {
  // The middle key 60 holds degree 0 while key 64 carries the frequency, so key 60 itself ends up
  // near 203.9 Hz.
  const Tuning tuning(scale({100.0, 700.0, 1200.0}), mapping("0\n0\n127\n60\n64\n432\n0\n"));
  EXPECT_NEAR(tuning.frequency(64), 432.0, 1e-9);
  // Key 64 is degree 1 of the second period: 1300 cents above key 60.
  EXPECT_NEAR(1200.0 * std::log2(tuning.frequency(64) / tuning.frequency(60)), 1300.0, 1e-9);
}

TEST(TuningScala, RefusesTuningsItCannotBuild) {
  struct Case {
    const char* name;
    Scale scale;
    const char* mapping;
  };
  // In the last case the range holds only key 61, which falls on the x of the pattern. The
  // reference key 60 has a degree but lies outside the range, so it does not count as a mapped
  // key.
  const std::vector<Case> cases = {
      {"a scale without notes", scale({}), "0\n0\n127\n60\n69\n440\n0\n"},
      {"a mapping past the scale", scale({100.0, 1200.0}), "2\n0\n127\n60\n60\n440\n0\n0\n3\n"},
      {"a formal octave past the scale", scale({100.0, 1200.0}), "1\n0\n127\n60\n60\n440\n3\n0\n"},
      {"an unmapped reference key", scale({100.0, 1200.0}), "2\n0\n127\n60\n61\n440\n0\n0\nx\n"},
      {"no key mapped", scale({100.0, 1200.0}), "2\n61\n61\n60\n60\n440\n0\n0\nx\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Parsed outside EXPECT_THROW, so that only an error from the constructor satisfies the check;
    // these mappings are valid as text.
    const KeyboardMapping m = mapping(c.mapping);
    EXPECT_THROW(Tuning(c.scale, m), VelorScala::Error);
  }
}

} // namespace

// The shared rate, time and pitch tables: their stated anchors, their formulas and the lookups.

#include "patch/dsp_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

TEST(DspTables, EnvelopeTimeAnchors) {
  EXPECT_EQ(dsp_lut_envelope_time[0], 0.5f);
  EXPECT_NEAR(1.0 / dsp_lut_envelope_time[64], 60.7456, 1e-4);  // milliseconds
  EXPECT_NEAR(1.0 / dsp_lut_envelope_time[128], 507.199, 1e-3);
  EXPECT_NEAR(dsp_lut_envelope_time[128], 0.0019716, 1e-7);
  EXPECT_FLOAT_EQ(dsp_lut_envelope_time[256], 0.000125f);
  EXPECT_EQ(dsp_lut_envelope_time[257], dsp_lut_envelope_time[256]);
}

TEST(DspTables, EnvelopeRampTimesEvery32ndEntry) {
  // Ramp times 1 / entry in milliseconds, as listed to four significant digits.
  const double ms[9] = {2.0, 14.17, 60.75, 193.6, 507.2, 1156.0, 2375.0, 4502.0, 8000.0};
  // A listing rounded to four significant digits is off by at most half a unit in the last one, a
  // relative error of 5e-4 at worst, hence the tolerance scaled by ms[k].
  for (int k = 0; k < 9; ++k)
    EXPECT_NEAR(1.0 / dsp_lut_envelope_time[32 * k], ms[k], ms[k] * 5e-4) << "entry " << 32 * k;
}

TEST(DspTables, EnvelopeTimeFollowsItsFormula) {
  // The curve is linear in the 7/40th power of the time. Position 0 gives back 2 ms, position 256
  // gives 8000 ms, and position 128 lands on 507.2 ms.
  const double lo = std::pow(2.0, 7.0 / 40.0);
  const double hi = std::pow(8000.0, 7.0 / 40.0);
  for (int i = 0; i <= 256; ++i) {
    const double t = std::pow(lo + (hi - lo) * i / 256.0, 40.0 / 7.0);
    EXPECT_FLOAT_EQ(dsp_lut_envelope_time[i], static_cast<float>(1.0 / t)) << i;
    // The strict fall holds for entries 0 to 256; the loop stops there because entry 257 equals
    // its predecessor.
    if (i > 0) {
      EXPECT_LT(dsp_lut_envelope_time[i], dsp_lut_envelope_time[i - 1]) << i;
    }
  }
}

// Increments are steps of a 32-bit phase taken 1000 times a second: 2^32 / 1000 / 15 = 286331.15,
// stored as 286331. The spacing is geometric, so the middle entry is the geometric mean of 1/15 Hz
// and 150 Hz, sqrt(10) Hz.
TEST(DspTables, LfoIncrementAnchors) {
  EXPECT_EQ(dsp_lut_lfo_increment[0], 286331u);       // 1/15 Hz
  EXPECT_EQ(dsp_lut_lfo_increment[256], 644245094u);  // 150 Hz
  EXPECT_EQ(dsp_lut_lfo_increment[257], 0u);
  EXPECT_NEAR(dsp_lut_lfo_increment[128] * 1000.0 / 4294967296.0, std::sqrt(10.0), 1e-6);
}

TEST(DspTables, SlowLfoIncrementAnchors) {
  EXPECT_EQ(dsp_lut_slow_lfo_increment[0], 49u);        // one cycle a day
  EXPECT_EQ(dsp_lut_slow_lfo_increment[256], 4294967u); // one a second
  EXPECT_EQ(dsp_lut_slow_lfo_increment[257], 0u);
  // The exact mean period is sqrt(86400) = 293.94 s, but the increment 14611.8 is cut to 14611,
  // which lengthens the cycle to 293.95 s.
  EXPECT_NEAR(4294967296.0 / 1000.0 / dsp_lut_slow_lfo_increment[128], 293.95, 0.01); // seconds per cycle
}

TEST(DspTables, IncrementTablesFollowTheirFormulas) {
  for (int i = 0; i <= 256; ++i) {
    const double lfo = std::floor(4294967296.0 / 1000.0 * (1.0 / 15.0) * std::pow(2250.0, i / 256.0));
    const double slow = std::floor(4294967296.0 / 1000.0 / std::pow(86400.0, (256 - i) / 256.0));
    EXPECT_EQ(dsp_lut_lfo_increment[i], static_cast<uint32_t>(lfo)) << i;
    EXPECT_EQ(dsp_lut_slow_lfo_increment[i], static_cast<uint32_t>(slow)) << i;
    if (i > 0) {
      // Growth must survive the rounding down. At the slow end 49.71 is followed by 51.97, stored
      // as 49 and 51.
      EXPECT_GT(dsp_lut_lfo_increment[i], dsp_lut_lfo_increment[i - 1]) << i;
      EXPECT_GT(dsp_lut_slow_lfo_increment[i], dsp_lut_slow_lfo_increment[i - 1]) << i;
    }
  }
}

// The LFO reads its table at (int)(rate x 65535).
TEST(DspTables, LfoRateLookupAtRates) {
  // The position's high byte picks the entry and its low byte the fraction. Rate 0.5 gives 32767,
  // which is entry 127 plus 255/256; rate 1.0 stops 1/256 short of entry 256, at 149.98 Hz rather
  // than 150.
  struct rate_case {
    float rate;
    uint32_t increment;
  };
  const rate_case cases[] = {{0.0f, 286331u}, {0.5f, 13580302u}, {1.0f, 644170347u}};
  for (const rate_case& c : cases)
    EXPECT_EQ(dsp_lut_increment_at(dsp_lut_lfo_increment, static_cast<uint32_t>(c.rate * 65535.0f)), c.increment)
        << "rate " << c.rate;
}

TEST(DspTables, IncrementLookupInterpolatesHalfSteps) {
  const uint32_t l0 = dsp_lut_lfo_increment[10], l1 = dsp_lut_lfo_increment[11];
  EXPECT_EQ(dsp_lut_increment_at(dsp_lut_lfo_increment, 10 << 8), l0);
  EXPECT_EQ(dsp_lut_increment_at(dsp_lut_lfo_increment, (10 << 8) | 128), l0 + ((l1 - l0) >> 1));
  // Beyond the last position the lookup stays at 65535 and never reads the final 0.
  const uint32_t top = dsp_lut_increment_at(dsp_lut_slow_lfo_increment, 65535);
  EXPECT_EQ(dsp_lut_increment_at(dsp_lut_slow_lfo_increment, 70000), top);
  EXPECT_EQ(dsp_lut_increment_at(dsp_lut_slow_lfo_increment, 0xFFFFFFFFu), top);
  // The top position lies 255/256 of the way from entry 255 to entry 256, so a result at or below
  // entry 255 would mean the closing 0 had been blended in.
  EXPECT_GT(top, dsp_lut_slow_lfo_increment[255]);
}

TEST(DspTables, GlideTimeAnchors) {
  struct anchor {
    int i;
    float blocks;
  };
  const anchor anchors[] = {{0, 0.0f},       {31, 97.638f},  {32, 101.181f}, {63, 247.638f}, {64, 253.937f},
                            {95, 498.031f},  {96, 606.299f}, {127, 5000.0f}, {128, 5000.0f}};
  for (const anchor& a : anchors)
    EXPECT_NEAR(dsp_lut_glide_time[a.i], a.blocks, 1e-3) << a.i;
  // Piecewise linear in x = 4 i / 127 through 0, 0.1, 0.25, 0.5 and 5 seconds.
  const double knots[5] = {0.0, 100.0, 250.0, 500.0, 5000.0};
  for (int i = 0; i < 128; ++i) {
    const double x = 4.0 * i / 127.0;
    // At i = 127, x is exactly 4; without the cap, knots[k + 1] would read past the fifth knot.
    // With k = 3 the formula yields 5000.
    const int k = std::min(static_cast<int>(x), 3);
    EXPECT_NEAR(dsp_lut_glide_time[i], knots[k] + (knots[k + 1] - knots[k]) * (x - k), 1e-3) << i;
  }
}

// Values are cycles per sample at 48 kHz: note 69 gives 440 / 48000 = 0.0091667, and twelve notes
// up doubles it.
TEST(DspTables, NoteIncrementAnchors) {
  EXPECT_FLOAT_EQ(dsp_osc_lut_note_increment[0], 0.00017032915f);
  EXPECT_FLOAT_EQ(dsp_osc_lut_note_increment[69], 0.0091666663f);
  EXPECT_FLOAT_EQ(dsp_osc_lut_note_increment[81], 2.0f * dsp_osc_lut_note_increment[69]);
  for (int n = 0; n < 129; ++n)
    EXPECT_FLOAT_EQ(dsp_osc_lut_note_increment[n], static_cast<float>(440.0 * std::pow(2.0, (n - 69) / 12.0) / 48000.0))
        << n;
}

TEST(DspTables, CellularAutomatonRules) {
  EXPECT_EQ(dsp_lut_cellular_automaton_rule[0], 0);
  EXPECT_EQ(dsp_lut_cellular_automaton_rule[16], 18);
  EXPECT_EQ(dsp_lut_cellular_automaton_rule[26], 30);
  EXPECT_EQ(dsp_lut_cellular_automaton_rule[62], 110);
  EXPECT_EQ(dsp_lut_cellular_automaton_rule[93], 232);
  // Strict ascent also rules out a rule number listed twice.
  for (size_t i = 1; i < dsp_lut_cellular_automaton_rule_size; ++i)
    EXPECT_LT(dsp_lut_cellular_automaton_rule[i - 1], dsp_lut_cellular_automaton_rule[i]) << i;
}

// Converting an infinite, NaN or too large float to an integer is undefined in C++, so the
// position has to be limited before the index is taken. NaN ends at the first entry, too large
// positions at the last.
TEST(DspTables, InterpolationStaysInsideTheTable) {
  const float table[4] = {1.0f, 3.0f, 7.0f, 15.0f};
  EXPECT_EQ(dsp_lut_interpolate(table, 4, 1.5f), 5.0f);
  EXPECT_EQ(dsp_lut_interpolate(table, 4, 3.0f), 15.0f);
  EXPECT_EQ(dsp_lut_interpolate(table, 4, 1e30f), 15.0f);
  EXPECT_EQ(dsp_lut_interpolate(table, 4, std::numeric_limits<float>::infinity()), 15.0f);
  EXPECT_EQ(dsp_lut_interpolate(table, 4, -2.0f), 1.0f);
  EXPECT_EQ(dsp_lut_interpolate(table, 4, std::numeric_limits<float>::quiet_NaN()), 1.0f);
  // Position 256 of the envelope table reads the repeated last entry: 8 s.
  EXPECT_EQ(dsp_lut_interpolate(dsp_lut_envelope_time, dsp_lut_envelope_time_size, 256.0f), 0.000125f);
}

} // namespace

// The Tressel family's tables and integer vocabulary: listed anchors, derived tables against their
// formulas, and the 16-bit semantics (wrapping, limits, table indices of negative inputs).

#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/osc/tressel/dsp_braids_shape.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

double pitch_hz(double p) { return 440.0 * std::pow(2.0, (p - 69.0) / 12.0); }

struct anchor {
  const char* table;
  const int16_t* values;
  int index;
  int expected;
};

TEST(TresselTables, ListedAnchors) {
  const anchor anchors[] = {
      {"sine", dsp_braids_sine, 0, -32512},
      {"sine", dsp_braids_sine, 64, 126},
      {"sine", dsp_braids_sine, 128, 32766},
      {"sine", dsp_braids_sine, 256, -32512},
      {"soft clip", dsp_braids_soft_clip, 0, -32766},
      {"soft clip", dsp_braids_soft_clip, 128, 0},
      {"soft clip", dsp_braids_soft_clip, 255, 32728},
      {"soft clip", dsp_braids_soft_clip, 256, 32728},
      {"sine fold", dsp_braids_sine_fold, 0, -32766},
      {"sine fold", dsp_braids_sine_fold, 1, -32682},
      {"sine fold", dsp_braids_sine_fold, 45, -25337},
      {"sine fold", dsp_braids_sine_fold, 98, 2713},
      {"sine fold", dsp_braids_sine_fold, 128, 0},
      {"sine fold", dsp_braids_sine_fold, 255, 32682},
      {"sine fold", dsp_braids_sine_fold, 256, 32682},
      {"triangle fold", dsp_braids_triangle_fold, 0, -78},
      {"triangle fold", dsp_braids_triangle_fold, 1, -20070},
      {"triangle fold", dsp_braids_triangle_fold, 13, -32765},
      {"triangle fold", dsp_braids_triangle_fold, 128, -78},
      {"triangle fold", dsp_braids_triangle_fold, 255, 19915},
      {"triangle fold", dsp_braids_triangle_fold, 256, 19915},
  };
  for (const anchor& a : anchors)
    EXPECT_EQ(a.values[a.index], a.expected) << a.table << " entry " << a.index;
}

TEST(TresselTables, WavefoldersKeepTheirSymmetries) {
  for (int k = 1; k <= 127; ++k) {
    EXPECT_EQ(dsp_braids_sine_fold[128 + k], -dsp_braids_sine_fold[128 - k]) << k;
    const int sum = dsp_braids_triangle_fold[128 + k] + dsp_braids_triangle_fold[128 - k];
    EXPECT_TRUE(sum == -155 || sum == -156) << k;
  }
}

TEST(TresselTables, CurvesFollowTheirFormulas) {
  for (int i = 0; i < 257; ++i) {
    const double x = (std::min(i, 255) - 128) / 128.0;
    EXPECT_NEAR(dsp_braids_soft_clip[i], 32767.0 * std::tanh(2.0 * x) / std::tanh(2.0), 1.5) << i;
    const double od = std::clamp(32767.0 * std::tanh(8.0 * (i - 128) / 128.0), -32766.0, 32766.0);
    EXPECT_NEAR(dsp_braids_overdrive[i], od, 1.5) << i;
    EXPECT_NEAR(dsp_braids_sine[i], 127.0 + 32639.0 * std::sin(2.0 * pi * (i - 64) / 256.0), 2.0) << i;
    if (i <= 114)
      EXPECT_NEAR(dsp_braids_svf_cutoff[i], 65536.0 * std::sin(pi * pitch_hz(i) / 48000.0), 2.0) << i;
    else
      EXPECT_EQ(dsp_braids_svf_cutoff[i], 25078) << i;
  }
}

TEST(TresselTables, BuzzRowsArePulseTrainsOfTheirHarmonics) {
  const int harmonics[15] = {2075, 1307, 823, 518, 326, 205, 129, 81, 51, 32, 20, 12, 8, 5, 1};
  for (int r = 0; r < 15; ++r) {
    const int16_t* row = dsp_braids_buzz_waves[r];
    EXPECT_EQ(row[256], row[0] + (r == 4 ? 1 : 0)) << "row " << r;
    EXPECT_NEAR(row[64], 32766, 2) << "row " << r;
    if (r < 5)
      continue; // above 128 harmonics the rows fold back: only their peak is fixed
    double worst = 0.0;
    for (int i = 0; i < 256; ++i) {
      const double x = 2.0 * pi * (i - 64) / 256.0;
      double sum = 0.0;
      for (int k = 1; k <= harmonics[r]; ++k)
        sum += std::cos(k * x);
      worst = std::fmax(worst, std::fabs(row[i] - 32767.0 / harmonics[r] * sum));
    }
    EXPECT_LT(worst, r == 8 ? 5.0 : 2.6) << "row " << r;
  }
}

TEST(TresselTables, PitchTablesFollowTheirFormulas) {
  EXPECT_EQ(dsp_braids_oscillator_increments[0], 1189146729u);
  EXPECT_EQ(dsp_braids_oscillator_increments[96], 2378293458u);
  for (int n = 0; n < 97; ++n) {
    const double f = pitch_hz(116.0 + n / 8.0);
    EXPECT_EQ(dsp_braids_oscillator_increments[n], static_cast<uint32_t>(2.0 * 4294967296.0 * f / 48000.0)) << n;
    EXPECT_EQ(dsp_braids_comb_delays[n], std::llround(2048.0 * 65536.0 * 48000.0 / f)) << n;
  }
}

TEST(TresselKit, SixteenBitSemantics) {
  struct {
    int64_t x;
    int32_t s16, clamped;
  } cases[] = {{0, 0, 0},
               {32767, 32767, 32767},
               {32768, -32768, 32767},
               {65535, -1, 32767},
               {-1, -1, -1},
               {-32768, -32768, -32767},
               {0x12345, 0x2345, 32767},
               {-65537, -1, -32767},
               {1ll << 40, 0, 32767}};
  for (const auto& c : cases) {
    EXPECT_EQ(dsp_s16(c.x), c.s16) << c.x;
    EXPECT_EQ(dsp_clamp16(c.x), c.clamped) << c.x;
  }
  // Bipolar sample of a unipolar value: current x 2 - 32768, wrapping.
  EXPECT_EQ(dsp_braids_bipolar(0), -32768);
  EXPECT_EQ(dsp_braids_bipolar(16384), 0);
  EXPECT_EQ(dsp_braids_bipolar(32767), 32766);
  EXPECT_EQ(dsp_braids_bipolar(-1), 32766);
}

TEST(TresselKit, BandLimitingCorrections) {
  EXPECT_EQ(dsp_braids_blep_this(0), 0);
  EXPECT_EQ(dsp_braids_blep_this(65535), 16383);
  EXPECT_EQ(dsp_braids_blep_next(0), 16383);
  EXPECT_EQ(dsp_braids_blep_next(65535), 0);
  EXPECT_EQ(dsp_braids_blep_this(32768) + dsp_braids_blep_next(32768), 4096 + 4095);
  EXPECT_EQ(dsp_braids_edge_position(100u << 16, 10), 65535u); // limited
  EXPECT_EQ(dsp_braids_edge_position(5000, 10), 500u);
}

// A negative 16-bit input reads the lower half of a curve: its high byte is taken unsigned before
// the offset of 128 (a signed high byte would index below the table).
TEST(TresselKit, CurvesReadNegativeInputsInTheirLowerHalf) {
  struct {
    int32_t s;
    int32_t expected;
  } cases[] = {
      {-32768, dsp_braids_soft_clip[0]},
      {-256, dsp_braids_soft_clip[127]},
      {-1, dsp_braids_soft_clip[127] + ((255 * (dsp_braids_soft_clip[128] - dsp_braids_soft_clip[127])) >> 8)},
      {0, 0},
      {256, dsp_braids_soft_clip[129]},
      {32767, dsp_braids_soft_clip[255]},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dsp_braids_curve_at16(dsp_braids_soft_clip, c.s), c.expected) << c.s;
  // The 32-bit and 15-bit readers.
  EXPECT_EQ(dsp_braids_curve_at32(dsp_braids_soft_clip, -(1 << 30)), dsp_braids_soft_clip[64]);
  EXPECT_EQ(dsp_braids_curve_at_word(dsp_braids_soft_clip, 0), -32766);
  EXPECT_EQ(dsp_braids_curve_at_word(dsp_braids_soft_clip, 32767), 32728);
  EXPECT_EQ(dsp_braids_fold_at(dsp_braids_sine_fold, 0), 0);
  EXPECT_EQ(dsp_braids_fold_at(dsp_braids_sine_fold, -(1 << 30)), dsp_braids_sine_fold[0]);
}

TEST(TresselKit, SineReadsTheTableWithSixteenBitInterpolation) {
  EXPECT_EQ(dsp_braids_sine16(0), -32512);
  EXPECT_EQ(dsp_braids_sine16(0x40000000u), 126);
  EXPECT_EQ(dsp_braids_sine16(0x80000000u), 32766);
  EXPECT_EQ(dsp_braids_sine16(0x00800000u), (dsp_braids_sine[0] + dsp_braids_sine[1]) / 2);
}

// The increment of a pitch in 1/128 semitone follows 2^(m / 1536) over the whole range the
// models use, including the negative pitches of the FM modulator.
TEST(TresselKit, PitchIncrementFollowsTheExponential) {
  for (int32_t m = -6528; m <= 16383; m += 37) {
    const double expected = pitch_hz(m / 128.0) / 48000.0 * 4294967296.0;
    EXPECT_NEAR(dsp_braids_pitch_increment(m) / expected, 1.0, m < 0 ? 2e-4 : 1e-5) << m;
  }
}

// At the lowest pitch (1 semitone) h = inc >> 16 is 11, and 2 for the sub two octaves down: the
// wrappers never reach the zero-h branch.
TEST(TresselKit, LowestPitchKeepsTheBandLimitingDivisorAboveZero) {
  const uint32_t inc = dsp_braids_increment(dsp_osc_pitch_increment(1.0f));
  EXPECT_EQ(inc >> 16, 11u);
  EXPECT_EQ((inc >> 2) >> 16, 2u);
  EXPECT_EQ(dsp_braids_pitch_increment(128) >> 16, 11u);
}

TEST(TresselKit, ParameterWordsAndTheSmoother) {
  EXPECT_EQ(dsp_braids_word(1.0f), 32767);
  EXPECT_EQ(dsp_braids_word(0.5f), 16383);
  EXPECT_EQ(dsp_braids_word(std::nanf("")), 0);
  // The block smoother stalls one float step short of its target: byte 127 gives 32766, byte 64
  // gives 16383, and the first block moves 1 - 0.8709245 of the way.
  struct {
    float target;
    int32_t first, settled;
  } cases[] = {{1.0f, 4229, 32766}, {0.5f, 2114, 16383}, {0.0f, 0, 0}};
  for (const auto& c : cases) {
    dsp_tressel_smoother s;
    EXPECT_EQ(dsp_braids_word(s.update(c.target)), c.first) << c.target;
    for (int b = 0; b < 2000; ++b)
      s.update(c.target);
    EXPECT_EQ(dsp_braids_word(s.value), c.settled) << c.target;
  }
}

} // namespace

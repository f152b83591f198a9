/*
 * Drives the LFO one step at a time and compares its output with exact 16-bit levels or close
 * float values. Each process call advances a 32-bit phase, by the increment passed in or by the
 * one derived from the rate when that pointer is null, and evaluates the chosen shape at the new
 * phase. The phase wraps by unsigned overflow, so 2^32 is one full cycle. Noise also depends on
 * the shared random generator, which has to be seeded before the LFO is constructed.
 */
#include "engine/dsp/dsp_lfo.h"
#include "patch/dsp_random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Outputs are 16-bit levels divided by 32767, so the lowest level, -32768, comes out slightly
// below -1.
constexpr float scale = 1.0f / 32767.0f;
// A quarter of the 2^32 phase cycle.
constexpr uint32_t quarter = 1u << 30;

// One step with an explicit increment from phase 0: the phase is then `increment`.
float step_to(dsp_lfo& lfo, uint32_t phase) {
  // Starting from 0 makes the phase after the step equal to the increment, so any point of the
  // cycle can be reached in one call.
  lfo.phase = 0;
  return lfo.process(false, nullptr, &phase);
}

TEST(DspLfo, RateTableIncrements) {
  EXPECT_EQ(dsp_lfo::rate_increment(0.0f), 286331u);
  EXPECT_EQ(dsp_lfo::rate_increment(0.5f), 13580302u);
  EXPECT_EQ(dsp_lfo::rate_increment(1.0f), 644170347u);
  // NaN is treated as rate 0, and rates above 1 are held at the top entry, about 0.15 cycles per
  // step.
  EXPECT_EQ(dsp_lfo::rate_increment(std::nanf("")), 286331u);
  EXPECT_EQ(dsp_lfo::rate_increment(7.0f), 644170347u);

  dsp_lfo lfo;
  lfo.rate = 0.5f;
  // Without an explicit increment, the step must take the one for rate 0.5 from the table and
  // store it.
  lfo.process(false, nullptr, nullptr);
  EXPECT_EQ(lfo.increment, 13580302u);
  EXPECT_EQ(lfo.phase, 13580302u);
}

TEST(DspLfo, SineAndItsVariationsAtKnownPhases) {
  struct case_t {
    float variation;
    uint32_t phase;
    // The expected output as a 16-bit level, before scaling.
    int32_t w;
  } cases[] = {
      // Variation 0.5 is v = -1: the sine with the faintest pull towards the pulse.
      {0.5f, quarter, 32766},
      {0.5f, quarter / 2, 23168},
      {0.5f, 3 * quarter, -32767},
      {0.5f, 0, 0},
      // Variation 0 is the seventh-power pulse: 32767 (1/2)^7 rounded at an eighth of a cycle.
      {0.0f, quarter, 32322},
      {0.0f, quarter / 2, 256},
      // Variation 1 folds the sine at 32x gain.
      {1.0f, quarter, 32746},
  };
  for (const case_t& c : cases) {
    dsp_lfo lfo;
    lfo.variation = c.variation;
    EXPECT_EQ(step_to(lfo, c.phase), static_cast<float>(c.w) * scale) << c.variation << " " << c.phase;
  }
}

TEST(DspLfo, SteppedTriangleLevels) {
  dsp_lfo lfo;
  lfo.shape = dsp_lfo::shape_stepped_triangle;
  lfo.variation = 0.0f;
  EXPECT_EQ(step_to(lfo, quarter / 2), -32768.0f * scale);
  // With two levels the output switches where the triangle crosses its middle, at a quarter and
  // three quarters of the cycle. The probes stand 5 phase units inside those edges.
  EXPECT_EQ(step_to(lfo, quarter + 5), 1.0f);
  EXPECT_EQ(step_to(lfo, 3 * quarter - 5), 1.0f);
  EXPECT_EQ(step_to(lfo, 3 * quarter + quarter / 2), -32768.0f * scale);

  // Levels n + 2 spaced 65535 / (n + 1) apart from -32768: the top reaches 32767 when n + 1
  // divides 65535 (variation 0 and 1), and stops just short of it otherwise.
  struct case_t {
    float variation;
    size_t levels;
    float top;
  } cases[] = {{0.0f, 2, 1.0f}, {0.5f, 9, 32760.0f * scale}, {1.0f, 16, 1.0f}};
  // The spacing is a whole number: for 9 levels 65535 / 8 becomes 8191, and -32768 + 8 x 8191 =
  // 32760. For 16 levels 65535 / 15 is exactly 4369, so the top is reached.
  for (const case_t& c : cases) {
    lfo.variation = c.variation;
    std::set<float> seen;
    // 4096 evenly spaced phases cover the whole cycle, enough to visit each level.
    for (uint32_t k = 0; k < 4096; ++k)
      seen.insert(step_to(lfo, k << 20));
    EXPECT_EQ(seen.size(), c.levels) << c.variation;
    EXPECT_EQ(*seen.begin(), -32768.0f * scale);
    EXPECT_EQ(*seen.rbegin(), c.top);
  }
}

TEST(DspLfo, ShapeAboveFourOutputsZeroAndAdvances) {
  dsp_lfo lfo;
  lfo.shape = 5;
  const uint32_t inc = 123456789;
  for (uint32_t k = 1; k <= 40; ++k) {
    EXPECT_EQ(lfo.process(false, nullptr, &inc), 0.0f);
    // Both sides wrap modulo 2^32, which first happens at k = 35, so the comparison also covers
    // the overflow.
    EXPECT_EQ(lfo.phase, k * inc);
  }
}

TEST(DspLfo, ResetLoadsTheResetPhaseAndMarksTheCycle) {
  dsp_lfo lfo;
  const uint32_t zero = 0;
  // A reset phase of 1 is a whole cycle and must become 0 instead of overflowing the conversion.
  for (const auto& [reset_phase, phase] : {std::pair{1.0f, 0u}, {0.25f, quarter}, {0.0f, 0u}, {0.5f, 2 * quarter}}) {
    lfo.phase = 777;
    lfo.reset_phase = reset_phase;
    bool end = false;
    // The zero increment leaves the loaded phase unmoved, and the arbitrary start of 777 shows
    // that it was really replaced.
    lfo.process(true, &end, &zero);
    EXPECT_EQ(lfo.phase, phase);
    EXPECT_TRUE(end);
  }
  // A wrap sets the flag; the LFO never clears it.
  bool end = false;
  // Three quarters of a cycle per step: the first step ends at 0.75 without a wrap, the second
  // reaches 1.5 and wraps to 0.5.
  const uint32_t inc = 3 * quarter;
  lfo.phase = 0;
  lfo.process(false, &end, &inc);
  EXPECT_FALSE(end);
  lfo.process(false, &end, &inc);
  EXPECT_TRUE(end);
  lfo.process(false, &end, &inc);
  EXPECT_TRUE(end);
}

TEST(DspLfo, SquareTogglesEvenAtTheExtremes) {
  for (float variation : {0.0f, 1.0f}) {
    dsp_lfo lfo;
    lfo.shape = dsp_lfo::shape_square;
    lfo.variation = variation;
    const uint32_t inc = 1u << 26; // 64 steps per cycle
    int high = 0, low = 0;
    for (int k = 0; k < 64; ++k)
      (lfo.process(false, nullptr, &inc) > 0.0f ? high : low)++;
    // Even at the extreme pulse widths each side must keep at least 2 of the 64 steps, so the
    // square never turns into a constant.
    EXPECT_GE(high, 2) << variation;
    EXPECT_GE(low, 2) << variation;
  }
  dsp_lfo lfo;
  lfo.shape = dsp_lfo::shape_square;
  const uint32_t inc = 1000;
  lfo.phase = quarter;
  EXPECT_EQ(lfo.process(false, nullptr, &inc), 1.0f);
  lfo.phase = 3 * quarter;
  EXPECT_EQ(lfo.process(false, nullptr, &inc), -1.0f);
}

TEST(DspLfo, TriangleRampsAndBreakpoint) {
  dsp_lfo lfo;
  lfo.shape = dsp_lfo::shape_triangle;
  lfo.variation = 0.0f; // a pure falling ramp
  EXPECT_EQ(step_to(lfo, 0), 1.0f);
  EXPECT_EQ(lfo.triangle_key, -32768); // the first call filled the cache
  EXPECT_NEAR(step_to(lfo, 2 * quarter), 0.0f, 1e-4);
  // The last phase before the wrap, where the falling ramp has reached its lowest point.
  EXPECT_NEAR(step_to(lfo, 0xFFFFFFFFu), -1.0f, 1e-3);

  lfo.variation = 0.5f; // symmetric
  EXPECT_EQ(step_to(lfo, 0), -32768.0f * scale);
  // Read just short of the middle, because the slope turns at the breakpoint itself.
  EXPECT_NEAR(step_to(lfo, 2 * quarter - 4096), 1.0f, 1e-3);
  EXPECT_NEAR(step_to(lfo, quarter), 0.0f, 1e-3);
  EXPECT_NEAR(step_to(lfo, 3 * quarter), 0.0f, 1e-3);

  lfo.variation = 1.0f; // a rising ramp
  EXPECT_NEAR(step_to(lfo, 0), -1.0f, 1e-4);
  EXPECT_NEAR(step_to(lfo, 0xFFFF0000u), 1.0f, 1e-3);
}

TEST(DspLfo, NoiseGlidesFromTheValueDrawnAtConstruction) {
  // The first two draws are recorded and the generator is then seeded again, so the LFO receives
  // the same two values: one in its constructor, the next in its first noise step.
  dsp_random_seed(7);
  const float first = static_cast<float>(dsp_random()) * 0x1p-31f - 1.0f;
  const float second = static_cast<float>(dsp_random()) * 0x1p-31f - 1.0f;
  dsp_random_seed(7);
  dsp_lfo lfo;
  EXPECT_EQ(lfo.noise_current, first);
  lfo.shape = dsp_lfo::shape_noise;
  lfo.variation = 1.0f; // full glide
  const uint32_t inc = quarter / 4;
  const float y = lfo.process(false, nullptr, &inc); // e = 2^29: an eighth of the way
  // The first step already starts a glide: the value drawn at construction becomes the starting
  // point and a new draw becomes the target.
  EXPECT_EQ(lfo.noise_previous, first);
  EXPECT_EQ(lfo.noise_current, second);
  EXPECT_NEAR(y, first + (second - first) * 0.125f, 1e-6);

  // Variation 0.5 (v = -1) all but holds the previous value: a sample and hold.
  lfo.variation = 0.5f;
  EXPECT_NEAR(lfo.process(false, nullptr, &inc), first, 1e-4);
}

TEST(DspLfo, FoldTables) {
  for (size_t i = 0; i < 1024; ++i) {
    const double x = (static_cast<double>(i) - 512.0) / 512.0;
    EXPECT_EQ(dsp_lfo_fold_power[i], static_cast<int16_t>(std::lround(32767.0 * std::pow(x, 7.0)))) << i;
  }
  // The entry past the end repeats entry 1023, 32767 x (511/512)^7 = 32322, and does not go on to
  // 32767. That is why the pulse at a quarter cycle peaks at 32322 in the sine test.
  EXPECT_EQ(dsp_lfo_fold_power[1024], 32322);

  const int16_t anchors[] = {0,      18502, 25803, 18011, 844,   -14491, -18735, -10143, 5292,  18534, 23420,
                             19847,  12652, 7698,  8177,  13374, 20079,  25106,  27100,  26740, 25697, 25362,
                             26168,  27705, 29274, 30393, 30981, 31236,  31417,  31674,  32025, 32411, 32746};
  // The 33 anchors are 16 entries apart, from the centre at 512 up to the extra entry at 1024.
  for (size_t j = 0; j < std::size(anchors); ++j)
    EXPECT_EQ(dsp_lfo_fold_sine[512 + 16 * j], anchors[j]) << j;
  // The lower half mirrors the upper one with its sign flipped. Entry 0 is left out and checked
  // separately, since it is -32767 while its mirror, entry 1024, is 32746.
  for (size_t k = 1; k < 512; ++k)
    EXPECT_EQ(dsp_lfo_fold_sine[512 - k], -dsp_lfo_fold_sine[512 + k]) << k;
  EXPECT_EQ(dsp_lfo_fold_sine[0], -32767);
  EXPECT_EQ(dsp_lfo_fold_sine[1023], 32746);

  EXPECT_EQ(dsp_lfo_wave[0], 0);
  EXPECT_EQ(dsp_lfo_wave[256], 32767);
  // 32767 sin(45 degrees) is 23169.8, so this table cuts the fraction off where the power table
  // above rounds.
  EXPECT_EQ(dsp_lfo_wave[128], 23169);
  EXPECT_EQ(dsp_lfo_wave[768], -32767);
  // The extra entry repeats entry 0, so the cycle closes.
  EXPECT_EQ(dsp_lfo_wave[1024], 0);
}

} // namespace

#include "engine/dsp/dsp_plaits_slope.h"
#include "engine/dsp/dsp_sine_tables.h"
#include "engine/dsp/dsp_va.h"
#include "engine/osc/basic/synth_dsp_osc_va.h"
#include "patch/dsp_tables.h"
#include "tests/support/sound_measure.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr size_t block = 48;

TEST(SlopeTest, SymmetricTriangleIsTheNaiveTriangleAwayFromItsCorners) {
  const float inc = 1.0f / 1024.0f; // exact phases
  float phase = 0.0f, next = 0.0f;
  bool rising = true;
  float lo = 1.0f, hi = -1.0f, previous = 0.0f;
  for (int n = 0; n < 4096; ++n) {
    const float v = dsp_plaits_slope_process<false>(phase, next, rising, inc, 0.5f, 2.0f, 2.0f);
    // The sample returned was prepared by the previous call, after it had moved to n inc.
    const double p = std::fmod(n * (1.0 / 1024.0), 1.0);
    const double naive = p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    const double to_corner = std::min({std::fabs(p - 0.5), p, 1.0 - p});
    if (n > 1 && to_corner > 2.5 * inc) {
      EXPECT_NEAR(v, naive, 1e-6) << n;
    }
    if (n > 1) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      EXPECT_LE(std::fabs(v - previous), 4.0f * inc + 1e-6f) << n; // continuous, also at the wrap
    }
    previous = v;
  }
  EXPECT_NEAR(hi, 1.0f, 4.0f * inc);
  EXPECT_NEAR(lo, -1.0f, 4.0f * inc);
}

TEST(SlopeTest, ZeroIncrementHoldsAndStaysFinite) {
  float phase = 0.7f, next = 0.3f;
  bool rising = true; // inconsistent with the phase: a corner with no movement
  for (int n = 0; n < 4; ++n)
    EXPECT_TRUE(std::isfinite(dsp_plaits_slope_process<true>(phase, next, rising, 0.0f, 0.5f, 2.0f, 2.0f)));
  EXPECT_EQ(phase, 0.7f);
}

TEST(VaTest, ShapeZeroIsTheTableSineOfThePhase) {
  dsp_va va;
  for (int n = 0; n < 5000; ++n) {
    const float v = va.process<false>(0.0123f, {0, 0.0f});
    ASSERT_EQ(v, dsp_osc_sine(va.phase));
  }
}

TEST(VaTest, PhaseExactlyOneStaysAndReadsZero) {
  dsp_va va;
  va.phase = 0.75f;
  EXPECT_EQ(va.process<false>(0.25f, {0, 0.0f}), 0.0f);
  EXPECT_EQ(va.phase, 1.0f);
  EXPECT_EQ(va.process<false>(0.25f, {0, 0.0f}), 1.0f);
  EXPECT_EQ(va.phase, 0.25f);
}

struct pulse_case {
  const char* name;
  float increment;
  dsp_va_waveform_t waveform;
  double width;
};

void PrintTo(const pulse_case& c, std::ostream* os) { *os << c.name; }

class VaPulseWidth : public testing::TestWithParam<pulse_case> {};

// Low on [0, width), high after: the mean of the pulse is 1 - 2 width.
TEST_P(VaPulseWidth, MeanGivesTheWidth) {
  const pulse_case c = GetParam();
  dsp_va va;
  std::vector<float> x;
  for (int n = 0; n < 200; ++n)
    va.process<false>(c.increment, c.waveform);
  for (int n = 0; n < 256000; ++n)
    x.push_back(va.process<false>(c.increment, c.waveform));
  EXPECT_NEAR(sound::dc(x), 1.0 - 2.0 * c.width, 2e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VaPulseWidth,
    testing::Values(pulse_case{"narrow_pulse", 0.001f, {4, 0.0f}, 0.01},
                    pulse_case{"two_increments_at_least", 0.02f, {4, 0.0f}, 0.04},
                    pulse_case{"square", 0.003f, {3, 0.0f}, 0.5},
                    pulse_case{"half_way_to_the_pulse", 0.003f, {3, 0.5f}, 0.255},
                    pulse_case{"square_at_high_pitch", 0.2f, {3, 0.0f}, 0.5},
                    pulse_case{"upper_bound_wins", 0.3f, {4, 0.0f}, 0.4}),
    [](const testing::TestParamInfo<pulse_case>& info) { return std::string(info.param.name); });

// Run backwards, the through-zero instance plays the forward waveform in reverse, sample for
// sample, corners and steps included.
TEST(VaTest, NegativeIncrementPlaysTheWaveformBackwards) {
  const dsp_va_waveform_t shapes[] = {{1, 0.0f}, {2, 0.0f}, {3, 0.0f}, {3, 0.5f}, {1, 0.5f}, {2, 0.7f}};
  const float incs[] = {3.0f / 256.0f, 13.0f / 256.0f};
  for (float inc : incs) {
    for (const dsp_va_waveform_t& w : shapes) {
      const int m = 256 * 40; // a whole number of cycles: phase m x inc is an integer
      dsp_va forward, backward;
      std::vector<float> f(m + 1), b(m + 1);
      for (int n = 0; n <= m; ++n)
        f[n] = forward.process<true>(inc, w);
      for (int n = 0; n <= m; ++n)
        b[n] = backward.process<true>(-inc, w);
      double err = 0.0;
      for (int n = 1000; n < m - 1000; ++n)
        err = std::max(err, static_cast<double>(std::fabs(b[n] - f[m - n])));
      EXPECT_LT(err, 1e-6) << "inc " << inc << " shape " << w.shape << " blend " << w.blend;
    }
  }
}

TEST(VaTest, MovingWidthStaysWithinUnitRange) {
  // The width sweeping faster than the phase: the edge corrections stay one sample long.
  dsp_va va;
  float peak = 0.0f;
  for (int n = 0; n < 200000; ++n) {
    const float blend = 0.5f + 0.5f * std::sin(static_cast<float>(n) * 0.05f);
    const float v = va.process<false>(0.0002f, {3, blend});
    ASSERT_TRUE(std::isfinite(v));
    peak = std::max(peak, std::fabs(v));
  }
  EXPECT_LE(peak, 1.0f);
}

// The oscillator module with a hand-filled argument record.
struct va_fixture {
  uint8_t record[patch_osc_slot_size] = {38, 1, 64, 64, 0};
  float note_sources[synth_dsp_note_source_count] = {64, 69, 64, 64, 64, 64, 64, 64, 64, 64};
  synth_dsp_slot_table_t slots = {};
  float out[block] = {};
  synth_dsp_osc_process_param_t param = {};
  synth_dsp_osc_va osc;

  va_fixture() {
    param.out = out;
    param.record = record;
    param.note_sources = note_sources;
    param.slots = &slots;
    param.module_index = 8;
    param.level = 1.0f;
    param.gate = true;
  }
  void run(int blocks) {
    for (int b = 0; b < blocks; ++b)
      osc.process(param);
  }
};

// A block of one shape computes only the waveforms that shape outputs, yet gives the samples and
// leaves the state of sample-by-sample processing, to the bit: checked over a block of each shape
// followed by a block of every shape (which reads what the first left), at a gliding pitch that
// crosses the corners and steps at changing fractions.
TEST(VaTest, BlockOfOneShapeEqualsSampleBySample) {
  auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
  auto run_block = [](dsp_va& va, int32_t shape, float blend, float& increment, float* out) {
    auto next = [&] { return increment += 0.0007f; };
    switch (shape) {
    case 0: va.process_block<0>(out, block, next, blend); break;
    case 1: va.process_block<1>(out, block, next, blend); break;
    case 2: va.process_block<2>(out, block, next, blend); break;
    case 3: va.process_block<3>(out, block, next, blend); break;
    default: va.process_block<4>(out, block, next, blend); break;
    }
  };
  for (int32_t first = 0; first <= 4; ++first) {
    for (int32_t second = 0; second <= 4; ++second) {
      SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
      dsp_va fast, plain;
      float fast_increment = 0.011f, plain_increment = 0.011f;
      for (const int32_t shape : {first, second, first}) {
        const float blend = 0.3f;
        float out[block];
        run_block(fast, shape, blend, fast_increment, out);
        for (size_t n = 0; n < block; ++n)
          ASSERT_TRUE(same(out[n], plain.process<false>(plain_increment += 0.0007f, {shape, blend}))) << n;
        EXPECT_TRUE(same(fast.phase, plain.phase) && same(fast.triangle_next, plain.triangle_next) &&
                    same(fast.saw_next, plain.saw_next) && same(fast.pulse_next, plain.pulse_next) &&
                    fast.triangle_rising == plain.triangle_rising && fast.pulse_high == plain.pulse_high);
      }
    }
  }
}

TEST(VaOscTest, FirstBlockGlidesFrom48Hz) {
  va_fixture f;
  f.run(1);
  const double target = dsp_osc_lut_note_increment[69];
  EXPECT_NEAR(f.osc.va.phase, 48 * 0.001 + (target - 0.001) * 24.5, 1e-6);
  EXPECT_EQ(f.osc.previous_increment, dsp_osc_lut_note_increment[69]);
}

struct waveform_case {
  uint8_t byte;
  dsp_va_waveform_t waveform;
};

void PrintTo(const waveform_case& c, std::ostream* os) { *os << "byte " << int(c.byte); }

class VaOscWaveform : public testing::TestWithParam<waveform_case> {};

// Once the control has settled, the module plays the generator at the byte's shape.
TEST_P(VaOscWaveform, ByteSelectsTheShape) {
  const waveform_case c = GetParam();
  va_fixture f;
  f.record[4] = c.byte;
  f.run(1000);
  dsp_va reference = f.osc.va;
  f.run(1);
  // The per-sample smoother stops within about 2e-5 of its target (its last step rounds away).
  for (size_t n = 0; n < block; ++n)
    EXPECT_NEAR(f.out[n], reference.process<false>(dsp_osc_lut_note_increment[69], c.waveform), 2e-4) << n;
}

INSTANTIATE_TEST_SUITE_P(Cases, VaOscWaveform,
                         testing::Values(waveform_case{0, {0, 0.0f}}, waveform_case{32, {1, 0.0f}},
                                         waveform_case{64, {2, 0.0f}}, waveform_case{96, {3, 0.0f}},
                                         waveform_case{112, {3, 0.5f}}, waveform_case{127, {4, 0.0f}}),
                         [](const testing::TestParamInfo<waveform_case>& info) {
                           return "byte" + std::to_string(info.param.byte);
                         });

TEST(VaOscTest, PulseDutyAtTheTopOfTheControl) {
  va_fixture f;
  f.note_sources[1] = 48.0f;
  f.record[4] = 127;
  f.run(500);
  std::vector<float> x;
  for (int b = 0; b < 4000; ++b) {
    f.run(1);
    x.insert(x.end(), f.out, f.out + block);
  }
  EXPECT_NEAR(sound::dc(x), 1.0 - 2.0 * 0.01, 2e-3); // high 99 % of the cycle
}

TEST(VaOscTest, WaveformJumpGlidesOverSeveralBlocks) {
  va_fixture f;
  f.run(10);
  f.record[4] = 64; // control 0.5
  const double c = 0.99856144;
  for (int b = 1; b <= 120; ++b) {
    f.run(1);
    const double expected = 0.5 * (1.0 - std::pow(c, 48.0 * b));
    EXPECT_NEAR(f.osc.smoothed_waveform, expected, 1e-5) << b;
  }
  // About 14.5 ms time constant: a third of the way after the first 5 ms, within 0.1 % by 100 ms.
  va_fixture g;
  g.record[4] = 127;
  g.run(5);
  EXPECT_NEAR(g.osc.smoothed_waveform, 1.0 - std::pow(c, 240.0), 1e-5);
  EXPECT_GT(g.osc.smoothed_waveform, 0.25f);
  EXPECT_LT(g.osc.smoothed_waveform, 0.35f);
  g.run(95);
  EXPECT_GT(g.osc.smoothed_waveform, 0.999f);
}

} // namespace

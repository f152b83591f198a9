// The 2x and 4x FIR converters: taps, DC gain, latency and the response at 1 kHz and 18 kHz.

#include "engine/dsp/dsp_sample_rate_converter.h"
#include "tests/engine/voice_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr size_t block = 48;

// Engine-rate signal through an up/down pair with nothing in between.
template <size_t R>
std::vector<float> through_pair(const std::vector<float>& in) {
  dsp_sample_rate_converter_fx<R> pair;
  std::vector<float> out(in.size());
  for (size_t i = 0; i + block <= in.size(); i += block)
    pair.process(&in[i], &out[i], [](float*, size_t) {});
  return out;
}

std::vector<float> through(size_t ratio, const std::vector<float>& in) {
  return ratio == 2 ? through_pair<2>(in) : through_pair<4>(in);
}

TEST(Oversampling, UnitImpulseThroughTheFourTimesUpConverterGivesFourTimesTheTaps) {
  using dsp_sample_rate_converter_private::both4;
  dsp_sample_rate_up<4> up;
  float in[block] = {1.0f};
  float out[4 * block];
  up.Process(in, out, block);
  for (size_t k = 0; k < 48; ++k)
    EXPECT_EQ(out[k], 4.0f * both4.h[k < 24 ? k : 47 - k]) << k;
  for (size_t k = 48; k < 4 * block; ++k)
    ASSERT_EQ(out[k], 0.0f) << k;
}

TEST(Oversampling, DcSettlesAtTheDownFilterTapSum) {
  const struct {
    size_t ratio;
    double expected;
    double tolerance;
  } cases[] = {{2, 1.00105, 1e-5}, {4, 1.0, 1e-4}};
  for (const auto& c : cases) {
    const std::vector<float> out = through(c.ratio, std::vector<float>(block * 10, 1.0f));
    EXPECT_NEAR(out.back(), c.expected, c.tolerance) << c.ratio;
  }
}

// The pair's engine-rate impulse response is symmetric, so its centroid is its delay. Each output
// is read after the last of its R high-rate samples, so the 47 high-rate samples of the two
// filters come out as (47 - (R - 1)) / R whole engine samples.
TEST(Oversampling, LatencyOfThePairs) {
  const struct {
    size_t ratio;
    double delay;
  } cases[] = {{2, 23.0}, {4, 11.0}};
  for (const auto& c : cases) {
    std::vector<float> in(block * 2, 0.0f);
    in[0] = 1.0f;
    const std::vector<float> out = through(c.ratio, in);
    double sum = 0.0, moment = 0.0;
    for (size_t j = 0; j < out.size(); ++j) {
      sum += out[j];
      moment += out[j] * static_cast<double>(j);
    }
    EXPECT_NEAR(moment / sum, c.delay, 1e-3) << c.ratio;
    for (size_t j = 0; j <= 2 * static_cast<size_t>(c.delay); ++j)
      EXPECT_NEAR(out[j], out[2 * static_cast<size_t>(c.delay) - j], 1e-6) << c.ratio << " " << j;
  }
}

TEST(Oversampling, PassBandAndStopBandLevels) {
  const struct {
    size_t ratio;
    double hz;
    double expected_db;
    double tolerance_db;
  } cases[] = {{2, 1000.0, 0.0, 0.02}, {4, 1000.0, 0.0, 0.02}, {2, 18000.0, -24.5, 0.5}, {4, 18000.0, -32.0, 0.5}};
  for (const auto& c : cases) {
    std::vector<float> in(block * 1000);
    for (size_t i = 0; i < in.size(); ++i)
      in[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * c.hz * static_cast<double>(i) / 48000.0));
    const std::vector<float> out = through(c.ratio, in);
    const double level = voice_test::amplitude_at(out, c.hz, block * 10) / voice_test::amplitude_at(in, c.hz, block * 10);
    EXPECT_NEAR(20.0 * std::log10(level), c.expected_db, c.tolerance_db) << c.ratio << " " << c.hz;
  }
}

} // namespace

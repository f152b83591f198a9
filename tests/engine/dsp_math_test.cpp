// The engine's small DSP vocabulary: the clamp, the soft clip's limit, the one-pole factors, the
// parameter ramp and the random words drawn a part at a time.

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_random_words.h"
#include "engine/dsp/dsp_soft_clip.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

TEST(dsp_math, clamp_limits_and_reads_nan_as_the_lower_bound) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float x, lo, hi, want;
  } cases[] = {{0.5f, 0.0f, 1.0f, 0.5f}, {-2.0f, 0.0f, 1.0f, 0.0f}, {3.0f, 0.0f, 1.0f, 1.0f},
               {nan, 1.0f, 127.0f, 1.0f}, {inf, 1.0f, 127.0f, 127.0f}, {-inf, -1.0f, 1.0f, -1.0f}};
  for (const auto& c : cases)
    EXPECT_EQ(dsp_clamp(c.x, c.lo, c.hi), c.want) << c.x;
}

// The soft clip of the limited input is the limited soft clip to the bit, at the limits, beyond
// them and for NaN.
TEST(dsp_math, soft_clip_of_the_limit_is_the_limited_soft_clip) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const float x : {-inf, -1e30f, -3.5f, -3.0f, -2.999f, -1.0f, -0.0f, 0.0f, 1e-30f, 0.7f, 2.999f, 3.0f,
                        3.0001f, 1e30f, inf, nan}) {
    const float limited = dsp_soft_clip_limited(x);
    const float split = dsp_soft_clip(dsp_soft_clip_limit(x));
    EXPECT_EQ(std::bit_cast<uint32_t>(split), std::bit_cast<uint32_t>(limited)) << x;
  }
}

TEST(dsp_math, one_pole_factors_fall_60_db_in_their_time) {
  // e^(-6.91 / (T x rate)) rounded to float, per sample at 48 kHz or per block at 1 kHz.
  const struct {
    float factor;
    double seconds, rate;
  } cases[] = {{dsp_one_pole_25ms_per_sample, 0.025, 48000.0}, {dsp_one_pole_100ms_per_sample, 0.1, 48000.0},
               {dsp_one_pole_200ms_per_sample, 0.2, 48000.0},  {dsp_one_pole_50ms_per_block, 0.05, 1000.0},
               {dsp_one_pole_100ms_per_block, 0.1, 1000.0},    {dsp_one_pole_250ms_per_block, 0.25, 1000.0},
               {dsp_one_pole_1s_per_sample, 1.0, 48000.0},     {dsp_one_pole_5ms_per_block, 0.005, 1000.0}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.factor, static_cast<float>(std::exp(-6.91 / (c.seconds * c.rate)))) << c.seconds;
    const double steps = c.seconds * c.rate;
    EXPECT_NEAR(20.0 * std::log10(std::pow(static_cast<double>(c.factor), steps)), -60.0, 0.05) << c.seconds;
  }
}

TEST(dsp_math, parameter_ramp_steps_linearly_to_the_new_value) {
  dsp_parameter_ramp ramp(0.25f, 1.25f, 4);
  EXPECT_EQ(ramp.next(), 0.5f);
  EXPECT_EQ(ramp.next(), 0.75f);
  EXPECT_EQ(ramp.next(), 1.0f);
  EXPECT_EQ(ramp.next(), 1.25f);

  // Over a block the steps may round: the last value lies within a few ulps of the target.
  dsp_parameter_ramp block(0.001f, 0.0123f, 48);
  float last = 0.0f;
  for (int k = 0; k < 48; ++k)
    last = block.next();
  EXPECT_NEAR(last, 0.0123f, 1e-8f);
}

// Words drawn a part at a time are the words of single calls, and leave the pool where single
// calls leave it: counts below, at and across a part, and runs across the pool's refill.
TEST(dsp_random_words, gives_the_words_and_leaves_the_pool_as_single_calls) {
  for (size_t count : {0u, 1u, 47u, 96u, 97u, 300u, 2000u})
    for (uint32_t before : {0u, 700u}) {
      dsp_random_seed(0x77);
      dsp_random_skip(before);
      std::vector<uint32_t> want(count + 1);
      for (uint32_t& w : want)
        w = dsp_random();
      dsp_random_seed(0x77);
      dsp_random_skip(before);
      dsp_random_words random(count);
      for (size_t i = 0; i < count; ++i)
        ASSERT_EQ(random(), want[i]) << count << " " << before << " " << i;
      EXPECT_EQ(dsp_random(), want[count]) << count << " " << before;
    }
}

} // namespace

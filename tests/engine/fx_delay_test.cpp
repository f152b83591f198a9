// The delay family: echo times, feedback, damping.

#include "engine/fx/delay/dsp_comb_filter.h"
#include "engine/fx/delay/synth_dsp_fx_comb_filter.h"
#include "engine/fx/delay/synth_dsp_fx_delay.h"
#include "engine/fx/delay/synth_dsp_fx_delay_sync.h"
#include "engine/fx/delay/synth_dsp_fx_pingpong_delay_sync.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/fx_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace fx_test;

// A fully wet delay whose send and wet gains have settled, then one impulse.
std::vector<float> delay_impulse_response(uint8_t time, uint8_t feedback, uint8_t damping, size_t length) {
  namespace p = metapatch_fx_delay_param;
  fx_rig r(metapatch_fx::delay);
  r.record[p::dry_wet] = 127;
  r.record[p::time] = time;
  r.record[p::feedback] = feedback;
  r.record[p::damping] = damping;
  // The silent run lets the gains reach their targets while the delay line takes in nothing but
  // zeros, so every echo found later stems from the impulse at sample 0.
  r.settle(0.0f, 400);
  return r.run(impulse(length, 0));
}

TEST(DelayEffect, EchoArrivesAfterTheTime) {
  const struct {
    uint8_t time;
    size_t samples;
  } cases[] = {{0, 48}, {64, 24000}, {127, 48000}};
  for (const auto& c : cases) {
    // Four spare blocks keep the echo inside the output even at 48000 samples. The search starts
    // at index 1 so that whatever the impulse itself leaves at sample 0 cannot win.
    const std::vector<float> out = delay_impulse_response(c.time, 0, 0, c.samples + block * 4);
    EXPECT_EQ(argmax_abs(out, 1), c.samples) << int(c.time);
    EXPECT_NEAR(out[c.samples], 1.0f, 1e-4f) << int(c.time);
  }
}

TEST(DelayEffect, ControlsAreLimited) {
  // The first two rows are the ends of each control's range, the third lies outside it: a time of
  // -3 lands on the shortest delay, a feedback of 7 on 1, and a NaN damping on 0 rather than
  // spreading into the loop. 48.000004f is the next float above 48, which the exact comparison
  // tells apart.
  const struct {
    float time, feedback, damping;
    float delay, loop_gain, coefficient;
  } cases[] = {{0.0f, 0.0f, 0.0f, 48.000004f, 0.0f, 0.0f},
               {1.0f, 1.0f, 1.0f, 48000.0f, 1.0f, 0.985f},
               {-3.0f, 7.0f, std::nanf(""), 48.000004f, 1.0f, 0.0f}};
  for (const auto& c : cases) {
    const dsp_delay_controls d(c.time, c.feedback, c.damping);
    EXPECT_EQ(d.delay, c.delay) << c.time;
    EXPECT_EQ(d.loop_gain, c.loop_gain) << c.feedback;
    EXPECT_EQ(d.damping, c.coefficient) << c.damping;
  }
}

TEST(DelayEffect, SecondEchoCarriesTheSquaredFeedback) {
  // Byte 64 is half feedback, and the loop gain is its square: 0.5 x 0.5 = 0.25. The first echo
  // has not been round the loop and keeps its full height, the second at 2 x 24000 has been round
  // once. Searching from 24001 steps over the first.
  const std::vector<float> out = delay_impulse_response(64, 64, 0, 48000 + block * 4);
  EXPECT_NEAR(out[24000], 1.0f, 1e-4f);
  EXPECT_EQ(argmax_abs(out, 24001), 48000u);
  EXPECT_NEAR(out[48000], 0.25f, 1e-4f);
}

TEST(DelayEffect, FirstBlockTakesTheTimeAtOnceAndTheFeedbackUnsquared) {
  fx_rig r(metapatch_fx::delay);
  // One block is 48 steps of the feedback smoother. It starts at the unsquared 0.5 and heads for
  // 0.25, so after the block it stands at 0.25 + 0.25 x 0.9332, about 0.4833. The delay has no
  // such glide and must already be at its target.
  r.settle(0.0f, 1);
  const dsp_delay& d = r.as<synth_dsp_fx_delay>().delay;
  EXPECT_FLOAT_EQ(d.delay, 24000.0f);
  EXPECT_NEAR(d.feedback, 0.25f + 0.25f * std::pow(0.99856144f, 48.0f), 1e-5f);
  r.settle(0.0f, 200);
  EXPECT_NEAR(d.feedback, 0.25f, 2e-5f); // a float smoother stalls within 1e-5 of 0.25
}

TEST(DelayEffect, FullFeedbackWithoutDampingRepeatsWithoutGrowth) {
  // Time byte 2 gives 48000 x 2 / 128 = 750 samples between echoes. The largest of the first 19
  // must still be near 1, and the last loop bounds the samples between them as well.
  const std::vector<float> out = delay_impulse_response(2, 127, 0, 48 * 400);
  float peak = 0.0f;
  for (size_t k = 1; k < 20; ++k)
    peak = std::max(peak, std::fabs(out[k * 750]));
  EXPECT_NEAR(peak, 1.0f, 1e-3f);
  for (float v : out)
    ASSERT_LE(std::fabs(v), 1.0f + 1e-3f);
}

// Runs a synced effect for `blocks` blocks with the clock at `bpm` (24 ticks per quarter note),
// calling `each` after every block.
template <class F>
void run_clocked(fx_rig& r, double bpm, size_t blocks, F&& each) {
  for (size_t b = 0; b < blocks; ++b) {
    // A block lasts 1 ms, so block b is taken as b milliseconds: at 120 bpm a tick comes about
    // every 20.8 blocks. Computing the count from b instead of adding up fractions keeps rounding
    // from drifting. It must be set before the block runs, and it starts again at 0 on each call.
    r.param.clock = static_cast<uint32_t>(static_cast<double>(b) * bpm * 24.0 / 60000.0);
    r.settle(0.0f, 1);
    each(b);
  }
}

TEST(SyncedDelay, TimeIsTheDivisionPeriodHeldAtOneSecond) {
  // The rows with 1.0 s are held at the limit. At 0 bpm the clock never moves, and 0.5 s is
  // expected without a single tick. A tick is seen only at a block boundary, hence a tolerance of
  // 1.5 blocks.
  const struct {
    uint8_t division;
    double bpm;
    float seconds;
  } cases[] = {{6, 120.0, 0.5f}, {8, 120.0, 0.25f}, {4, 90.0, 1.0f}, {0, 120.0, 1.0f}, {6, 0.0, 0.5f}};
  for (const auto& c : cases) {
    for (uint8_t ordinal : {metapatch_fx::delay_sync, metapatch_fx::pingpong_delay_sync}) {
      fx_rig r(ordinal);
      r.record[metapatch_fx_delay_sync_param::time] = c.division; // the same byte in both
      run_clocked(r, c.bpm, 20000, [](size_t) {});
      // The two effects keep the measured period in different members, and the type given to as
      // must match the ordinal the rig was built with.
      const float t = ordinal == metapatch_fx::delay_sync ? r.as<synth_dsp_fx_delay_sync>().time
                                                          : r.as<synth_dsp_fx_pingpong_delay_sync>().tempo.measured;
      EXPECT_NEAR(t, c.seconds, 0.0015f) << int(c.division) << " " << c.bpm << " " << int(ordinal);
    }
  }
}

TEST(SyncedDelay, EchoOfAQuarterAt120BpmAfterHalfASecond) {
  namespace p = metapatch_fx_delay_sync_param;
  fx_rig r(metapatch_fx::delay_sync);
  r.record[p::dry_wet] = 127;
  r.record[p::feedback] = 0;
  r.record[p::damping] = 0;
  // Three seconds of clock are six beats at 120 bpm, enough to measure the period before the
  // impulse goes in.
  run_clocked(r, 120.0, 3000, [](size_t) {});
  const std::vector<float> out = r.run(impulse(24000 + block * 4, 0));
  EXPECT_EQ(argmax_abs(out, 1), 24000u);
}

// Beat after beat the same period is measured: neither the feedback smoother nor the read head
// may be reset on the beat.
TEST(SyncedDelay, SteadyTempoLeavesFeedbackAndTimeAlone) {
  fx_rig r(metapatch_fx::delay_sync);
  const dsp_delay& d = r.as<synth_dsp_fx_delay_sync>().delay;
  // The extremes start at the wrong ends so that the first value read replaces both. Reading
  // starts after 1.5 s, leaving nine beats on which a reset would show.
  float lowest = 1.0f, highest = 0.0f, first_time = 0.0f;
  run_clocked(r, 120.0, 6000, [&](size_t b) {
    if (b == 1500)
      first_time = d.delay;
    if (b >= 1500) {
      lowest = std::min(lowest, d.feedback);
      highest = std::max(highest, d.feedback);
      EXPECT_EQ(d.delay, first_time) << b;
    }
  });
  EXPECT_NEAR(lowest, 0.25f, 2e-5f);
  EXPECT_NEAR(highest, 0.25f, 2e-5f);
}

TEST(PingPongDelay, EchoesAlternateBetweenTheBuses) {
  namespace p = metapatch_fx_pingpong_delay_param;
  fx_rig r(metapatch_fx::pingpong_delay);
  r.record[p::dry_wet] = 127;
  r.record[p::time] = 10; // 3750 samples
  r.record[p::feedback] = 127;
  r.record[p::damping] = 0;
  r.settle(0.0f, 500);
  std::vector<float> aux;
  // The impulse enters the main bus only, and aux collects the other bus's output. The echoes come
  // 3750 samples apart and change sides each time, so a bus hears every second one.
  const std::vector<float> main = r.run(impulse(3750 * 3 + block * 4, 0), nullptr, &aux);
  EXPECT_EQ(argmax_abs(main, 1), 3750u);
  EXPECT_EQ(argmax_abs(aux), 7500u);
  EXPECT_EQ(argmax_abs(main, 3751), 11250u);
  EXPECT_NEAR(main[3750], 1.0f, 2e-3f);
  EXPECT_NEAR(aux[7500], 1.0f, 2e-3f);
  EXPECT_NEAR(main[11250], 1.0f, 2e-3f);
}

TEST(CombFilter, FeedbackShapeAtTheBytes) {
  const struct {
    // The byte is bipolar: 0 gives nearly -1 in Q15, 64 practically none, 127 nearly +1.
    uint8_t byte;
    int16_t q15;
  } cases[] = {{0, -32766}, {64, -5}, {127, 32728}};
  for (const auto& c : cases) {
    fx_rig r(metapatch_fx::comb_filter);
    r.record[metapatch_fx_comb_filter_param::feedback] = c.byte;
    r.settle(0.0f, 300);
    EXPECT_NEAR(r.as<synth_dsp_fx_comb_filter>().comb.feedback, c.q15, 1) << int(c.byte);
  }
}

TEST(CombFilter, EchoesOfNote69Are109SamplesApart) {
  namespace p = metapatch_fx_comb_filter_param;
  fx_rig r(metapatch_fx::comb_filter);
  r.note_sources[1] = 69.0f;
  r.record[p::dry_wet] = 127;
  r.record[p::feedback] = 127;
  r.settle(0.0f, 300);
  EXPECT_NEAR(dsp_comb_filter::delay_16_16(69.0f) / 65536.0, 48000.0 / 440.0, 0.01);
  const std::vector<float> out = r.run(impulse(block * 10, 0, 0.5f));
  size_t previous = 0;
  for (size_t k = 1; k <= 3; ++k) {
    // The window opens 40 samples after the previous peak, to leave that one out, and closes 40
    // after the expected one, before the next. For k = 2 it runs from about 149 to 258 around an
    // echo at 218.
    const size_t peak = argmax_abs(std::vector<float>(out.begin(), out.begin() + 109 * k + 40), previous + 40);
    EXPECT_NEAR(static_cast<double>(peak), 109.09 * static_cast<double>(k), 1.0) << k;
    previous = peak;
  }
}

TEST(CombFilter, OctavesDoubleTheDelayDownToNoteOne) {
  // Pitch 69 is 440 Hz, or 109.09 samples; 57 and 45 lie one and two octaves below and give 218.18
  // and 436.36. The tolerance is relative because the delays span from a few samples to over 5500.
  const struct {
    float pitch;
    double samples;
  } cases[] = {{128.0f, 48000.0 / (440.0 * std::pow(2.0, 59.0 / 12.0))},
               {57.0f, 2.0 * 48000.0 / 440.0},
               {45.0f, 4.0 * 48000.0 / 440.0},
               {1.0f, 48000.0 / (440.0 * std::pow(2.0, -68.0 / 12.0))}};
  for (const auto& c : cases)
    EXPECT_NEAR(dsp_comb_filter::delay_16_16(c.pitch) / 65536.0, c.samples, c.samples * 0.001) << c.pitch;
}

// Inputs are quantised by wrapping to 16 bits, as the fixed-point design does.
TEST(CombFilter, InputsBeyondFullScaleWrapAround) {
  // The caller owns the line, which must hold dsp_comb_filter::length samples. It starts empty and
  // both inputs fall well within the first delay, so the output is just half the wrapped input:
  // -16386 / 2 = -8193.
  std::vector<int16_t> line(dsp_comb_filter::length);
  dsp_comb_filter comb;
  const float in[2] = {1.5f, -1.5f};
  float out[2];
  comb.process(line.data(), in, out, 2, 69.0f);
  EXPECT_FLOAT_EQ(out[0], -8193.0f * 0.000030518509f); // 49150 wraps to -16386
  EXPECT_FLOAT_EQ(out[1], 8193.0f * 0.000030518509f);
}

} // namespace

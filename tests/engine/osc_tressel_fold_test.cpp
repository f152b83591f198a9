// Tressel folding and multi-oscillator shapes: FOLD, X3, SAWSWARM and SAWCOMB.

#include "engine/osc/tressel/synth_dsp_osc_tressel_fold.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_sawcomb.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_sawswarm.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_x3.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_tressel_fixture.h"

namespace {

using namespace tressel_test;
namespace o = metapatch_osc;

// Share of the power that is not the fundamental.
double overtone_share(const std::vector<float>& x, double f) {
  const double a = amplitude_at(x, f);
  const double r = rms(x);
  return 1.0 - 0.5 * a * a / (r * r);
}

// Without fold the drive is the offset 2048 alone: the sine folder's first turn flattens the sine
// to a peak of 0.79 (overtones 1.5 % of the power); full fold turns it over many times.
TEST(TresselFold, FoldByteDrivesTheFolders) {
  namespace b = metapatch_osc_tressel_fold_param;
  for (uint8_t waveform : {0, 127}) {
    double share[2];
    for (uint8_t fold : {0, 127}) {
      osc_rig r(o::tressel_fold, 36.0f);
      r.record[b::fold] = fold;
      r.record[b::waveform] = waveform;
      const std::vector<float> x = r.settled(1000);
      share[fold ? 1 : 0] = overtone_share(x, note_hz(36));
      if (fold == 0 && waveform == 0) {
        EXPECT_NEAR(peak(x), 0.79, 0.01);
      }
    }
    EXPECT_LT(share[0], 0.05) << int(waveform);
    EXPECT_GT(share[1], 3.0 * share[0]) << int(waveform);
  }
}

// The triangle's fold gain is gone from pitch 116.6 on; the sine's never is within the range.
TEST(TresselFold, FoldsFadeTowardTheTop) {
  struct {
    float note;
    bool triangle_gain;
  } cases[] = {{116.0f, true}, {116.6f, false}, {127.0f, false}};
  for (const auto& c : cases) {
    osc_rig r(o::tressel_fold, c.note);
    r.record[metapatch_osc_tressel_fold_param::fold] = 127;
    r.render(2);
    const dsp_braids_sine_triangle& core = r.as<synth_dsp_osc_tressel_fold>().core;
    EXPECT_EQ(core.previous_triangle_gain > 0, c.triangle_gain) << c.note;
    EXPECT_GT(core.previous_sine_gain, 0) << c.note;
  }
}

// Defaults (pitch2 52, pitch3 76): the note, an octave below and an octave above, equally loud.
TEST(TresselX3, DefaultsPlayTheNoteAndOctavesAround) {
  for (uint8_t shape : {0, 2, 3}) {
    osc_rig r(o::tressel_x3, 60.0f);
    r.record[metapatch_osc_tressel_x3_param::pitch2] = 52;
    r.record[metapatch_osc_tressel_x3_param::pitch3] = 76;
    r.record[metapatch_osc_tressel_x3_param::waveform] = shape;
    const std::vector<float> x = r.settled(2000);
    const double f = note_hz(60);
    const double a = amplitude_at(x, f);
    EXPECT_NEAR(db(amplitude_at(x, f / 2) / a), 0.0, 1.0) << int(shape);
    EXPECT_NEAR(db(amplitude_at(x, 2 * f) / a), 0.0, 1.0) << int(shape);
    EXPECT_NEAR(cents(partial_hz(x, f / 2), f / 2), 0.0, 2.0) << int(shape);
    EXPECT_NEAR(cents(partial_hz(x, 2 * f), 2 * f), 0.0, 2.0) << int(shape);
  }
}

// A modulated offset of 52.4 (-11.6 semitones): whole semitones in the oscillator shapes, kept
// fractional in the ring; the spread is added after rounding.
TEST(TresselX3, RingKeepsFractionalOffsets) {
  namespace b = metapatch_osc_tressel_x3_param;
  osc_rig r(o::tressel_x3, 60.0f);
  r.slots.value[3] = 52.4f;
  r.record[b::pitch2] = 0x83;
  r.record[b::detune] = 80; // bipolar 0.25: spread 0.125
  r.render(600);
  auto& x3 = r.as<synth_dsp_osc_tressel_x3>();
  EXPECT_NEAR(x3.square.offset2, -12.125f, 1e-4f);
  r.record[b::waveform] = 4;
  r.render(1);
  EXPECT_NEAR(x3.ring.offset2, -11.725f, 1e-4f);
}

// At byte 5 = 0 the high-pass sits 64 semitones below the note; at 127 as far above it.
TEST(TresselSawSwarm, FilterByteMovesTheHighPass) {
  const double f = note_hz(48);
  double fundamental[2];
  for (uint8_t filter : {0, 127}) {
    osc_rig r(o::tressel_sawswarm, 48.0f);
    r.record[metapatch_osc_tressel_sawswarm_param::detune] = 0;
    r.record[metapatch_osc_tressel_sawswarm_param::filter] = filter;
    fundamental[filter ? 1 : 0] = amplitude_at(r.settled(2000), f);
  }
  EXPECT_GT(fundamental[0], 0.05);
  EXPECT_LT(db(fundamental[1] / fundamental[0]), -40.0);
}

TEST(TresselSawComb, DelayFollowsTheCombPitch) {
  // Within the line the delay is the period of pitch c / 128 in 16.16 samples.
  for (int32_t c = -2000; c <= 16383; c += 97) {
    const double period = 48000.0 / note_hz(c / 128.0) * 65536.0;
    const double d = dsp_braids_saw_comb::delay(c);
    if (period < 0x1p29)
      EXPECT_NEAR(d / period, 1.0, 1e-4) << c;
    else
      EXPECT_EQ(d, 0x1p29) << c;
  }
  // Twelve octaves or more below pitch 116 (k >= 12, a negative shift 11 - k) and above 16384.
  struct {
    int32_t c;
    uint32_t delay;
  } cases[] = {{-3583, 1u << 29},
               {-3584, 1u << 29},
               {-4352, 1u << 29}, // note 30 with tuning 0
               {-32768, 1u << 29},
               {14848, dsp_braids_comb_delays[0] >> 11},
               {16384, dsp_braids_comb_delays[0] >> 12},
               {32767, dsp_braids_comb_delays[0] >> 12}};
  for (const auto& c : cases)
    EXPECT_EQ(dsp_braids_saw_comb::delay(c.c), c.delay) << c.c;
}

// Feedback word of byte 0 strongly negative, 64 about none, 127 strongly positive.
TEST(TresselSawComb, FeedbackCurve) {
  struct {
    int32_t word;
    int32_t lo, hi;
  } cases[] = {{0, -32766, -32766}, {16383, -8, 0}, {32766, 32727, 32728}};
  for (const auto& c : cases) {
    const int32_t g = dsp_braids_curve_at_word(dsp_braids_soft_clip, c.word);
    EXPECT_GE(g, c.lo) << c.word;
    EXPECT_LE(g, c.hi) << c.word;
  }
}

// Note 30 with tuning 0 reads the sample written 8192 samples before: with no feedback an impulse
// of the saw's start comes back exactly one line later.
TEST(TresselSawComb, LowCombUsesTheWholeLine) {
  osc_rig r(o::tressel_sawcomb, 30.0f);
  r.record[metapatch_osc_tressel_sawcomb_param::tuning] = 0;
  r.render(400);
  EXPECT_EQ(dsp_braids_saw_comb::delay(dsp_s16(r.as<synth_dsp_osc_tressel_sawcomb>().core.comb_pitch)), 1u << 29);
  const std::vector<float> x = r.render(400);
  for (float v : x)
    ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1.0f);
}

} // namespace

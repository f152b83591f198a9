// Pitch shifter and rotary speakers.

#include "engine/fx/pitch/synth_dsp_fx_pitch_shifter.h"
#include "engine/fx/rotary/synth_dsp_fx_rotary_speaker.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/fx_fixture.h"
#include "tests/engine/voice_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace fx_test;

TEST(PitchShifter, OctaveUpAndDownWithinOnePercent) {
  namespace p = metapatch_fx_pitch_shifter_param;
  const struct {
    uint8_t pitch;
    double ratio;
  } cases[] = {{127, 2.0}, {0, 0.5}};
  for (const auto& c : cases) {
    fx_rig r(metapatch_fx::pitch_shifter);
    r.record[p::dry_wet] = 127;
    r.record[p::pitch] = c.pitch;
    const std::vector<float> out = r.run(sine(400.0, 48000 * 3, 0.5f));
    // The tolerance is 1 % of the expected pitch: 8 Hz around 800 Hz and 2 Hz around 200 Hz.
    EXPECT_NEAR(voice_test::zero_crossing_hz(out, 48000), 400.0 * c.ratio, 4.0 * c.ratio) << int(c.pitch);
  }
}

TEST(PitchShifter, NoShiftDelaysByTheWindow) {
  // Byte 64: the tap barely moves from 0, so the second tap, one window back, carries the output.
  fx_rig r(metapatch_fx::pitch_shifter);
  r.record[metapatch_fx_pitch_shifter_param::dry_wet] = 127;
  r.settle(0.0f, 2000);
  const dsp_pitch_shifter& s = r.as<synth_dsp_fx_pitch_shifter>().shifter;
  // Half of the 47040-sample span above the minimum of 960 gives a window of 24480 samples.
  EXPECT_NEAR(s.window, 960.0f + 47040.0f * 0.5f, 1.0f);
  // The run must outlast the window, or the delayed impulse would never appear: 30000 samples
  // against about 24480.
  const std::vector<float> out = r.run(impulse(30000, 0));
  EXPECT_NEAR(static_cast<double>(argmax_abs(out, 1)), s.window + s.phase, 2.0);
}

TEST(PitchShifter, FreshShifterBlendsFromTheDryInput) {
  fx_rig r(metapatch_fx::pitch_shifter);
  r.record[metapatch_fx_pitch_shifter_param::dry_wet] = 127;
  r.settle(0.0f, 200); // gains settle; the fade has long risen
  EXPECT_NEAR(r.as<synth_dsp_fx_pitch_shifter>().shifter.fade, 1.0f, 1e-5f);
  // The shifter in the rig has already finished its fade, so the start of the fade is checked on a
  // separate one. It works in storage that the caller supplies, so the line has to outlive it.
  dsp_pitch_shifter fresh;
  std::vector<float> line(dsp_pitch_shifter::length);
  fresh.setup(line.data());
  float in[block], out[block];
  for (float& x : in)
    x = 0.5f;
  fresh.process(in, out, block, 0.5f, 0.5f);
  // The line starts out zeroed, so at the first sample the shifted part is silent and only the dry
  // share is left: 0.5 x (1 - 0.00415802) = 0.497921.
  EXPECT_NEAR(out[0], 0.5f * (1.0f - 0.00415802f), 1e-6f);
}

TEST(RotarySpeaker, NoDepthGivesOnePointSevenTimesTheInput239SamplesBack) {
  fx_rig r(metapatch_fx::rotary_speaker);
  r.record[metapatch_fx_rotary_speaker_param::amount] = 0;
  const std::vector<float> out = r.run(impulse(block * 10, 3));
  EXPECT_EQ(argmax_abs(out), 3u + 239u);
  // 1.7 is the sum of the weights 1 and 0.7, which the stereo test below checks one by one.
  EXPECT_FLOAT_EQ(out[3 + 239], 1.7f);
}

TEST(RotarySpeaker, StereoLinesCrossAtNoDepth) {
  fx_rig r(metapatch_fx::rotary_speaker_stereo);
  r.record[metapatch_fx_rotary_speaker_stereo_param::amount] = 0;
  // The two impulses differ in position and size, so each of the four paths shows up at its own
  // index: the main input arrives at 242 and the aux input at 249, where 0.7 x 0.5 gives the 0.35.
  std::vector<float> aux_in = impulse(block * 10, 10, 0.5f), aux_out;
  const std::vector<float> main_out = r.run(impulse(block * 10, 3), &aux_in, &aux_out);
  EXPECT_FLOAT_EQ(main_out[3 + 239], 1.0f);   // r1
  EXPECT_FLOAT_EQ(main_out[10 + 239], 0.35f); // 0.7 r2
  EXPECT_FLOAT_EQ(aux_out[3 + 239], 0.7f);    // 0.7 r1
  EXPECT_FLOAT_EQ(aux_out[10 + 239], 0.5f);   // r2
}

// The rotor position is a read offset in samples, not scaled to the line: it moves the read within
// two samples of the write.
TEST(RotarySpeaker, ReadOffsetIsTheRotorPositionInSamples) {
  const struct {
    float m;
    size_t delay;
  } cases[] = {{0.0f, 239}, {-1.0f, 238}, {1.0f, 0}};
  // Offset 0 reads the oldest sample, 239 back, and -1 reads one sample newer. Offset 1 passes the
  // end of the line and wraps round to the sample just written, hence delay 0.
  for (const auto& c : cases) {
    std::vector<float> buffer(dsp_rotary_speaker::capacity);
    dsp_rotary_speaker::line_t line = {buffer.data(), dsp_rotary_speaker::capacity, 0};
    size_t heard = 0;
    for (size_t k = 0; k < 300; ++k)
      if (line.process(k == 0 ? 1.0f : 0.0f, c.m) == 1.0f)
        heard = k;
    EXPECT_EQ(heard, c.delay) << c.m;
  }
}

TEST(RotarySpeaker, PhaseReachingOneIsReduced) {
  dsp_sine_lfo lfo;
  const float rate = 0.00014583333f;
  // This repeats the smoother's first step from 0 towards the rate, so that the phase below can be
  // placed exactly one step short of 1.
  const float first = rate + (0.0f - rate) * dsp_one_pole_100ms_per_sample;
  lfo.phase = 1.0f - first;
  // Float rounding could make the sum miss 1 by a hair, and then the boundary would go untested,
  // so the setup itself is asserted first.
  ASSERT_EQ(lfo.phase + first, 1.0f);
  EXPECT_EQ(lfo.step(rate, 1.0f), 0.0f); // sin(0) x the first depth step
  // A phase of exactly 1 must already wrap to 0, not only one above it.
  EXPECT_EQ(lfo.phase, 0.0f);
}

TEST(RotarySpeaker, RotorRatesAtTheSpeedEnds) {
  const struct {
    uint8_t speed;
    float hz;
  } cases[] = {{0, 0.5f}, {127, 7.0f}};
  for (const auto& c : cases) {
    fx_rig r(metapatch_fx::rotary_speaker);
    r.record[metapatch_fx_rotary_speaker_param::speed] = c.speed;
    r.settle(0.0f, 300);
    // The increment is in cycles per sample, so multiplying by 48000 gives hertz. The 300 blocks
    // before it let the smoothed rate arrive.
    EXPECT_NEAR(r.as<synth_dsp_fx_rotary_speaker>().rotor.increment * 48000.0f, c.hz, 1e-3f) << int(c.speed);
  }
}

} // namespace

// Tressel additive and FM models: HARM and FM with its three topologies.

#include "engine/osc/tressel/synth_dsp_osc_tressel_fm.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_harm.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_tressel_fixture.h"

namespace {

using namespace tressel_test;
namespace o = metapatch_osc;

// Bandwidth 0: one narrow peak at the centre harmonic (byte 64: harmonic 7), its neighbours about
// 42 dB down, and no second peak.
TEST(TresselHarm, ZeroBandwidthLeavesOneNarrowPeak) {
  osc_rig r(o::tressel_harm, 48.0f);
  r.record[metapatch_osc_tressel_harm_param::bandwidth] = 0;
  const std::vector<float> x = r.settled(1000);
  const double f = note_hz(48);
  const double a7 = amplitude_at(x, 7 * f);
  EXPECT_GT(a7, 0.9);
  for (int h : {1, 2, 5, 6, 8, 9, 12})
    EXPECT_LT(db(amplitude_at(x, h * f) / a7), -35.0) << h;
}

// Above 12 kHz every target is 0: the amplitudes glide to silence, 1/256 of the way per sample.
TEST(TresselHarm, HarmonicsAboveAQuarterOfTheRateFadeOut) {
  osc_rig r(o::tressel_harm, 60.0f);
  r.render(50);
  const int32_t before = r.as<synth_dsp_osc_tressel_harm>().core.amplitude[6];
  ASSERT_GT(before, 1000);
  r.note_sources[1] = 127.0f;
  r.run();
  const dsp_braids_harmonics& core = r.as<synth_dsp_osc_tressel_harm>().core;
  // After 48 samples of a += (0 - a) >> 8 from `before`.
  int32_t a = before;
  for (int k = 0; k < 48; ++k)
    a += (0 - a) >> 8;
  EXPECT_EQ(core.amplitude[6], a);
  r.render(100);
  EXPECT_LT(peak(r.render(1)), 2e-4);
}

// Index 0: a pure sine at the carrier pitch in every topology (the chaotic modulator runs on).
TEST(TresselFm, ZeroIndexIsAPureSine) {
  for (uint8_t topology : {0, 1, 2, 3}) {
    osc_rig r(o::tressel_fm, 60.0f);
    r.record[metapatch_osc_tressel_fm_param::modulation_index] = 0;
    r.record[metapatch_osc_tressel_fm_param::topology] = topology;
    const std::vector<float> x = r.settled(2000);
    const double f = note_hz(60);
    const double a = amplitude_at(x, f);
    EXPECT_NEAR(a, 1.0, 0.01) << int(topology);
    double others = 0.0;
    for (int h = 2; h <= 10; ++h)
      others += std::pow(amplitude_at(x, h * f), 2.0);
    EXPECT_LT(10.0 * std::log10(others / (a * a)), -60.0) << int(topology);
  }
}

TEST(TresselFm, RatioBytesSetTheModulatorOffset) {
  namespace b = metapatch_osc_tressel_fm_param;
  struct {
    uint8_t ratio, fine;
    int32_t offset;
  } cases[] = {{0, 0, -6656}, {64, 64, 1535}, {127, 127, 9727}, {127, 0, 9563}};
  for (const auto& c : cases) {
    osc_rig r(o::tressel_fm, 60.0f);
    r.record[b::harmonicity_ratio] = c.ratio;
    r.record[b::harmonicity_ratio_fine] = c.fine;
    r.render(1000);
    EXPECT_EQ(r.as<synth_dsp_osc_tressel_fm>().fm.modulator_offset, c.offset) << int(c.ratio) << "/" << int(c.fine);
  }
}

// Topology 3 plays the classic core; the feedback core resumes from where it stopped.
TEST(TresselFm, TopologiesKeepTheirOwnState) {
  namespace b = metapatch_osc_tressel_fm_param;
  osc_rig r(o::tressel_fm, 60.0f);
  r.record[b::topology] = 1;
  r.render(10);
  auto& fm = r.as<synth_dsp_osc_tressel_fm>();
  const uint32_t feedback_phase = fm.fbfm.carrier_phase;
  const uint32_t classic_phase = fm.fm.carrier_phase;
  r.record[b::topology] = 3;
  r.render(10);
  EXPECT_EQ(fm.fbfm.carrier_phase, feedback_phase);
  EXPECT_NE(fm.fm.carrier_phase, classic_phase);
  r.record[b::topology] = 1;
  r.render(1);
  EXPECT_EQ(fm.fbfm.carrier_phase, feedback_phase + 48 * dsp_braids_pitch_increment(7680));
}

// The feedback fades as the modulator passes 84 semitones: from about 64 semitones above that the
// feedback core gives the plain carrier sine.
TEST(TresselFm, FeedbackFadesWithHighModulators) {
  namespace b = metapatch_osc_tressel_fm_param;
  osc_rig r(o::tressel_fm, 100.0f);
  r.record[b::topology] = 1;
  r.record[b::modulation_index] = 127;
  r.record[b::harmonicity_ratio] = 127;
  r.record[b::harmonicity_ratio_fine] = 127; // offset 9727: modulator at 176 semitones
  const std::vector<float> x = r.settled(500);
  const double f = note_hz(100);
  EXPECT_NEAR(amplitude_at(x, f), 1.0, 0.01);
}

} // namespace

// Tressel analog shapes: SUB, CSAW, MORPH, SAW/SQR and SYNC.

#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_csaw.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_morph.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_sawsqr.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_sub.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_sync.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_tressel_fixture.h"

namespace {

using namespace tressel_test;
namespace o = metapatch_osc;

struct sub_case {
  uint8_t sub_byte;
  double half_db; // f/2 against the fundamental; below -90 means absent
  double quarter_db;
};

// Byte 5 at 64 leaves the main square alone; toward 127 a sub one octave down, toward 0 two.
TEST(TresselSub, SubByteChoosesOctaveAndLevel) {
  const sub_case cases[] = {{64, -200, -200}, {127, 0.0, -200}, {0, -200, 0.0}, {96, -9.54, -200}};
  for (const sub_case& c : cases) {
    osc_rig r(o::tressel_sub, 60.0f);
    r.record[metapatch_osc_tressel_sub_param::pwm] = 0; // square of width one half
    r.record[metapatch_osc_tressel_sub_param::sub] = c.sub_byte;
    const std::vector<float> x = r.settled(2000);
    const double f = note_hz(60);
    const double a1 = amplitude_at(x, f);
    const double half = db(amplitude_at(x, f / 2) / a1), quarter = db(amplitude_at(x, f / 4) / a1);
    if (c.half_db < -90)
      EXPECT_LT(half, -90.0) << int(c.sub_byte);
    else
      EXPECT_NEAR(half, c.half_db, 1.5) << int(c.sub_byte);
    if (c.quarter_db < -90)
      EXPECT_LT(quarter, -90.0) << int(c.sub_byte);
    else
      EXPECT_NEAR(quarter, c.quarter_db, 1.5) << int(c.sub_byte);
  }
}

TEST(TresselSub, SubLevelWordsFollowTheKnob) {
  osc_rig r(o::tressel_sub);
  r.record[metapatch_osc_tressel_sub_param::sub] = 64;
  r.render(400);
  EXPECT_EQ(r.as<synth_dsp_osc_tressel_sub>().square.level, 0u);
  EXPECT_EQ(r.as<synth_dsp_osc_tressel_sub>().square.sub_shift, 2u);
  r.record[metapatch_osc_tressel_sub_param::sub] = 127;
  r.render(400);
  EXPECT_EQ(r.as<synth_dsp_osc_tressel_sub>().square.level, 32764u); // word 32766
  EXPECT_EQ(r.as<synth_dsp_osc_tressel_sub>().square.sub_shift, 1u);
  r.record[metapatch_osc_tressel_sub_param::waveform] = 1;
  r.render(1);
  EXPECT_EQ(r.as<synth_dsp_osc_tressel_sub>().saw.sub_shift, 1u); // the saw core took over
}

// Byte 4 at 0: ratio 1 (0.99999 from the power-of-two approximation), so the slave plays the
// master's wave sample for sample; at 127 the slave is capped at 0.95 cycles per sample and still
// repeats at the master's period.
TEST(TresselSync, SlaveTracksTheMaster) {
  namespace b = metapatch_osc_tressel_sync_param;
  for (float note : {60.0f, 84.0f, 96.0f}) {
    for (uint8_t waveform : {0, 1}) {
      osc_rig master(o::tressel_sync, note), slave(o::tressel_sync, note);
      for (osc_rig* r : {&master, &slave}) {
        r->record[b::sync] = 0;
        r->record[b::waveform] = waveform;
      }
      master.record[b::balance] = 0;
      slave.record[b::balance] = 127;
      const std::vector<float> m = master.settled(500), s = slave.settled(500);
      double diff = 0.0;
      for (size_t i = 0; i < m.size(); ++i)
        diff = std::fmax(diff, std::fabs(m[i] - s[i]));
      EXPECT_LT(diff, 0.02) << note << " waveform " << int(waveform);

      if (note == 60.0f) { // higher up the capped slave's aliases outweigh the harmonics
        slave.record[b::sync] = 127;
        const std::vector<float> fast = slave.settled(1000);
        EXPECT_NEAR(cents(fundamental_hz(fast, note_hz(note)), note_hz(note)), 0.0, 2.0) << int(waveform);
      }
    }
  }
}

// The synced saw with a narrow width: the reset often lands past the width, whose edge must then
// be corrected in the same sample (a correction one sample late, at a clipped position, leaves a
// spike per cycle: -16 dB of aliases at note 81, against -34 dB here).
TEST(TresselSync, ResetPastTheWidthStaysBandLimited) {
  for (float ratio : {1.0f, 1.3f, 1.7f, 3.1f}) {
    dsp_braids_dual_sync<dsp_braids_variable_saw> core;
    core.ratio = ratio;
    core.balance = 1.0f;
    core.width = tressel_saw_width(0);
    const float f = dsp_osc_pitch_increment(81.0f);
    std::vector<float> x(48 * 1400);
    for (size_t b = 0; b < 1400; ++b)
      core.process(x.data() + 48 * b, 48, f);
    x.erase(x.begin(), x.begin() + 48 * 30);
    EXPECT_LT(10.0 * std::log10(alias_share(x, f * rate)), -25.0) << ratio;
  }
}

TEST(TresselSync, RatioIsTwoToTheSixteenThirdsAtFullSync) {
  EXPECT_NEAR(dsp_fast_pow2(5.3333335f), std::pow(2.0, 16.0 / 3.0), 0.05);
  for (float y : {0.0f, 0.5f, 1.0f, 2.25f, 4.0f, -1.5f})
    EXPECT_NEAR(dsp_fast_pow2(y) / std::pow(2.0, y), 1.0, 1e-4) << y;
}

TEST(TresselCsaw, NotchNeverClosesBelowEightIncrements) {
  osc_rig r(o::tressel_csaw, 60.0f);
  r.record[metapatch_osc_tressel_csaw_param::notch_width] = 0;
  r.render(300);
  const uint32_t inc = dsp_braids_increment(dsp_osc_pitch_increment(60.0f));
  EXPECT_EQ(r.as<synth_dsp_osc_tressel_csaw>().core.width, 8 * inc);
  // At the top note 8 increments exceed a cycle: the notch covers the cycle, without wrapping.
  osc_rig top(o::tressel_csaw, 127.0f);
  top.record[metapatch_osc_tressel_csaw_param::notch_width] = 0;
  top.render(10);
  EXPECT_EQ(top.as<synth_dsp_osc_tressel_csaw>().core.width, 0xFFFFFFFFu);
}

// All controls at 127: a narrow pulse and full fuzz below pitch 80 (word 32766, so 65532).
TEST(TresselMorph, FullControlsGiveNarrowPulseAndFullFuzz) {
  osc_rig r(o::tressel_morph, 60.0f);
  r.record[metapatch_osc_tressel_morph_param::waveform] = 127;
  r.record[metapatch_osc_tressel_morph_param::tone] = 127;
  r.render(400);
  const dsp_braids_morph& core = r.as<synth_dsp_osc_tressel_morph>().core;
  EXPECT_EQ(core.shape_a, dsp_braids_morph::square);
  EXPECT_EQ(core.balance, 0u);
  EXPECT_EQ(core.width, 0x80000000u - 32000u * 65536u);
  EXPECT_EQ(core.fuzz, 65532);
}

struct morph_case {
  uint8_t waveform;
  double h2_db; // second harmonic against the fundamental
};

// Triangle (only odd harmonics, but oversampled), saw (-6 dB), square (odd only).
TEST(TresselMorph, SweepPassesTriangleSawSquare) {
  const morph_case cases[] = {{0, -200}, {43, -6.0}, {85, -200}};
  for (const morph_case& c : cases) {
    osc_rig r(o::tressel_morph, 48.0f);
    r.record[metapatch_osc_tressel_morph_param::waveform] = c.waveform;
    r.record[metapatch_osc_tressel_morph_param::tone] = 0; // open low-pass, no fuzz
    const std::vector<float> x = r.settled(2000);
    const double f = note_hz(48);
    const double h2 = db(amplitude_at(x, 2 * f) / amplitude_at(x, f));
    if (c.h2_db < -90)
      EXPECT_LT(h2, -40.0) << int(c.waveform);
    else
      EXPECT_NEAR(h2, c.h2_db, 1.0) << int(c.waveform);
  }
}

// Timbre 0: a plain saw at byte 5 = 0, an attenuated square of width one half at 127.
TEST(TresselSawSquare, CrossfadeGoesFromSawToSquare) {
  namespace b = metapatch_osc_tressel_sawsqr_param;
  const double f = note_hz(48);
  double h1[2];
  for (uint8_t x : {0, 127}) {
    osc_rig r(o::tressel_sawsqr, 48.0f);
    r.record[b::timbre] = 0;
    r.record[b::waveform] = x;
    const std::vector<float> y = r.settled(2000);
    h1[x ? 1 : 0] = amplitude_at(y, f);
    const double h2 = db(amplitude_at(y, 2 * f) / amplitude_at(y, f));
    if (x == 0)
      EXPECT_NEAR(h2, -6.0, 1.0);
    else
      EXPECT_LT(h2, -40.0);
  }
  // Saw fundamental 2/pi x 0.5 against the square's 4/pi x 0.578 x 0.5 (full-scale 16-bit shapes).
  EXPECT_NEAR(db(h1[1] / h1[0]), db(2.0 * 0.578125), 0.5);
}

// The band-limited steps alias far less than a naive saw at the same pitch (measured: 9 to 16 dB
// less for MORPH with its fuzz and for SYNC, 15 to 18 dB for the others).
TEST(TresselAnalog, StepsAreBandLimited) {
  namespace sync = metapatch_osc_tressel_sync_param;
  struct {
    uint8_t ordinal;
    uint8_t byte, value;
    double f0_ratio; // the period's frequency against the note's
  } cases[] = {
      {o::tressel_sub, metapatch_osc_tressel_sub_param::sub, 127, 0.5},
      {o::tressel_sub, metapatch_osc_tressel_sub_param::waveform, 1, 1.0},
      {o::tressel_csaw, metapatch_osc_tressel_csaw_param::notch_width, 64, 1.0},
      {o::tressel_morph, metapatch_osc_tressel_morph_param::waveform, 64, 1.0},
      {o::tressel_sawsqr, metapatch_osc_tressel_sawsqr_param::waveform, 64, 1.0},
      {o::tressel_sync, sync::waveform, 0, 1.0},
      {o::tressel_sync, sync::waveform, 1, 1.0},
  };
  for (float note : {72.0f, 93.0f}) {
    const double f = note_hz(note);
    std::vector<float> naive(65536);
    for (size_t i = 0; i < naive.size(); ++i)
      naive[i] = static_cast<float>(2.0 * std::fmod(static_cast<double>(i) * f / rate, 1.0) - 1.0);
    const double naive_db = 10.0 * std::log10(alias_share(naive, f));
    for (const auto& c : cases) {
      osc_rig r(c.ordinal, note);
      r.record[c.byte] = c.value;
      if (c.ordinal == o::tressel_sync) {
        r.record[sync::sync] = 20;
        r.record[sync::balance] = 127;
      }
      const double share_db = 10.0 * std::log10(alias_share(r.settled(1366), f * c.f0_ratio));
      EXPECT_LT(share_db, naive_db - 8.0)
          << "note " << note << " ordinal " << int(c.ordinal) << " byte " << int(c.byte);
    }
  }
}

} // namespace

// The wavetable models: the waves' listed anchors, WMAP's sine corner and grid, WTBL's bank
// hysteresis, WLIN's interpolation modes and WTx4's chords.

#include "engine/osc/tressel/dsp_braids_wavetable.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_wmap.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_wtbl.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_wtx4.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_tressel_fixture.h"

namespace {

using namespace tressel_test;
namespace o = metapatch_osc;

TEST(TresselWaves, ListedAnchors) {
  for (uint32_t k = 0; k < 256; ++k)
    EXPECT_EQ(dsp_braids_wave(k)[128], dsp_braids_wave(k)[0]) << k;
  for (int i = 0; i < 128; ++i)
    EXPECT_NEAR(dsp_braids_wave(176)[i], 127.5 + 127.5 * std::sin(2.0 * pi * i / 128.0), 0.5) << i;
  EXPECT_EQ(dsp_braids_wavetable_map[0], 176);
  const uint8_t corner[4] = {dsp_braids_wavetable_map[238], dsp_braids_wavetable_map[239],
                             dsp_braids_wavetable_map[254], dsp_braids_wavetable_map[255]};
  EXPECT_EQ(std::vector<int>(corner, corner + 4), (std::vector<int>{67, 68, 70, 69}));
  EXPECT_EQ(dsp_braids_wtbl_banks[19][0], 4);
  EXPECT_EQ(dsp_braids_wtbl_banks[12][1], 176);
  EXPECT_EQ(dsp_braids_wlin_waves[63], 182);
  EXPECT_EQ(dsp_braids_wtx4_waves[32], 174);
  EXPECT_EQ(dsp_braids_wtx4_chords[16][1], 1540);
}

// Bytes 0/0 play wave 176, a sine at half of full scale.
TEST(TresselWmap, CornerIsAHalfScaleSine) {
  osc_rig r(o::tressel_wmap, 57.0f);
  r.record[metapatch_osc_tressel_wmap_param::xpos] = 0;
  r.record[metapatch_osc_tressel_wmap_param::ypos] = 0;
  const std::vector<float> x = r.settled(500);
  EXPECT_NEAR(amplitude_at(x, 220.0), 0.5, 0.005);
  EXPECT_LT(amplitude_at(x, 440.0), 0.005);
  EXPECT_NEAR(cents(partial_hz(x, 220.0), 220.0), 0.0, 2.0);
}

// The top corner: cells 14 and 14 with both fractions at 65472 (the smoothed word 32766). The
// output never exceeds half of full scale.
TEST(TresselWmap, TopCornerAndHalfScale) {
  dsp_braids_wmap m;
  m.locate(32767, 32767);
  EXPECT_EQ(m.x_cell, 14);
  EXPECT_EQ(m.y_cell, 14);
  EXPECT_EQ(m.x_fraction, 65504);
  EXPECT_EQ(m.y_fraction, 65504);
  for (uint8_t v : {0, 40, 90, 127}) {
    osc_rig r(o::tressel_wmap, 30.0f + v * 0.5f);
    r.record[metapatch_osc_tressel_wmap_param::xpos] = v;
    r.record[metapatch_osc_tressel_wmap_param::ypos] = static_cast<uint8_t>(127 - v);
    EXPECT_LE(peak(r.settled(100)), 0.5) << int(v);
  }
}

// A bank value moves the bank only when it leaves the last accepted value by more than 64 (a
// quarter of a byte step), so a wobbling modulation keeps the bank.
TEST(TresselWtbl, BankHysteresis) {
  osc_rig r(o::tressel_wtbl);
  auto& m = r.as<synth_dsp_osc_tressel_wtbl>();
  struct {
    float value;
    uint32_t bank;
  } steps[] = {{127.0f, 19}, {126.9f, 19}, {64.0f, 9}, {64.24f, 9}, {63.76f, 9}, {64.5f, 10}, {0.2f, 0}, {0.0f, 0}};
  for (const auto& s : steps) {
    m.select_bank(s.value);
    EXPECT_EQ(m.core.bank, s.bank) << s.value;
  }
}

// Bank 12 ("Organ!") begins with the sine wave: at sweep 0 a full-scale sine at the note.
TEST(TresselWtbl, OrganBankStartsWithTheSine) {
  osc_rig r(o::tressel_wtbl, 69.0f);
  r.record[metapatch_osc_tressel_wtbl_param::sweep] = 0;
  r.record[metapatch_osc_tressel_wtbl_param::wavetable] = 12 * 128 / 20 + 1;
  const std::vector<float> x = r.settled(500);
  EXPECT_EQ(r.as<synth_dsp_osc_tressel_wtbl>().core.bank, 12u);
  EXPECT_NEAR(amplitude_at(x, 440.0), 1.0, 0.01);
  EXPECT_NEAR(cents(partial_hz(x, 440.0), 440.0), 0.0, 2.0);
}

// Every interpolation mode plays the note. The smooth read (byte 32) changes at every sample of a
// low note; the eighth read (byte 127) is a staircase of 16 steps a cycle (plus a trace of the
// 64-step even read), holding most samples.
TEST(TresselWlin, InterpolationModes) {
  for (uint8_t lerp : {0, 32, 64, 96, 127}) {
    osc_rig r(o::tressel_wlin, 45.0f);
    r.record[metapatch_osc_tressel_wlin_param::lerp] = lerp;
    const std::vector<float> x = r.settled(500);
    EXPECT_NEAR(cents(fundamental_hz(x, note_hz(45.0)), note_hz(45.0)), 0.0, 2.0) << int(lerp);
  }
  double changing[2];
  for (int i = 0; i < 2; ++i) {
    osc_rig r(o::tressel_wlin, 24.0f);
    r.record[metapatch_osc_tressel_wlin_param::lerp] = i == 0 ? 32 : 127;
    const std::vector<float> x = r.settled(200);
    size_t n = 0;
    for (size_t k = 1; k < x.size(); ++k)
      n += x[k] != x[k - 1];
    changing[i] = static_cast<double>(n) / static_cast<double>(x.size());
  }
  EXPECT_GT(changing[0], 0.9);
  EXPECT_LT(changing[1], 0.2);
}

TEST(TresselWtx4, ChordFade) {
  struct {
    int32_t v, chord, fade;
  } cases[] = {{0, 0, 0}, {959, 0, 0}, {960, 0, 0}, {1000, 0, 20480}, {1088, 0, 65535}, {2047, 0, 65535},
               {2048 + 1000, 1, 20480}, {32767, 15, 65535}};
  for (const auto& c : cases) {
    dsp_braids_wtx4 w;
    w.select_chord(c.v);
    EXPECT_EQ(w.chord, c.chord) << c.v;
    EXPECT_EQ(w.chord_fade, c.fade) << c.v;
  }
}

// Byte 16 (word 4095: chord 1 faded fully into chord 2) plays the note with voices 2, 7 and 12
// semitones above it.
TEST(TresselWtx4, ChordVoices) {
  osc_rig r(o::tressel_wtx4, 48.0f);
  r.record[metapatch_osc_tressel_wtx4_param::morph] = 0;
  r.record[metapatch_osc_tressel_wtx4_param::chord] = 16;
  const windowed w(r.settled(1000));
  for (double semitones : {0.0, 2.0, 7.0, 12.0})
    EXPECT_GT(w.amplitude(note_hz(48.0 + semitones)), 10.0 * w.amplitude(note_hz(48.5 + semitones))) << semitones;
}

} // namespace

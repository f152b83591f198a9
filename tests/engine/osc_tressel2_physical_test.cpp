// The waveguide models: their tables, silence without a pluck or breath, PLUK's pitch, string
// rotation and damping, and BOWD, BLOW and FLUT sounding near the note.

#include "engine/osc/tressel/dsp_braids_waveguide.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_pluk.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_tressel2_fixture.h"

namespace {

using namespace tressel_test;
namespace o = metapatch_osc;

// The friction curve follows 32768 (0.75 + i / 64)^-4: 404 at 144 (a listed 512 there disagrees
// with the formula).
TEST(TresselWaveguideTables, Anchors) {
  const std::pair<int, int> friction[] = {{0, 32768}, {16, 32768}, {80, 2048}, {144, 404}, {256, 64}};
  for (const auto& [i, v] : friction)
    EXPECT_EQ(dsp_braids_bowd_friction[i], v) << i;
  const std::pair<int, int> blow[] = {{0, 30}, {60, 974}, {69, 1638}, {78, 2755}, {79, 2867}, {127, 2867}};
  for (const auto& [i, v] : blow)
    EXPECT_EQ(dsp_braids_lut_blow_coefficient[i], v) << i;
  const std::pair<int, int> jet[] = {{0, 0},      {1, -255},   {16, -4031}, {32, -7679}, {48, -10559},
                                     {64, -12287}, {74, -12611}, {96, -10751}, {112, -6719}, {120, -3719},
                                     {128, 0},     {136, 4487},  {144, 9791},  {160, 23039}, {165, 27948},
                                     {169, 32153}, {170, 32767}, {255, 32767}};
  for (const auto& [i, v] : jet)
    EXPECT_EQ(dsp_braids_flut_jet[i], v) << i;
  EXPECT_EQ(*std::min_element(dsp_braids_flut_jet, dsp_braids_flut_jet + 256), -12611);
}

// The period of a pitch in 16.16 samples, across the octaves of the table.
TEST(TresselWaveguideTables, Period) {
  for (double note : {1.0, 30.0, 69.0, 100.0, 116.0, 120.5, 127.0}) {
    const double samples = dsp_braids_period(static_cast<int32_t>(note * 128.0)) / 65536.0;
    EXPECT_NEAR(samples / (rate / note_hz(note)), 1.0, 2e-4) << note;
  }
}

// PLUK before its first pluck and after a trigger at level 0; BOWD, BLOW and FLUT at level 0:
// exact zeros.
TEST(TresselPhysical, SilentWithoutPluckOrBreath) {
  for (uint8_t ordinal : {o::tressel_pluk, o::tressel_bowd, o::tressel_blow, o::tressel_flut}) {
    dsp_random_seed(0x801);
    osc_rig r(ordinal, 50.0f);
    for (int b = 0; b < 200; ++b) {
      r.param.onset = b % 20 == 0;
      r.param.level = 0.0f;
      r.osc->process(r.param);
      for (float v : r.out)
        ASSERT_EQ(v, 0.0f) << int(ordinal) << " block " << b;
    }
  }
}

// Plucked at damping 0, the string rings within 10 cents of the note.
TEST(TresselPluk, PitchWithinTenCents) {
  for (float note : {28.0f, 40.0f, 52.0f, 64.0f, 76.0f, 88.0f}) {
    dsp_random_seed(0x802);
    osc_rig r(o::tressel_pluk, note);
    r.record[metapatch_osc_tressel_pluk_param::damping] = 0;
    strike(r, 1.0f);
    EXPECT_NEAR(cents(fundamental_hz(r.render(1000), note_hz(note)), note_hz(note)), 0.0, 10.0) << note;
  }
}

// Plucks take the strings in turn: the fourth reuses the first's string, the others ring on.
TEST(TresselPluk, FourthPluckReusesStringZero) {
  dsp_braids_pluk pluk;
  float out[block];
  std::vector<int> used;
  for (int k = 0; k < 4; ++k) {
    pluk.process(out, block, 50.0f + k, 1.0f, 0.5f, 0.5f);
    used.push_back(pluk.active);
    pluk.process(out, block, 50.0f + k, 0.0f, 0.5f, 0.5f);
  }
  EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_NE(pluk.strings[1].increment, pluk.strings[0].increment);
}

// Damping 127 averages every step with a loss; damping 0 only one step in sixteen: after half a
// second the damped string is far quieter.
TEST(TresselPluk, DampingShortensTheString) {
  double level[2];
  for (int i = 0; i < 2; ++i) {
    dsp_random_seed(0x803);
    osc_rig r(o::tressel_pluk, 48.0f);
    r.record[metapatch_osc_tressel_pluk_param::damping] = i == 0 ? 0 : 127;
    r.settled(1);
    strike(r, 1.0f);
    r.render(500);
    level[i] = rms(r.render(100));
  }
  EXPECT_GT(level[0], 0.02);
  EXPECT_GT(db(level[0] / level[1]), 30.0);
}

// At full level the bowed string, the reed and the flute sound near the note (their integer delay
// lines run a little sharp at higher notes).
TEST(TresselPhysical, SustainedModelsSoundNearTheNote) {
  for (uint8_t ordinal : {o::tressel_bowd, o::tressel_blow, o::tressel_flut}) {
    for (float note : {36.0f, 48.0f, 60.0f}) {
      dsp_random_seed(0x804);
      osc_rig r(ordinal, note);
      r.record[4] = 64;
      const std::vector<float> x = r.settled(1000);
      EXPECT_GT(rms(x), 0.05) << int(ordinal) << " " << note;
      EXPECT_NEAR(cents(fundamental_hz(x, note_hz(note)), note_hz(note)), 0.0, 25.0) << int(ordinal) << " " << note;
    }
  }
}

} // namespace

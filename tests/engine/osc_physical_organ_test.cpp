// The drawbar organ: wheel lists, registration table, pure drawbar tones, percussion and range.

#include "engine/osc/organ/dsp_tonewheel_organ.h"
#include "engine/osc/organ/synth_dsp_osc_tonewheel_organ.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_physical_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using namespace physical_test;
namespace b = metapatch_osc_tonewheel_organ_param;
namespace t = tressel_test;

// The increment is in cycles per sample, so the 48 kHz rate turns it into Hz.
double wheel_hz(size_t j) { return static_cast<double>(dsp_tonewheel_wheel_increment(j)) * 48000.0; }

// Custom drawbars only: the given positions (0..127), a light drive that keeps the output stage
// linear, no click, no percussion.
void custom(osc_rig& rig, const std::array<uint8_t, dsp_tonewheel_drawbar_count>& drawbars,
            uint8_t percussion = 64) {
  // 1 and not 0, since gain 0 silences the model altogether.
  rig.record[b::gain] = 1;
  rig.record[b::click_level] = 0;
  rig.record[b::perc_level] = percussion;
  // Mix 127 takes the custom drawbars alone, so the preset byte has no say; mix 0 would take the
  // registration row alone.
  rig.record[b::preset] = 0;
  rig.record[b::mix] = 127;
  // The drawbar bytes lie side by side from drawbar0. A short initializer leaves the rest at 0, so
  // {{0, 0, 127}} pulls out only the third, the 8' drawbar.
  for (size_t k = 0; k < dsp_tonewheel_drawbar_count; ++k)
    rig.record[b::drawbar0 + k] = drawbars[k];
}

TEST(OscOrganTest, WheelListsFoldAndShrinkAtTheTop) {
  struct range {
    int32_t first, last;
    uint8_t wheels;
  };
  // The 1' drawbar of note 78 uses wheel 78 - 36 + 48 = 90, the last one. Note 79 would need wheel
  // 91; an octave lower is wheel 79, which its 2' drawbar already uses, so nine wheels become
  // eight. Notes 23 and 109 lie just outside the keyboard and get none.
  for (const range r : {range{24, 35, 8}, {36, 78, 9}, {79, 83, 8}, {84, 90, 7}, {91, 95, 6}, {96, 102, 5},
                        {103, 108, 4}, {23, 23, 0}, {109, 109, 0}})
    for (int32_t n = r.first; n <= r.last; ++n)
      EXPECT_EQ(dsp_tonewheel_wheels(n).count, r.wheels) << "note " << n;
  // At note 108 the 1 1/3' and 1' drawbars fold out of range.
  const dsp_tonewheel_wheel_list top = dsp_tonewheel_wheels(108);
  // 0x180 masks bits 7 and 8, the last two drawbars; each bit of an entry stands for one drawbar
  // driving that wheel.
  for (size_t j = 0; j < top.count; ++j)
    EXPECT_EQ(top.drawbars[j] & 0x180, 0) << j;
  // Every drawbar of a mid note has its wheel: N - 36 + footage offset.
  const dsp_tonewheel_wheel_list mid = dsp_tonewheel_wheels(60);
  // The offsets are 0, 19, 12, 24, 31, 36, 40, 43 and 48 semitones. The list keeps drawbar order,
  // so it does not rise steadily: 43 comes before 36.
  const uint8_t expected[9] = {24, 43, 36, 48, 55, 60, 64, 67, 72};
  for (size_t j = 0; j < 9; ++j) {
    EXPECT_EQ(mid.wheel[j], expected[j]);
    // A single bit in each entry means that no two drawbars share a wheel here.
    EXPECT_EQ(mid.drawbars[j], 1u << j);
  }
}

TEST(OscOrganTest, WheelFrequenciesDoubleAndEndAt4440Hz) {
  EXPECT_FLOAT_EQ(dsp_tonewheel_wheel_increment(45) * 48000.0f, 440.0f);
  EXPECT_FLOAT_EQ(dsp_tonewheel_wheel_increment(90) * 48000.0f, 4440.0f);
  EXPECT_NEAR(dsp_tonewheel_wheel_increment(84) * 48000.0f, 3138.4617f, 1e-3f);
  // Doubling a float is exact, hence the strict comparison. The loop ends before wheel 84, so the
  // top wheels are checked only by the figures above.
  for (size_t j = 12; j < 84; ++j)
    EXPECT_EQ(dsp_tonewheel_wheel_increment(j), 2.0f * dsp_tonewheel_wheel_increment(j - 12)) << j;
}

TEST(OscOrganTest, RegistrationTableHoldsDrawbarPositions) {
  for (size_t r = 0; r < dsp_tonewheel_registration_count; ++r)
    for (size_t k = 0; k < dsp_tonewheel_drawbar_count; ++k)
      EXPECT_LE(dsp_tonewheel_registration(r, k), 8) << r << " " << k;
  EXPECT_EQ(dsp_tonewheel_registration(0, 0), 8);
  // Digits count from 0: in 003 800 460, digit 3 is the first 8 and digit 7 the 6.
  EXPECT_EQ(dsp_tonewheel_registration(75, 3), 8);
  EXPECT_EQ(dsp_tonewheel_registration(75, 7), 6);
  EXPECT_FLOAT_EQ(dsp_tonewheel_drawbar_gain(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(dsp_tonewheel_drawbar_gain(0.0f), 0.0f);
  // Each step down from 8 costs 3 dB, so position 1 (0.125) lies 7 * 3 = 21 dB below full.
  EXPECT_NEAR(t::db(dsp_tonewheel_drawbar_gain(0.125f)), -21.0, 1e-4);
}

TEST(OscOrganTest, FundamentalDrawbarAloneIsA440HzSine) {
  osc_rig rig(metapatch_osc::tonewheel_organ, 69.0f);
  custom(rig, {{0, 0, 127}});
  render(rig, 400);
  const std::vector<float> x = render(rig, 1000);
  const t::windowed w(x);
  EXPECT_NEAR(t::partial_hz(w, 440.0), 440.0, 5e-4);
  const double fundamental = w.amplitude(440.0);
  // Guards the ratios below: against a silent fundamental they would say nothing.
  EXPECT_GT(fundamental, 1e-3);
  for (double hz : {110.0, 220.0, 660.0, 880.0, 1320.0, 1760.0, 2200.0, 2640.0, 3520.0})
    EXPECT_LT(t::db(w.amplitude(hz) / fundamental), -60.0) << hz;
}

TEST(OscOrganTest, GainZeroAndNotesOutsideTheKeyboardAreSilent) {
  struct silent_case {
    float note;
    uint8_t gain;
    bool silent;
  };
  for (const silent_case c : {silent_case{60, 0, true}, {23, 95, true}, {109, 95, true}, {24, 95, false},
                              {108, 95, false}}) {
    osc_rig rig(metapatch_osc::tonewheel_organ, c.note);
    // All drawbars are fully out, so silence can come only from the gain or the note.
    custom(rig, {{127, 127, 127, 127, 127, 127, 127, 127, 127}});
    rig.record[b::gain] = c.gain;
    const std::vector<float> x = render(rig, 200, 1.0f, true);
    EXPECT_EQ(all_zero(x), c.silent) << c.note << " " << int(c.gain);
  }
}

TEST(OscOrganTest, PercussionByteChoosesSecondOrThirdHarmonic) {
  // The percussion decays within the 40 ms after the onset: present means above -20 dB against
  // the fundamental, absent below -60 dB.
  struct perc_case {
    uint8_t byte;
    bool second, third;
  };
  for (const perc_case c : {perc_case{64, false, false}, {0, false, true}, {127, true, false}}) {
    osc_rig rig(metapatch_osc::tonewheel_organ, 69.0f);
    custom(rig, {{0, 0, 127}}, c.byte);
    // Settles the steady tone first, so that the 40 blocks measured next begin right at the onset
    // and hold the percussion.
    render(rig, 400);
    const t::windowed w(render(rig, 40, 1.0f, true));
    const double f = w.amplitude(440.0);
    // The third harmonic is wheel 64, 19 semitones above the fundamental's wheel 45. Its own
    // frequency is looked up instead of assuming 3 * 440 Hz.
    const double second = t::db(w.amplitude(880.0) / f), third = t::db(w.amplitude(wheel_hz(64)) / f);
    SCOPED_TRACE(int(c.byte));
    EXPECT_EQ(second > -20.0, c.second) << second;
    EXPECT_EQ(third > -20.0, c.third) << third;
    // Rejects anything between -60 and -20 dB, so a faint leak cannot pass as absent.
    EXPECT_TRUE(second > -20.0 || second < -60.0) << second;
    EXPECT_TRUE(third > -20.0 || third < -60.0) << third;
  }
}

TEST(OscOrganTest, LastRegistrationRowStandsAloneAtFullPosition) {
  // Row 75 is 003 800 460: the 4' drawbar at 8 over the 8' drawbar at 3 is 15 dB louder.
  osc_rig rig(metapatch_osc::tonewheel_organ, 69.0f);
  custom(rig, {{}});
  // 127 selects the last row, 75.
  rig.record[b::preset] = 127;
  rig.record[b::mix] = 0;
  render(rig, 600);
  const t::windowed w(render(rig, 400));
  // Five steps of 3 dB between positions 8 and 3 make the 15 dB.
  EXPECT_NEAR(t::db(w.amplitude(880.0) / w.amplitude(440.0)), 15.0, 0.3);
}

TEST(OscOrganTest, KeyClickRearmsOnALegatoNoteChange) {
  osc_rig rig(metapatch_osc::tonewheel_organ, 69.0f);
  custom(rig, {{0, 0, 127}});
  // Has to follow custom(), which sets the click level to 0.
  rig.record[b::click_level] = 127;
  render(rig, 400);
  // The click rides on the 1 1/3' drawbar: wheel N + 7.
  const double steady = t::windowed(render(rig, 40)).amplitude(wheel_hz(69 + 7));
  // Only the note changes; render() leaves the onset off, so a click heard now comes from the
  // legato change.
  rig.note_sources[1] = 70.0f;
  const double clicked = t::windowed(render(rig, 40)).amplitude(wheel_hz(70 + 7));
  // 30 dB is a rise of about 32 times; the small term avoids a division by zero when the steady
  // tone has nothing at that wheel.
  EXPECT_GT(t::db(clicked / (steady + 1e-12)), 30.0);
}

} // namespace

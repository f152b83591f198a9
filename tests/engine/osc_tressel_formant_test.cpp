// Tressel formant and vocal shapes: BUZZ, ZPDF, VOSM and VOWL.

#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_buzz.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_vosm.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_vowl.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_zpdf.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_tressel_fixture.h"

namespace {

using namespace tressel_test;
namespace o = metapatch_osc;

double harmonics_db(const std::vector<float>& x, double f) {
  double sum = 0.0;
  for (int h = 2; h <= 10; ++h)
    sum += std::pow(amplitude_at(x, h * f), 2.0);
  return 10.0 * std::log10(sum / std::pow(amplitude_at(x, f), 2.0));
}

// Byte 4 at 0 moves the zone past the last row: the sine of row 14.
TEST(TresselBuzz, NoBrightnessIsAPureSine) {
  for (uint8_t detune : {0, 64}) {
    osc_rig r(o::tressel_buzz, 48.0f);
    r.record[metapatch_osc_tressel_buzz_param::waveform] = 0;
    r.record[metapatch_osc_tressel_buzz_param::detune] = detune;
    EXPECT_LT(harmonics_db(r.settled(2000), note_hz(48)), -40.0) << int(detune);
  }
}

// Byte 4 at 127: the row of the note's zone, a pulse train of equal harmonics.
TEST(TresselBuzz, FullBrightnessHasEqualHarmonics) {
  osc_rig r(o::tressel_buzz, 48.0f);
  r.record[metapatch_osc_tressel_buzz_param::waveform] = 127;
  r.record[metapatch_osc_tressel_buzz_param::detune] = 0;
  const std::vector<float> x = r.settled(2000);
  const double f = note_hz(48);
  const double a1 = amplitude_at(x, f);
  for (int h : {2, 5, 10, 40})
    EXPECT_NEAR(db(amplitude_at(x, h * f) / a1), 0.0, 1.0) << h;
}

// Mode bytes above 3 (and modulation references) play the low-pass.
TEST(TresselZpdf, UnknownModesActAsLowPass) {
  std::vector<float> reference;
  for (uint8_t mode : {0, 5, 127, 0x83}) {
    osc_rig r(o::tressel_zpdf, 48.0f);
    r.record[metapatch_osc_tressel_zpdf_param::mode] = mode;
    const std::vector<float> x = r.render(50);
    if (reference.empty())
      reference = x;
    else
      EXPECT_EQ(x, reference) << int(mode);
  }
}

// The first block takes the new formant increment without a ramp from 0.
TEST(TresselZpdf, FirstBlockStartsAtTheFormantIncrement) {
  osc_rig r(o::tressel_zpdf, 60.0f);
  r.record[metapatch_osc_tressel_zpdf_param::cutoff] = 0;
  r.run();
  // Formant pitch (60 - 8 + 64 x 0) semitones.
  EXPECT_EQ(r.as<synth_dsp_osc_tressel_zpdf>().core.previous_formant_increment, dsp_braids_pitch_increment(52 * 128));
  EXPECT_FALSE(r.as<synth_dsp_osc_tressel_zpdf>().core.first_block);
}

// The integrator's step H x (increment >> 14) exceeds 32 bits at the top formant pitches.
TEST(TresselZpdf, TopFormantStaysBounded) {
  for (uint8_t mode : {0, 1, 2, 3}) {
    osc_rig r(o::tressel_zpdf, 127.0f);
    r.record[metapatch_osc_tressel_zpdf_param::cutoff] = 127;
    r.record[metapatch_osc_tressel_zpdf_param::waveform] = 40;
    r.record[metapatch_osc_tressel_zpdf_param::mode] = mode;
    const std::vector<float> x = r.render(400);
    EXPECT_LE(peak(x), 1.0) << int(mode);
    EXPECT_GT(peak(x), 0.01) << int(mode);
  }
}

// VOSM smooths the level it hands back: 0.8679221 per block rising, 0.9744397 falling.
TEST(TresselVosm, LevelRamp) {
  osc_rig r(o::tressel_vosm, 60.0f);
  struct {
    float target, level;
  } steps[] = {{1.0f, 0.1320779f}, {1.0f, 0.2467112f}, {1.0f, 0.3462040f}, {0.0f, 0.3373549f},
               {0.0f, 0.3287320f}, {0.5f, 0.3513527f}, {0.5f, 0.3709857f}};
  for (const auto& s : steps) {
    r.param.level = s.target;
    r.osc->process(r.param);
    EXPECT_NEAR(r.param.level, s.level, 1e-6f) << s.target;
  }
}

// Formant bytes are notes limited to 1..127 (a reference to a slot of 200 reads 127); their
// increments glide by 0.9332334 per block.
TEST(TresselVosm, FormantBytesAreNotes) {
  osc_rig r(o::tressel_vosm, 60.0f);
  r.slots.value[0] = 200.0f;
  r.record[metapatch_osc_tressel_vosm_param::formant2] = 127;
  r.record[metapatch_osc_tressel_vosm_param::formant3] = 0x80;
  r.run();
  const auto& vosm = r.as<synth_dsp_osc_tressel_vosm>();
  EXPECT_FLOAT_EQ(vosm.formant[0], dsp_osc_pitch_increment(127.0f) * (1.0f - 0.9332334f));
  r.render(1000);
  EXPECT_NEAR(vosm.formant[0] / dsp_osc_pitch_increment(127.0f), 1.0f, 2e-6f);
  EXPECT_NEAR(vosm.formant[1] / dsp_osc_pitch_increment(127.0f), 1.0f, 2e-6f);
}

TEST(TresselVowl, ConsonantLengths) {
  namespace b = metapatch_osc_tressel_vowl_param;
  struct {
    uint8_t length;
    uint32_t left; // after the triggering block, which counts one down
  } cases[] = {{127, 319}, {64, 159}, {1, 1}, {0, 0}};
  for (const auto& c : cases) {
    osc_rig r(o::tressel_vowl, 60.0f);
    r.record[b::consonant] = 64;
    r.record[b::consonant_length] = c.length;
    r.render(400); // the constructor's consonant has run out
    r.param.onset = true;
    r.run();
    r.param.onset = false;
    const dsp_braids_vowl& core = r.as<synth_dsp_osc_tressel_vowl>().core;
    EXPECT_EQ(core.countdown, c.left) << int(c.length);
    if (c.length == 0) { // the vowel took over at once
      EXPECT_EQ(core.formant_increment[0],
                core.formant_scale * (dsp_braids_vowl_vowels[core.vowel_index][0] * (4096 - core.vowel_fraction) +
                                      dsp_braids_vowl_vowels[core.vowel_index + 1][0] * core.vowel_fraction));
    } else { // consonant trunc(0.5 x 7) = 3
      EXPECT_EQ(core.formant_increment[1], dsp_braids_vowl_consonants[3][1] * (core.formant_scale << 12));
    }
  }
}

// A trigger lane fires the consonant too; byte values above 25 leave only the onset.
TEST(TresselVowl, TriggerLanes) {
  namespace b = metapatch_osc_tressel_vowl_param;
  struct {
    uint8_t trigger;
    bool fires;
  } cases[] = {{20, true}, {21, false}, {26, false}, {200, false}};
  for (const auto& c : cases) {
    osc_rig r(o::tressel_vowl, 60.0f);
    r.record[b::consonant_length] = 127;
    r.record[b::trigger] = c.trigger;
    r.render(400);
    r.trigger_lanes[20] = 1;
    r.run();
    EXPECT_EQ(r.as<synth_dsp_osc_tressel_vowl>().core.countdown == 319, c.fires) << int(c.trigger);
  }
}

// Vowel byte 127 (word 32766 after smoothing): index 7, fraction 4094, toward row 8.
TEST(TresselVowl, FullVowelInterpolatesTowardTheLastRow) {
  osc_rig r(o::tressel_vowl, 60.0f);
  r.record[metapatch_osc_tressel_vowl_param::vowel] = 127;
  r.render(400);
  const dsp_braids_vowl& core = r.as<synth_dsp_osc_tressel_vowl>().core;
  EXPECT_EQ(core.vowel_index, 7u);
  EXPECT_EQ(core.vowel_fraction, 4094u);
  EXPECT_EQ(core.formant_amplitude[2], (0u * 2 + 14u * 4094) >> 12);
}

// A freshly built VOWL sounds a random consonant for 320 blocks, the same one for the same seed.
TEST(TresselVowl, StartsWithARandomConsonant) {
  dsp_random_seed(42);
  const dsp_braids_vowl a;
  dsp_random_seed(42);
  const dsp_braids_vowl b;
  EXPECT_EQ(a.countdown, 320u);
  EXPECT_EQ(a.formant_increment[0], b.formant_increment[0]);
  EXPECT_EQ(a.noise, b.noise);
}

TEST(TresselVowl, Tables) {
  EXPECT_EQ(dsp_braids_vowl_sine[4][15], 63);
  EXPECT_EQ(dsp_braids_vowl_sine[5][15], 58);
  EXPECT_EQ(dsp_braids_vowl_sine[7][1], 2);
  EXPECT_EQ(dsp_braids_vowl_sine[12][15], -63);
  EXPECT_EQ(dsp_braids_vowl_sine[8][9], 0);
  EXPECT_EQ(dsp_braids_vowl_square[3][15], 16);
  EXPECT_EQ(dsp_braids_vowl_square[15][10], -6);
}

} // namespace

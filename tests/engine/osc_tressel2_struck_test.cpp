// BELL and DRUM: silence before and after a level-0 strike, decay times, partial pitches, the
// gradual retuning of the bell and the drum's phase-keeping restrike.

#include "engine/osc/tressel/synth_dsp_osc_tressel_bell.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_drum.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_tressel2_fixture.h"

namespace {

using namespace tressel_test;
namespace o = metapatch_osc;

// Exact zeros before the first strike, sound after a full strike, exact zeros again once a
// level-0 strike has set every amplitude (bell) or target (drum, reached at the block's end) to 0.
TEST(TresselStruck, SilentBeforeTheFirstStrikeAndAfterALevelZeroStrike) {
  for (uint8_t ordinal : {o::tressel_bell, o::tressel_drum}) {
    dsp_random_seed(0x501);
    osc_rig r(ordinal, 60.0f);
    for (int b = 0; b < 50; ++b) {
      r.osc->process(r.param);
      ASSERT_TRUE(silent(r.out, block)) << int(ordinal);
    }
    strike(r, 1.0f);
    EXPECT_GT(peak(r.render(20)), 0.05) << int(ordinal);
    strike(r, 0.0f);
    for (int b = 0; b < 50; ++b) {
      r.osc->process(r.param);
      ASSERT_TRUE(silent(r.out, block)) << int(ordinal);
    }
  }
}

// Level in dB of each 10 ms window against the first.
std::vector<double> decay_db(const std::vector<float>& x) {
  std::vector<double> d;
  const size_t w = 480;
  double first = 0.0;
  for (size_t at = 0; at + w <= x.size(); at += w) {
    const double level = rms(std::vector<float>(x.begin() + at, x.begin() + at + w));
    if (at == 0)
      first = level;
    d.push_back(db(level / first));
  }
  return d;
}

// At damping 127 the longest partial decays at 60 dB in about two seconds (measured to -20 dB:
// further down the integer amplitudes' truncation speeds the decay); the whole sound, whose
// louder partials decay faster, falls by 60 dB in one to two and a half seconds. At damping 0 it
// does not decay.
TEST(TresselBell, DecayTimes) {
  osc_rig r(o::tressel_bell, 60.0f);
  r.record[metapatch_osc_tressel_bell_param::damping] = 127;
  r.settled(1);
  strike(r, 1.0f);
  std::vector<float> x;
  size_t twenty = 0;
  for (size_t b = 0; b < 2500; ++b) {
    r.run();
    x.insert(x.end(), r.out, r.out + block);
    if (twenty == 0 && r.as<synth_dsp_osc_tressel_bell>().core.amplitude[0] <= 8192 / 10)
      twenty = b + 1;
  }
  EXPECT_NEAR(twenty * 0.001 * 3.0, 2.0, 0.2);
  const std::vector<double> d = decay_db(x);
  size_t window = 0;
  while (window < d.size() && d[window] > -60.0)
    ++window;
  EXPECT_GT(window * 0.01, 1.0);
  EXPECT_LT(window * 0.01, 2.5);

  osc_rig ringing(o::tressel_bell, 60.0f);
  ringing.record[metapatch_osc_tressel_bell_param::damping] = 0;
  ringing.settled(1);
  strike(ringing, 1.0f);
  const std::vector<double> flat = decay_db(ringing.render(3000));
  EXPECT_NEAR(flat.back(), 0.0, 1.0);
}

// Partial 6 sits an octave above the note; at inharmonicity 0 its frequency is exact.
TEST(TresselBell, OctavePartialInTune) {
  osc_rig r(o::tressel_bell, 60.0f);
  r.record[metapatch_osc_tressel_bell_param::damping] = 0;
  r.record[metapatch_osc_tressel_bell_param::inharmonicity] = 0;
  r.settled(1);
  strike(r, 1.0f);
  EXPECT_NEAR(cents(partial_hz(r.render(1000), note_hz(72.0)), note_hz(72.0)), 0.0, 2.0);
}

// A strike retunes all eleven partials; a later pitch change reaches three a block.
TEST(TresselBell, PitchChangeReachesThreePartialsPerBlock) {
  dsp_braids_bell bell;
  float out[block];
  bell.strike(1.0f);
  bell.process(out, block, 60.0f);
  const auto before = std::to_array(bell.increment);
  std::vector<int> changed;
  for (int b = 0; b < 4; ++b) {
    bell.process(out, block, 62.0f);
    int count = 0;
    for (int i = 0; i < dsp_braids_bell::partial_count; ++i)
      count += bell.increment[i] != before[i];
    changed.push_back(count);
  }
  EXPECT_EQ(changed, (std::vector<int>{3, 6, 9, 11}));
}

// The drum's strongest partial is the note.
TEST(TresselDrum, FundamentalAtTheNote) {
  osc_rig r(o::tressel_drum, 48.0f);
  r.record[metapatch_osc_tressel_drum_param::damping] = 20;
  r.record[metapatch_osc_tressel_drum_param::brightness] = 0;
  r.settled(1);
  strike(r, 1.0f);
  EXPECT_NEAR(cents(partial_hz(r.render(500), note_hz(48.0)), note_hz(48.0)), 0.0, 2.0);
}

// Struck again while loud it keeps its phases and ramps to the new targets within one block.
TEST(TresselDrum, LoudRestrikeKeepsPhasesAndRampsToTargets) {
  dsp_braids_drum drum;
  float out[block];
  drum.strike(1.0f);
  drum.process(out, block, 60.0f);
  EXPECT_EQ(drum.amplitude[0], 16986);
  const auto phases = std::to_array(drum.phase);
  drum.strike(0.5f);
  EXPECT_EQ(std::to_array(drum.phase), phases);
  const int32_t from = drum.amplitude[0];
  drum.process(out, block, 60.0f);
  EXPECT_EQ(drum.amplitude[0], 8493);
  EXPECT_NE(from, drum.amplitude[0]);
}

} // namespace

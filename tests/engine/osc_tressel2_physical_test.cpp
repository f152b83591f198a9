// The waveguide models: their tables, silence without a pluck or breath, PLUK's pitch, string
// rotation, damping, ring and rest, and BOWD, BLOW and FLUT sounding near the note.

#include "engine/osc/tressel/dsp_braids_waveguide.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_pluk.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_tressel2_fixture.h"

#include <cmath>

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

// Plucked and held (damping 58, the plucks' held damping) or left ringing (damping 0), the string
// sounds its note up the keyboard, on both sides of each step in its line's length (1024 entries
// up to note 42, 512 from 43, 256 from 55, 128 from 67, 64 from 79, 32 from 91, 16 from 103): the
// averaging's drift is taken out of the read.
TEST(TresselPluk, PitchHoldsAcrossTheLineLengths) {
  for (uint8_t damping : {0, 58})
    for (float note : {42.0f, 43.0f, 54.0f, 55.0f, 66.0f, 67.0f, 78.0f, 79.0f, 90.0f, 91.0f, 96.0f, 102.0f, 103.0f}) {
      dsp_random_seed(0x807);
      osc_rig r(o::tressel_pluk, note);
      r.record[metapatch_osc_tressel_pluk_param::damping] = damping;
      r.settled(1);
      strike(r, 1.0f);
      const std::vector<float> x = r.render(400);
      const std::vector<float> ring(x.begin() + 20 * block, x.end());
      EXPECT_NEAR(cents(fundamental_hz(ring, note_hz(note)), note_hz(note)), 0.0, 1.0)
          << "note " << note << " damping " << int(damping);
    }
}

// A voice plucks a low string and, 40 ms later, a high one (its key stolen for a higher note);
// half a second on, the damping of a release. The low string falls as fast as when it is damped
// alone: each string loses by its own pitch, not by the newest note's (a low string under a high
// note used to ring on for seconds).
TEST(TresselPluk, DampingSilencesTheStringsOfEarlierNotes) {
  constexpr float held = 0.54f, released = 0.12f; // 1 - damping: bytes 58 and 112
  const auto low_string = [&](bool stolen) {
    dsp_random_seed(0x806);
    dsp_braids_pluk pluk;
    std::vector<float> x(block);
    pluk.process(x.data(), block, 24.0f, 1.0f, held, 0.3f);
    for (int b = 0; b < 40; ++b)
      pluk.process(x.data(), block, 24.0f, 0.0f, held, 0.3f);
    const float pitch = stolen ? 93.0f : 24.0f;
    pluk.process(x.data(), block, pitch, stolen ? 1.0f : 0.0f, held, 0.3f);
    for (int b = 0; b < 500; ++b)
      pluk.process(x.data(), block, pitch, 0.0f, held, 0.3f);
    for (int b = 0; b < 1000; ++b)
      pluk.process(x.data(), block, pitch, 0.0f, released, 0.3f);
    std::vector<float> rest;
    for (int b = 0; b < 200; ++b) {
      pluk.process(x.data(), block, pitch, 0.0f, released, 0.3f);
      rest.insert(rest.end(), x.begin(), x.end());
    }
    return amplitude_at(rest, note_hz(24.0));
  };
  const double alone = low_string(false), stolen = low_string(true);
  EXPECT_GT(alone, 1e-5);
  EXPECT_LT(db(stolen / alone), 3.0);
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

// Words a block without a pluck takes from the pool, sample by sample: one while a pluck fills a
// line and, at half damping or more, one for each averaging step.
uint32_t pluk_words(const dsp_braids_pluk& pluk, float damping) {
  uint32_t n = 0;
  for (dsp_braids_pluk::string_cursor s : pluk.strings)
    for (size_t k = 0; k < block; ++k) {
      if (s.fill > 0) {
        --s.fill;
        ++n;
        continue;
      }
      s.phase += s.increment;
      const uint32_t target = ((s.phase >> (s.shift + 22)) + 2) & s.mask;
      if (dsp_braids_word(damping) >= 16384)
        n += (target - s.position) & s.mask;
      s.position = target;
    }
  return n;
}

// The block draws its words at once: after it the pool stands where the calls one by one would
// have left it, over pitches from short lines to long, while plucks fill and strings ring.
TEST(TresselPluk, BlockTakesTheWordsOfItsSteps) {
  float out[block];
  for (float damping : {0.2f, 0.5f, 0.9f})
    for (float pitch : {24.0f, 52.0f, 76.0f, 100.0f, 124.0f}) {
      dsp_braids_pluk pluk;
      for (int k = 0; k < 60; ++k) {
        const bool plucked = k % 9 == 0;
        const uint32_t words = pluk_words(pluk, damping);
        dsp_random_seed(0x804 + k);
        pluk.process(out, block, pitch + (k / 9) * 5.0f, plucked ? 1.0f : 0.0f, damping, 0.3f);
        if (plucked)
          continue;
        const uint32_t next = dsp_random();
        dsp_random_seed(0x804 + k);
        dsp_random_skip(words);
        EXPECT_EQ(dsp_random(), next) << damping << " " << pitch << " " << k;
      }
    }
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

// The ringing string as it sounded before resting strings faded out: the pitch over 20..220 ms, the
// first harmonic's level over 20..60 ms and, per harmonic, its fall from there to 200..240 ms.
// (Note 28 is left out: a 40 ms window cannot tell its fundamental from the line's drifting mean.)
struct ring_case {
  float note;
  uint8_t damping;
  double cents;      // from the tempered note
  double level_db;   // first harmonic at 20..60 ms
  double fall_db[3]; // harmonics 1..3 from 20..60 ms to 200..240 ms
};

const ring_case ring_cases[] = {
    {40.0f, 64, 0.004, -44.36, {-0.35, 0.09, -0.05}},    {52.0f, 32, -0.740, -35.94, {-4.13, -1.48, 0.02}},
    {64.0f, 96, -0.004, -34.27, {19.19, 18.85, 18.95}},  {76.0f, 80, 0.036, -24.20, {4.41, 5.24, 6.78}},
    {88.0f, 64, 0.025, -30.82, {2.75, 10.65, 22.27}},    {88.0f, 100, -0.071, -32.79, {10.56, 19.64, 32.57}},
    {100.0f, 0, -0.070, -20.39, {3.36, 11.09, 14.89}},
};

TEST(TresselPluk, RingKeepsItsPitchAndDecayPerHarmonic) {
  for (const ring_case& c : ring_cases) {
    SCOPED_TRACE(testing::Message() << "note " << c.note << " damping " << int(c.damping));
    dsp_random_seed(0x805);
    osc_rig r(o::tressel_pluk, c.note);
    r.record[metapatch_osc_tressel_pluk_param::damping] = c.damping;
    r.settled(1);
    strike(r, 1.0f);
    const std::vector<float> x = r.render(240);
    const auto window = [&](size_t from_ms, size_t to_ms) {
      return std::vector<float>(x.begin() + from_ms * block, x.begin() + to_ms * block);
    };
    const double f = fundamental_hz(window(20, 220), note_hz(c.note));
    EXPECT_NEAR(cents(f, note_hz(c.note)), c.cents, 0.2);
    const windowed early(window(20, 60)), late(window(200, 240));
    EXPECT_NEAR(db(early.amplitude(f)), c.level_db, 0.5);
    for (int h = 1; h <= 3; ++h)
      EXPECT_NEAR(db(early.amplitude(h * f) / late.amplitude(h * f)), c.fall_db[h - 1], 0.5) << "harmonic " << h;
  }
}

// Largest change from one sample to the next once the output has held one value for 100 ms
// (0 when it never does).
double largest_step_after_rest(const std::vector<float>& x) {
  const size_t still = 100 * block;
  size_t same = 0;
  double largest = 0.0;
  for (size_t i = 1; i < x.size(); ++i) {
    if (same >= still)
      largest = std::fmax(largest, std::fabs(static_cast<double>(x[i]) - x[i - 1]));
    same = x[i] == x[i - 1] ? same + 1 : 0;
  }
  return largest;
}

// High strings come to rest on a constant line (the average keeps it, the loss's floor holds small
// negative values): three plucks ring and then glide from that offset to exact zeros, without a
// step, whatever the seed, so that a voice playing them can fall silent.
TEST(TresselPluk, HighStringsComeToRestOnExactZeros) {
  struct {
    float note;
    uint8_t damping;
    size_t ring_blocks; // enough for the slowest of the seeds to come to rest
  } const cases[] = {{91.0f, 64, 1500}, {100.0f, 112, 1000}, {106.0f, 0, 2000}, {120.0f, 127, 500}};
  for (const auto& c : cases)
    for (uint64_t seed : {1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << "note " << c.note << " damping " << int(c.damping) << " seed " << seed);
      dsp_random_seed(seed);
      osc_rig r(o::tressel_pluk, c.note);
      r.record[metapatch_osc_tressel_pluk_param::damping] = c.damping;
      r.settled(1);
      std::vector<float> x;
      for (int k = 0; k < 3; ++k) {
        strike(r, 1.0f);
        x.insert(x.end(), r.out, r.out + block);
        const std::vector<float> rest = r.render(9);
        x.insert(x.end(), rest.begin(), rest.end());
      }
      const std::vector<float> ring = r.render(c.ring_blocks);
      x.insert(x.end(), ring.begin(), ring.end());
      EXPECT_GT(peak(x), 0.05);
      EXPECT_LT(largest_step_after_rest(x), 0.002);
      EXPECT_TRUE(silent(r.render(500).data(), 500 * block));
    }
}

// At full level the bowed string, the reed and the flute sound near the note.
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

// The pitch of a sustained model, settled, at full level, with bytes 4 and 5 as given.
double sustained_cents(uint8_t ordinal, float note, uint8_t byte4, uint8_t byte5) {
  dsp_random_seed(0x808);
  osc_rig r(ordinal, note);
  r.record[4] = byte4;
  r.record[5] = byte5;
  return cents(fundamental_hz(r.settled(500), note_hz(note)), note_hz(note));
}

// The reed and the bowed string sound their note from C3 to C6. Their lines are as long as their
// loops: the reed's takes half a period less the half sample of the reflection's mean (not a whole
// sample), the bowed string's the period less the bow filter's sample (not two); they used to run
// sharp by a sample a period, 19 cents at C5 and 38 at C6.
TEST(TresselPhysical, ReedAndBowedStringPlayInTune) {
  const struct {
    uint8_t ordinal;
    uint8_t byte4, byte5;
  } cases[] = {{o::tressel_blow, 90, 70}, {o::tressel_blow, 127, 20}, {o::tressel_bowd, 70, 50},
               {o::tressel_bowd, 100, 20}};
  for (const auto& c : cases)
    for (float note : {48.0f, 54.0f, 60.0f, 66.0f, 72.0f, 78.0f, 84.0f}) {
      SCOPED_TRACE(testing::Message() << int(c.ordinal) << " " << int(c.byte4) << "/" << int(c.byte5) << " note "
                                      << note);
      EXPECT_NEAR(sustained_cents(c.ordinal, note, c.byte4, c.byte5), 0.0, 3.0);
    }
}

// The flute holds one pitch through its top octaves: from note 66 up its bore filter delays by
// less than the two samples its line used to give up for it (0.43 from note 79), and the line
// gives up only that. Where it sits about the note depends on the geometry (the jet's share of
// the loop pulls it); it used to wander by 4 to 40 cents over these notes.
TEST(TresselPhysical, FluteHoldsItsPitchThroughTheTopOctave) {
  for (uint8_t geometry : {50, 64, 70}) {
    double lowest = 1e9, highest = -1e9;
    for (float note : {84.0f, 90.0f, 96.0f, 102.0f}) {
      const double c = sustained_cents(o::tressel_flut, note, 90, geometry);
      lowest = std::fmin(lowest, c);
      highest = std::fmax(highest, c);
    }
    EXPECT_LT(highest - lowest, 3.0) << "geometry " << int(geometry);
  }
}

} // namespace

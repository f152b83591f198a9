// KICK, SNAR and CYMB: silence and the level-0 trigger, the end of a hit's ringing, the kick's
// pulse timing and filter lift, 64-bit filter arithmetic at high cutoffs, the snare's noise mix and
// the cymbal's two bands.

#include "engine/osc/tressel/synth_dsp_osc_tressel_kick.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_snar.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_tressel2_fixture.h"

namespace {

using namespace tressel_test;
namespace o = metapatch_osc;

// Frequency from the upward zero crossings of x[from, to).
double crossing_hz(const std::vector<float>& x, size_t from, size_t to) {
  size_t first = 0, last = 0, count = 0;
  for (size_t i = from + 1; i < to; ++i)
    if (x[i - 1] < 0.0f && x[i] >= 0.0f) {
      if (count == 0)
        first = i;
      last = i;
      ++count;
    }
  return count < 2 ? 0.0 : (count - 1) * rate / static_cast<double>(last - first);
}

// Silent before the first trigger. A level-0 trigger leaves SNAR silent; KICK keeps its thump
// (the held 16384 step and the filter lift act without the level).
TEST(TresselAnalogDrums, SilenceAndTheLevelZeroTrigger) {
  for (uint8_t ordinal : {o::tressel_kick, o::tressel_snar}) {
    dsp_random_seed(0x601);
    osc_rig r(ordinal, 40.0f);
    for (int b = 0; b < 30; ++b) {
      r.osc->process(r.param);
      ASSERT_TRUE(silent(r.out, block)) << int(ordinal);
    }
    strike(r, 0.0f);
    const double after = std::fmax(peak(std::vector<float>(r.out, r.out + block)), peak(r.render(20)));
    if (ordinal == o::tressel_kick)
      EXPECT_GT(after, 0.01);
    else
      EXPECT_EQ(after, 0.0);
  }
}

dsp_braids_rest& rest_of(osc_rig& r, uint8_t ordinal) {
  return ordinal == o::tressel_kick ? r.as<synth_dsp_osc_tressel_kick>().core.rest
                                    : r.as<synth_dsp_osc_tressel_snar>().core.rest;
}

// A hit, then `blocks` blocks; with `held_off`, the rest never starts: the filters' own tail.
// `ring_down` gets the model's ring-down in blocks.
std::vector<float> hit_and_tail(uint8_t ordinal, float note, size_t blocks, bool held_off, uint32_t& ring_down) {
  dsp_random_seed(0x603);
  osc_rig r(ordinal, note);
  r.settled(1);
  strike(r, 1.0f);
  std::vector<float> x(r.out, r.out + block);
  for (size_t b = 0; b < blocks; ++b) {
    if (held_off)
      rest_of(r, ordinal).quiet_blocks = 0;
    r.run();
    x.insert(x.end(), r.out, r.out + block);
  }
  ring_down = rest_of(r, ordinal).ring_down;
  return x;
}

// Left alone, the 16-bit filters of a hit keep a limit cycle (SNAR at note 96: 24 samples) or a
// constant (SNAR at note 30, KICK at its default decay) for ever. The rest leaves every sample as
// the filters give it until the ring-down has passed since the pulses ended, then fades to exact
// zeros within fade_blocks.
TEST(TresselAnalogDrums, RingingEndsInExactZerosOnceRungDown) {
  const struct {
    uint8_t ordinal;
    float note;
    size_t pulses_blocks; // blocks after the hit until the pulses end, at most
    uint32_t ring_down;   // blocks: the kick's 2^28 / (48 x 1365), its damping at decay 64
  } cases[] = {
      {o::tressel_snar, 96.0f, 300, dsp_braids_snare::ring_down_blocks},
      {o::tressel_snar, 30.0f, 300, dsp_braids_snare::ring_down_blocks},
      {o::tressel_kick, 36.0f, 5, 4097},
      {o::tressel_kick, 97.0f, 5, 4097},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "ordinal " << int(c.ordinal) << " note " << c.note);
    const size_t blocks = c.pulses_blocks + c.ring_down + dsp_braids_rest::fade_blocks + 100;
    uint32_t ring_down = 0;
    const std::vector<float> own = hit_and_tail(c.ordinal, c.note, blocks, true, ring_down);
    const std::vector<float> x = hit_and_tail(c.ordinal, c.note, blocks, false, ring_down);
    EXPECT_EQ(ring_down, c.ring_down);
    const size_t untouched = (c.ring_down + 1) * block, ended = (blocks - 100) * block;
    EXPECT_TRUE(std::equal(x.begin(), x.begin() + untouched, own.begin()));
    EXPECT_FALSE(silent(own.data() + ended, own.size() - ended)); // the filters' floor
    EXPECT_TRUE(silent(x.data() + ended, x.size() - ended));
  }
}

// Pulse 1 fires in sample 49 after the trigger; the timer lets the filter down in sample 193.
TEST(TresselKick, PulseTiming) {
  dsp_braids_kick kick;
  float out[4 * block];
  kick.trigger(1.0f);
  kick.process(out, block, 40.0f);
  EXPECT_EQ(kick.pulse[1].counter, 1u);
  EXPECT_EQ(kick.pulse[1].value, 0u);
  kick.process(out, 1, 40.0f);
  EXPECT_EQ(kick.pulse[1].counter, 0u);
  EXPECT_EQ(kick.pulse[1].value, 13763u);
  kick.process(out, 192 - 49, 40.0f);
  EXPECT_EQ(kick.pulse[2].counter, 1u);
  kick.process(out, 1, 40.0f);
  EXPECT_EQ(kick.pulse[2].counter, 0u);
}

// The filter rings 17 semitones above the note for the first 192 samples, at the note after.
TEST(TresselKick, FilterDropsToTheNote) {
  osc_rig r(o::tressel_kick, 84.0f);
  r.record[metapatch_osc_tressel_kick_param::decay] = 127;
  r.settled(1);
  strike(r, 1.0f);
  std::vector<float> x(r.out, r.out + block);
  const std::vector<float> rest = r.render(40);
  x.insert(x.end(), rest.begin(), rest.end());
  EXPECT_NEAR(cents(crossing_hz(x, 60, 192), note_hz(101.0)), 0.0, 100.0);
  EXPECT_NEAR(cents(crossing_hz(x, 400, 1800), note_hz(84.0)), 0.0, 100.0);
}

// Filter states times coefficients pass 2^31 at high cutoffs and strong pulses: the step works in
// 64 bits, so a large input drives the band-pass the right way instead of wrapping.
TEST(TresselKick, FilterArithmeticDoesNotWrap) {
  dsp_braids_svf_state s;
  s.bp = 32767;
  const int32_t hp = s.step(300000, 25078, 65534);
  EXPECT_EQ(s.lp, 25077);
  EXPECT_EQ(hp, 300000 - 65532 - 25077);
  EXPECT_EQ(s.bp, 32767);
  EXPECT_EQ(dsp_braids_mul_shift(85000, 49274, 15), 127816);
  // The loudest kick at the top note and brightest tone stays a healthy signal within -1..1.
  osc_rig r(o::tressel_kick, 127.0f);
  for (size_t i = 4; i < 6; ++i)
    r.record[i] = 127;
  r.settled(1);
  strike(r, 1.0f);
  for (float v : r.render(500)) {
    ASSERT_TRUE(std::isfinite(v));
    ASSERT_LE(std::fabs(v), 1.0f);
  }
}

// Snappy 0 leaves only pulse 4's faint noise, snappy 127 pulse 3's strong burst: the noise band
// four octaves above the note is far louder at 127.
TEST(TresselSnar, SnappyMixesTheNoise) {
  double band[2];
  for (int i = 0; i < 2; ++i) {
    dsp_random_seed(0x602);
    osc_rig r(o::tressel_snar, 48.0f);
    r.record[metapatch_osc_tressel_snar_param::snappy] = i == 0 ? 0 : 127;
    r.settled(1);
    strike(r, 1.0f);
    std::vector<float> x(r.out, r.out + block);
    const std::vector<float> rest = r.render(100);
    x.insert(x.end(), rest.begin(), rest.end());
    band[i] = amplitude_at(x, note_hz(96.0));
  }
  EXPECT_GT(db(band[1] / band[0]), 20.0);
}

// Tone 0 is the metal band alone, whose lowest square follows the note at half its rate (note 60
// plays root 70, note 84 root 82); tone 127 is the high-passed noise alone.
TEST(TresselCymb, MetalFollowsHalfTheNoteAndToneMixesToNoise) {
  struct {
    float note;
    uint8_t tone;
    double root;
  } cases[] = {{60.0f, 0, 70.0}, {84.0f, 0, 82.0}, {60.0f, 127, 70.0}};
  for (const auto& c : cases) {
    osc_rig r(o::tressel_cymb, c.note);
    r.record[metapatch_osc_tressel_cymb_param::tone] = c.tone;
    const std::vector<float> x = r.settled(500);
    EXPECT_GT(rms(x), 0.01);
    const double line = amplitude_at(x, note_hz(c.root)), beside = amplitude_at(x, note_hz(c.root + 0.5));
    if (c.tone == 0)
      EXPECT_GT(line, 10.0 * beside) << c.note;
    else
      EXPECT_LT(line, 3.0 * beside) << c.note;
  }
}

} // namespace

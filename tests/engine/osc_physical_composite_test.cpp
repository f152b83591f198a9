// Saw FM and the free reed: plain and modulated saws, bounded top notes, oversampling that keeps
// pitch and level, and the free reed's re-articulation rules.

#include "engine/osc/composite/synth_dsp_osc_melodica.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_physical_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace physical_test;
namespace t = tressel_test;

// ---- Saw FM ----

namespace fm = metapatch_osc_meow_param;

osc_rig& meow(osc_rig& rig, uint8_t index, uint8_t feedback, uint8_t crossfade) {
  rig.record[fm::index] = index;
  rig.record[fm::feedback] = feedback;
  rig.record[fm::crossfade] = crossfade;
  return rig;
}

TEST(OscSawFmTest, CrossfadeZeroIsAPlainSawAtHalfAmplitude) {
  osc_rig rig(metapatch_osc::meow, 48.0f);
  meow(rig, 127, 127, 0);
  render(rig, 400);
  const std::vector<float> x = render(rig, 400);
  EXPECT_LE(t::peak(x), 0.5);
  EXPECT_GT(t::peak(x), 0.45);
  const t::windowed w(x);
  const double f = note_hz(48);
  EXPECT_NEAR(t::cents(t::partial_hz(w, f), f), 0.0, 0.5);
  for (int h = 2; h <= 6; ++h) // a saw's partials fall as 1/h
    EXPECT_NEAR(t::db(w.amplitude(h * f) / w.amplitude(f)), t::db(1.0 / h), 0.5) << h;
}

TEST(OscSawFmTest, UnmodulatedCarrierSoundsAtFourTimesThePitch) {
  osc_rig rig(metapatch_osc::meow, 48.0f);
  meow(rig, 0, 0, 127);
  render(rig, 400);
  const t::windowed w(render(rig, 400));
  const double f = note_hz(48);
  EXPECT_NEAR(t::cents(t::partial_hz(w, 4.0 * f), 4.0 * f), 0.0, 0.5);
  for (double h : {1.0, 2.0, 3.0, 5.0})
    EXPECT_LT(t::db(w.amplitude(h * f) / w.amplitude(4.0 * f)), -40.0) << h;
}

TEST(OscSawFmTest, TopNoteWithFullFeedbackStaysBounded) {
  // The carrier then runs at up to 9 times a 12.5 kHz pitch: more than two cycles per sample.
  osc_rig rig(metapatch_osc::meow, 127.0f);
  meow(rig, 127, 127, 127);
  const std::vector<float> x = render(rig, 2000);
  EXPECT_TRUE(t::peak(x) <= 1.5) << t::peak(x);
}

// ---- Free reed ----

namespace fr = metapatch_osc_melodica_param;

struct reed_rig : osc_rig {
  explicit reed_rig(float note, uint8_t oversampling = 1) : osc_rig(metapatch_osc::melodica, note) {
    record[fr::oversampling] = oversampling;
    record[fr::trigger] = synth_dsp_trigger_note_on;
  }
  dsp_melodica& engine() { return as<synth_dsp_osc_melodica>().melodica; }
};

TEST(OscFreeReedTest, OversamplingKeepsPitchAndLevel) {
  for (float note : {48.0f, 69.0f, 96.0f}) {
    reed_rig plain(note, 0), twice(note, 1);
    render(plain, 400);
    render(twice, 400);
    const std::vector<float> a = render(plain, 500), b = render(twice, 500);
    const double f = note_hz(note);
    SCOPED_TRACE(note);
    EXPECT_NEAR(t::cents(t::fundamental_hz(a, f), t::fundamental_hz(b, f)), 0.0, 1.0);
    EXPECT_NEAR(t::cents(t::fundamental_hz(a, f), f), 0.0, 1.0);
    EXPECT_NEAR(t::db(t::rms(a) / t::rms(b)), 0.0, 1.0);
  }
}

TEST(OscFreeReedTest, ColourByteTopIsHalf) {
  // Colour 127 must give the same sound as an exact 0.5.
  reed_rig a(60.0f, 0), b(60.0f, 0);
  a.record[fr::color] = 127;
  b.record[fr::color] = 0x80;
  b.slots.value[0] = 128.0f; // a modulation value above the range reads as 127
  EXPECT_EQ(render(a, 50), render(b, 50));
}

// Level of the blocks 20..31 after a trigger (or none) against the blocks just before it: the
// breath closes for 20 blocks and the two level smoothers lag it by about 10 more.
double dip_db(reed_rig& rig, size_t blocks_before, int lane, bool onset) {
  render(rig, blocks_before);
  const double before = t::rms(render(rig, 20));
  const std::vector<float> after = render(rig, 32, 1.0f, onset, lane);
  return t::db(t::rms(std::vector<float>(after.begin() + 20 * block, after.end())) / before);
}

TEST(OscFreeReedTest, LateTriggerReArticulatesAndOnsetAloneDoesNot) {
  struct case_t {
    size_t blocks_before;
    int lane;
    bool onset;
    bool dips;
  };
  for (const case_t c : {case_t{300, synth_dsp_trigger_note_on, false, true}, {300, -1, true, false},
                         {40, synth_dsp_trigger_note_on, false, false}, {300, synth_dsp_trigger_mono, false, false}}) {
    reed_rig rig(60.0f, 0);
    const double d = dip_db(rig, c.blocks_before, c.lane, c.onset);
    SCOPED_TRACE(testing::Message() << c.blocks_before << " " << c.lane << " " << c.onset);
    if (c.dips)
      EXPECT_LT(d, -5.0);
    else
      EXPECT_NEAR(d, 0.0, 1.0);
  }
}

TEST(OscFreeReedTest, TriggerFreezesPitchThenGlidesToTheNewNote) {
  reed_rig rig(60.0f, 0);
  render(rig, 40);
  rig.note_sources[1] = 67.0f;
  const std::vector<float> frozen = render(rig, 19, 1.0f, false, synth_dsp_trigger_note_on);
  EXPECT_NEAR(t::cents(t::fundamental_hz(frozen, note_hz(60)), note_hz(60)), 0.0, 10.0);
  render(rig, 100);
  const std::vector<float> moved = render(rig, 200);
  EXPECT_NEAR(t::cents(t::fundamental_hz(moved, note_hz(67)), note_hz(67)), 0.0, 1.0);
}

TEST(OscFreeReedTest, BlockCountersStopAtTheirMaximum) {
  // A wrapped count would read as "just triggered" and freeze and close a long note.
  reed_rig rig(60.0f, 0);
  render(rig, 300);
  const double before = t::rms(render(rig, 20));
  rig.engine().blocks_since_trigger = std::numeric_limits<uint32_t>::max() - 1;
  rig.engine().sounding_blocks = std::numeric_limits<uint32_t>::max() - 1;
  const std::vector<float> x = render(rig, 30);
  EXPECT_EQ(rig.engine().blocks_since_trigger, std::numeric_limits<uint32_t>::max());
  EXPECT_EQ(rig.engine().sounding_blocks, std::numeric_limits<uint32_t>::max());
  EXPECT_NEAR(t::db(t::rms(x) / before), 0.0, 0.5);
}

TEST(OscFreeReedTest, LevelZeroFallsToSilence) {
  reed_rig rig(60.0f, 1);
  render(rig, 200);
  render(rig, 300, 0.0f);
  EXPECT_LT(t::peak(render(rig, 10, 0.0f)), 1e-6);
}

} // namespace

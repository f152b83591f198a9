// Overdrive guitar: feedback tones and their pitch byte, silence at level 0, the top note.

#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/osc/composite/synth_dsp_osc_electrofuse.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_physical_fixture.h"
#include "tests/support/sound_measure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace physical_test;
namespace b = metapatch_osc_electrofuse_param;
namespace t = tressel_test;

// The timbre and dampen bytes stay at 0 so that a test varies only the feedback bytes. A test that
// wants drive writes its byte after construction, as the top note test does.
struct guitar_rig : osc_rig {
  explicit guitar_rig(float note, uint8_t feedback = 0, uint8_t feedback_pitch = 0)
      : osc_rig(metapatch_osc::electrofuse, note) {
    record[b::timbre] = 0;
    record[b::dampen] = 0;
    record[b::feedback] = feedback;
    record[b::feedback_pitch] = feedback_pitch;
  }
  synth_dsp_osc_electrofuse& guitar() { return as<synth_dsp_osc_electrofuse>(); }
};

// The ratio is 1 + byte / 256 up to 126 (64 gives 1.25, 126 gives 1.4921875), while 127 lands on
// exactly 1.5. The two 0x83 cases read slot 3 and must reach the same ratios from 127.0 and 64.0.
TEST(OscOverdriveGuitarTest, FeedbackPitchByteSetsTheSecondToneRatio) {
  struct case_t {
    uint8_t byte;
    float slot;
    double ratio;
  };
  for (const case_t c : {case_t{0, 0, 1.0}, {64, 0, 1.25}, {126, 0, 1.4921875}, {127, 0, 1.5},
                         {0x83, 127.0f, 1.5}, {0x83, 64.0f, 1.25}}) {
    // From note 84 up only the second tone blends in.
    guitar_rig rig(84.0f, 127, c.byte);
    rig.slots.value[3] = c.slot;
    render(rig, 400);
    // For byte 64 at note 84 (1046.5 Hz) this is 1.25 * 3.007 * 1046.5, about 3933.5 Hz.
    const double tone = c.ratio * 3.007 * note_hz(84);
    SCOPED_TRACE(int(c.byte));
    // The increment shows that the byte was decoded; the partial measured below shows that the
    // tone is also heard at that pitch.
    EXPECT_FLOAT_EQ(rig.guitar().tone2.previous_increment,
                    static_cast<float>(c.ratio) * 3.007f * dsp_osc_pitch_increment(84.0f));
    EXPECT_NEAR(t::cents(t::partial_hz(render(rig, 1000), tone), tone), 0.0, 1.0);
  }
}

TEST(OscOverdriveGuitarTest, FeedbackTonesNeedFeedbackAndTheFirstStaysBelowNote84) {
  struct case_t {
    float note;
    uint8_t feedback;
    bool tone1, tone2;
  };
  for (const case_t c : {case_t{60, 30, false, false}, {60, 127, true, true}, {84, 127, false, true},
                         {100, 127, false, true}}) {
    guitar_rig rig(c.note, c.feedback);
    // The crossfades move over time, so they are read against 0.5 only after 600 blocks.
    render(rig, 600);
    SCOPED_TRACE(c.note);
    EXPECT_EQ(rig.guitar().crossfade1 > 0.5f, c.tone1);
    EXPECT_EQ(rig.guitar().crossfade2 > 0.5f, c.tone2);
  }
}

TEST(OscOverdriveGuitarTest, LevelZeroIsSilent) {
  guitar_rig rig(52.0f, 127);
  render(rig, 300);
  render(rig, 400, 0.0f);
  EXPECT_LT(t::peak(render(rig, 10, 0.0f)), 1e-6);
}

TEST(OscOverdriveGuitarTest, TopNoteStaysBoundedForAMinute) {
  // The second tone then runs at 1.26 cycles per sample.
  guitar_rig rig(127.0f, 127, 127);
  rig.record[b::timbre] = 127;
  double largest = 0.0;
  bool healthy = true;
  for (int s = 0; s < 60; ++s) {
    const std::vector<float> x = render(rig, 1000);
    // Failures are gathered over all 60 passes and reported once after the loop.
    healthy = healthy && sound::all_healthy(x);
    largest = std::fmax(largest, t::peak(x));
  }
  EXPECT_TRUE(healthy);
  EXPECT_LT(largest, 1.0);
  const float phase = rig.guitar().tone2.phase;
  // With more than one cycle per sample, a phase just under 1 steps past 2, so subtracting 1 once
  // would not bring it back into range.
  EXPECT_TRUE(phase >= 0.0f && phase < 1.0f) << phase;
}

TEST(OscOverdriveGuitarTest, PlayedNoteSoundsItsPitch) {
  dsp_random_seed(5);
  guitar_rig rig(45.0f);
  render(rig, 400);
  const std::vector<float> x = render(rig, 1000);
  // The pitch below means something only if the string sounds. Ten cents at 110 Hz is about 0.64
  // Hz.
  EXPECT_GT(t::rms(x), 0.01);
  EXPECT_NEAR(t::cents(t::fundamental_hz(x, note_hz(45)), note_hz(45)), 0.0, 10.0);
}

} // namespace

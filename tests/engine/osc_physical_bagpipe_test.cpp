// Bagpipe: drone and chanter routing, the drone's pitch rules and the chanter's bend.

#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/osc/composite/dsp_composite_waveshaper.h"
#include "engine/osc/composite/synth_dsp_osc_bagpipe.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_physical_fixture.h"
#include "tests/support/sound_measure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace physical_test;
namespace b = metapatch_osc_bagpipe_param;
namespace t = tressel_test;

struct pipe_rig : osc_rig {
  explicit pipe_rig(float note, uint8_t drone = 0) : osc_rig(metapatch_osc::bagpipe, note) {
    record[b::timbre] = 76;
    record[b::color] = 102;
    record[b::drone] = drone;
    record[b::trigger] = synth_dsp_trigger_legato;
  }
  synth_dsp_osc_bagpipe& pipe() { return as<synth_dsp_osc_bagpipe>(); }
};

TEST(OscBagpipeTest, WaveshaperIsTheFoldCurvePaddedWithZeros) {
  EXPECT_FLOAT_EQ(dsp_composite_waveshape(0.0f, 0.0f), 156.0f / 32767.0f);
  EXPECT_EQ(dsp_composite_fold_entry(0), -28435);
  EXPECT_EQ(dsp_composite_fold_entry(4096), 28431);
  for (int32_t j = 4097; j <= 4099; ++j)
    EXPECT_EQ(dsp_composite_fold_entry(j), 0.0f);
  // Far beyond the curve's ends, and for a NaN, the read stays inside the padded table.
  EXPECT_TRUE(std::isfinite(dsp_composite_waveshape(1e30f, 1e30f)));
  EXPECT_TRUE(std::isfinite(dsp_composite_waveshape(-1e30f, 0.0f)));
  EXPECT_TRUE(std::isfinite(dsp_composite_waveshape(std::nanf(""), 0.0f)));
}

TEST(OscBagpipeTest, LowNoteSetsTheDronePitchClassAndStartsItFlat) {
  struct case_t {
    float note;
    float drone;
  };
  for (const case_t c : {case_t{40.0f, 52.0f}, {59.0f, 59.0f}, {12.5f, 48.0f}, {36.0f, 48.0f}}) {
    pipe_rig rig(c.note);
    SCOPED_TRACE(c.note);
    render(rig, 1, 1.0f, true);
    EXPECT_EQ(rig.pipe().drone_pitch, c.drone);
    EXPECT_NEAR(rig.pipe().drone.previous_pitch, c.drone - 2.0f, 0.1f);
    render(rig, 149);
    EXPECT_NEAR(rig.pipe().drone.previous_pitch, c.drone, 0.1f);
    // The chanter stays silent under a drone note.
    EXPECT_EQ(rig.pipe().chanter_position, 0.0f);
  }
}

TEST(OscBagpipeTest, DroneNoteSoundsTheDroneSaws) {
  pipe_rig rig(40.0f);
  render(rig, 400);
  const std::vector<float> x = render(rig, 1000);
  EXPECT_TRUE(sound::all_healthy(x));
  // The octave-below saw sounds 1/64 semitone flat of E2.
  const double f = note_hz(40.0 - 0.015625);
  EXPECT_NEAR(t::cents(t::partial_hz(x, f), f), 0.0, 2.0);
}

TEST(OscBagpipeTest, DroneLevelFollowsTheChanterRules) {
  // With the drone byte set, a chanter note retunes the drone to its pitch class as it starts.
  pipe_rig played(67.0f, 64);
  render(played, 10, 1.0f, true);
  EXPECT_EQ(played.pipe().drone_pitch, 55.0f);
  EXPECT_GT(played.pipe().drone_position, 0.0f);
  EXPECT_GT(played.pipe().chanter_position, 0.0f);

  // With the drone byte 0, the level of a drone note is remembered under chanter notes until the
  // level falls to 0.
  pipe_rig held(40.0f);
  render(held, 100);
  held.note_sources[1] = 67.0f;
  render(held, 100);
  EXPECT_EQ(held.pipe().drone_pitch, 52.0f);
  EXPECT_NEAR(held.pipe().drone_position, 0.12598425f, 1e-5f);
  render(held, 300, 0.0f);
  EXPECT_EQ(held.pipe().remembered_drone_level, 0.0f);
  EXPECT_LT(held.pipe().drone_position, 1e-6f);
  render(held, 10, 1.0f);
  EXPECT_LT(held.pipe().drone_position, 1e-6f);
}

TEST(OscBagpipeTest, ChanterTriggerBendsUpAndBack) {
  pipe_rig rig(67.0f);
  render(rig, 200);
  const float steady = dsp_osc_pitch_increment(67.0f);
  EXPECT_FLOAT_EQ(rig.pipe().chanter.previous_increment, steady);
  float highest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    render(rig, 1, 1.0f, false, i == 0 ? synth_dsp_trigger_legato : -1);
    highest = std::fmax(highest, rig.pipe().chanter.previous_increment);
  }
  EXPECT_NEAR(12.0 * std::log2(highest / steady), 2.0, 0.1);
  EXPECT_FLOAT_EQ(rig.pipe().chanter.previous_increment, steady);
}

TEST(OscBagpipeTest, LoudAndSilentBlocksStayHealthy) {
  for (float note : {1.0f, 30.0f, 60.0f, 127.0f}) {
    pipe_rig rig(note, 127);
    const std::vector<float> x = render(rig, 500);
    EXPECT_TRUE(sound::all_healthy(x)) << note;
    EXPECT_LT(t::peak(x), 8.0) << note;
  }
}

} // namespace

// Windora: the note range clamp, silence at level 0, preset selection, per-note offsets and the
// crossfade between its two cores.

#include "engine/osc/physical/dsp_phy_saxofony.h"
#include "engine/osc/physical/synth_dsp_osc_windora.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_physical_fixture.h"
#include "tests/support/sound_measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace physical_test;
namespace b = metapatch_osc_windora_param;
namespace t = tressel_test;

// Noise and growl are set to 0 and the other bytes held fixed, so that note, preset and level
// alone tell the tests apart.
struct reed_rig : osc_rig {
  explicit reed_rig(float note, uint8_t preset = 0) : osc_rig(metapatch_osc::windora, note) {
    record[b::loss_filter] = 64;
    record[b::noise] = 0;
    record[b::growl] = 0;
    record[b::am_depth] = 64;
    record[b::preset] = preset;
  }
  synth_dsp_osc_windora& reed() { return as<synth_dsp_osc_windora>(); }
};

// Seeds and builds anew on each call, so two calls that should sound alike can be compared sample
// for sample. The onset and the mono trigger lane fire together in the first block.
std::vector<float> play(float note, uint8_t preset, size_t blocks) {
  dsp_random_seed(21);
  reed_rig rig(note, preset);
  return render(rig, blocks, 0.8f, true, synth_dsp_trigger_mono);
}

// Note 20 must play as 32 and note 110 as 104, the ends of the tables.
TEST(OscReedTest, NotesOutsideTheTablesPlayAsTheEndNotes) {
  for (uint8_t preset : {0, 1, 2, 3}) {
    SCOPED_TRACE(int(preset));
    EXPECT_EQ(play(20.0f, preset, 300), play(32.0f, preset, 300));
    EXPECT_EQ(play(110.0f, preset, 300), play(104.0f, preset, 300));
  }
}

TEST(OscReedTest, LevelZeroFadesToSilenceWithinHalfASecond) {
  for (uint8_t preset : {0, 1, 2, 3}) {
    reed_rig rig(60.0f, preset);
    render(rig, 300, 0.8f, true, synth_dsp_trigger_mono);
    // 500 blocks are the half second; the next 10 are then measured.
    render(rig, 500, 0.0f);
    EXPECT_LT(t::peak(render(rig, 10, 0.0f)), 1e-6) << int(preset);
  }
}

TEST(OscReedTest, PresetsSoundAndStayHealthy) {
  // The fundamental each preset plays at a few notes, recorded with the test results: the pitch
  // tables keep every preset within 20 cents of the note (measured 145.9..529.1 Hz).
  for (uint8_t preset : {0, 1, 2, 3})
    for (float note : {50.0f, 60.0f, 72.0f}) {
      const std::vector<float> x = play(note, preset, 1000);
      // Leaves out the first 500 blocks, so the attack does not sway the level and pitch readings.
      const std::vector<float> tail(x.begin() + 500 * block, x.end());
      SCOPED_TRACE(testing::Message() << int(preset) << " " << note);
      EXPECT_TRUE(sound::all_healthy(x));
      EXPECT_GT(t::rms(tail), 1e-3);
      const double hz = sound::autocorrelation_hz(tail);
      RecordProperty("preset" + std::to_string(preset) + "_note" + std::to_string(static_cast<int>(note)) + "_hz",
                     std::to_string(hz));
      // At note 50 (146.8 Hz) 30 cents is about 2.6 Hz.
      EXPECT_NEAR(t::cents(hz, note_hz(note)), 0.0, 30.0);
    }
}

TEST(OscReedTest, PerNoteOffsetsInterpolateBetweenTheirAnchors) {
  const dsp_phy_reed_preset_t& reed_one = dsp_phy_reed_presets[0];
  EXPECT_FLOAT_EQ(dsp_phy_reed_offset(reed_one, 4, 32), -1.0f);
  EXPECT_FLOAT_EQ(dsp_phy_reed_offset(reed_one, 4, 48), 0.1497f);
  EXPECT_FLOAT_EQ(dsp_phy_reed_offset(reed_one, 4, 104), -1.0f);
  // Note 54 lies halfway between the anchors at 48 and 60, so it gets their mean, (0.1497 -
  // 0.2396) / 2 = -0.04495.
  EXPECT_FLOAT_EQ(dsp_phy_reed_offset(reed_one, 4, 54), 0.5f * (0.1497f - 0.2396f));
  // Halfway again, between 84 and 104: (-0.5657 - 1) / 2 = -0.78285.
  EXPECT_FLOAT_EQ(dsp_phy_reed_offset(reed_one, 3, 94), 0.5f * (-0.5657f - 1.0f));
  // Flute's output offset stays at -1 from 32 to 48: those notes are silent.
  for (int32_t k = 32; k <= 48; ++k)
    EXPECT_EQ(dsp_phy_reed_offset(dsp_phy_reed_presets[1], 4, k), -1.0f) << k;
  const std::vector<float> low = play(40.0f, 1, 600);
  EXPECT_LT(t::peak(low, 500 * block), 1e-6);
  // T0 anchors of the pitch table.
  EXPECT_EQ(dsp_phy_reed_presets[0].pitch_correction[60 - 32], -1.201f);
  // The pitch table starts at note 32, so note 84 is entry 52.
  EXPECT_EQ(dsp_phy_reed_presets[3].pitch_correction[84 - 32], 4.23f);
}

TEST(OscReedTest, ModulatedPresetByteSelectsReedOne) {
  // 0x81 has its top bit set and so refers to a modulation slot; it must play as preset 0 and not
  // index the presets with 129.
  EXPECT_EQ(play(60.0f, 0x81, 200), play(60.0f, 0, 200));
  // Shows that the preset byte is heard at all; without it the equality above would prove little.
  EXPECT_NE(play(60.0f, 2, 200), play(60.0f, 0, 200));
}

TEST(OscReedTest, RestartDuringACrossfadeWaits) {
  reed_rig rig(60.0f);
  render(rig, 100, 0.8f, true, synth_dsp_trigger_mono);
  // The reference stays good through the renders below because the rig's model is not rebuilt.
  dsp_phy_saxofony& e = rig.reed().engine;
  EXPECT_FALSE(e.crossfade_running);
  const uint8_t first = e.active;
  rig.note_sources[1] = 62.0f;
  // A trigger with a new note, even without an onset, starts the idle core and crossfades to it.
  render(rig, 1, 0.8f, false, synth_dsp_trigger_mono);
  EXPECT_TRUE(e.crossfade_running);
  EXPECT_NE(e.active, first);
  rig.note_sources[1] = 64.0f;
  // This trigger comes one block into the crossfade. Starting the other core now would cut off one
  // that is still fading out, so the restart is only marked as pending.
  render(rig, 1, 0.8f, false, synth_dsp_trigger_mono);
  EXPECT_TRUE(e.restart_pending);
  EXPECT_NE(e.active, first);
  // No further trigger is sent: the pending restart has to run by itself once the crossfade ends,
  // which brings the first core back.
  render(rig, 30, 0.8f);
  EXPECT_FALSE(e.restart_pending);
  EXPECT_EQ(e.active, first);
  // The first core now holds note 64 and its partner 62; first ^ 1 flips between indices 0 and 1.
  EXPECT_GT(e.core[first].note, e.core[first ^ 1].note);
}

} // namespace

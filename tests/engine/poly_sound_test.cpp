// The engine played from MIDI bytes: the first note's pitch and fade-in, its release and the
// freeing of its voice, a chord on all 16 voices, tunings and determinism.

#include "tests/engine/poly_fixture.h"

#include "patch/dsp_random.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace poly_test;

// Blocks for which a new voice must output exact zeros; the first test renders this many and
// checks that their peak is 0.
constexpr size_t muted_blocks = 16;

TEST(PolySound, FirstNoteIsA440AfterTheMutedBlocks) {
  dsp_random_seed(7);
  poly_rig rig;
  rig.run(); // the hard-reset block
  EXPECT_EQ(peak(rig.out_left, block), 0.0f);
  rig.send({0x90, 0x45, 0x7F});
  const std::vector<float> start = rig.render(muted_blocks);
  EXPECT_EQ(peak(start.data(), start.size()), 0.0f) << "a new voice stays silent for 16 blocks";
  rig.render(200); // fade-in and smoothers settle
  // At 1 ms a block this is half a second, about 220 periods of 440 Hz, long enough for the 0.1 Hz
  // tolerance.
  const std::vector<float> x = rig.render(500);
  EXPECT_NEAR(zero_crossing_hz(x), 440.0, 0.1);
  EXPECT_GT(peak(x.data(), x.size()), 0.1f);
  ASSERT_TRUE(sound::all_finite(x));
}

TEST(PolySound, ReleasedNoteDecaysAndItsVoiceIsFreed200MsAfterSilence) {
  dsp_random_seed(7);
  poly_rig rig;
  rig.run();
  // Asked before the note-on, because the note takes this voice and a later answer may name
  // another.
  const size_t v = rig->voice_index_for_next_note();
  rig.send({0x90, 0x45, 0x7F});
  rig.run(300);
  rig.send({0x80, 0x45, 0x00});

  uint32_t last_heard = rig.now;
  // Zero means "not freed yet". That works because the clock is already past 300 blocks when the
  // loop starts.
  uint32_t freed_at = 0;
  float tail_peak = 1.0f;
  for (size_t b = 0; b < 8000 && freed_at == 0; ++b) {
    // Read before the block is rendered, since run() advances the clock; both times below then
    // name the block they describe.
    const uint32_t t = rig.now;
    rig.run();
    // Only this voice sounds, so the engine output is its output.
    if (synth_poly_renderer::block_level(rig.out_left, rig.out_right) >= synth_poly_renderer::silence_threshold)
      last_heard = t;
    // Overwritten on each pass, so after the loop it holds the peak of the block in which the
    // voice was freed.
    tail_peak = std::fmax(peak(rig.out_left, block), peak(rig.out_right, block));
    if (!rig->renderer().is_voice_used(v))
      freed_at = t;
  }
  ASSERT_NE(freed_at, 0u) << "the voice is freed";
  EXPECT_LT(tail_peak, 1e-4f) << "below -80 dBFS when freed";
  // If block 1000 is the last one heard, 1001 to 1200 are 200 silent blocks and the voice goes in
  // block 1201.
  EXPECT_EQ(freed_at, last_heard + 201) << "freed once more than 200 ms of silence have passed";
}

TEST(PolySound, ChordOfSixteenPlaysSixteenVoicesAndASeventeenthSteals) {
  dsp_random_seed(7);
  poly_rig rig;
  rig.run();
  for (uint8_t i = 0; i < 16; ++i) {
    rig.send({0x90, static_cast<uint8_t>(48 + i), 100});
    // Gives each note its own start time, so that key 48 is clearly the oldest when a voice has to
    // be stolen.
    rig.run();
  }
  EXPECT_EQ(rig.used_voices(), 16u);
  for (uint8_t i = 0; i < 16; ++i)
    EXPECT_LT(rig.voice_holding(static_cast<uint8_t>(48 + i)), synth_poly::voice_count);
  const std::vector<float> x = rig.render(300);
  ASSERT_TRUE(sound::all_finite(x));
  EXPECT_GT(peak(x.data(), x.size()), 0.1f);

  // Looked up before the steal, after which no voice holds key 48 and voice_holding() returns
  // voice_count.
  const size_t oldest = rig.voice_holding(48);
  rig.send({0x90, 80, 100});
  EXPECT_EQ(rig.voice_holding(80), oldest) << "the voice whose note started first";
  EXPECT_EQ(rig.voice_holding(48), synth_poly::voice_count);
  EXPECT_EQ(rig->input(oldest).held.count, 1);
}

struct cents_tuner final : VelorExternalTuner {
  int cents = 0;
  int VelorExternalTunerDetuned(uint8_t) const override { return cents; }
};

// Needs a rig whose tuning is set but which has not run yet: the first block is the reset. The 200
// blocks after the note-on cover the muted blocks and the fade-in, and are left out of the
// measurement.
double pitch_of_a4(poly_rig& rig) {
  rig.run();
  rig.send({0x90, 0x45, 0x7F});
  rig.render(200);
  return zero_crossing_hz(rig.render(400));
}

TEST(PolySound, TuningTableAndExternalTuner) {
  tuning_table_t raised = tuning_table_equal;
  raised.semitone[69] = 70; // A4 plays B flat

  dsp_random_seed(7);
  poly_rig tuned;
  tuned->set_tuning(&raised);
  EXPECT_NEAR(pitch_of_a4(tuned), 466.16, 0.1);

  // A tuner replaces the tuning table by equal temperament and detunes each voice's note.
  cents_tuner tuner;
  // One semitone down, 440 / 2^(1/12) = 415.30 Hz. If the raised table still applied, the two
  // shifts would cancel and give 440.
  tuner.cents = -100;
  poly_rig detuned;
  detuned->set_tuning(&raised);
  detuned->set_external_tuner(&tuner);
  EXPECT_NEAR(pitch_of_a4(detuned), 415.30, 0.1);
}

TEST(PolySound, SameSeedSameSamples) {
  std::vector<float> runs[2];
  for (std::vector<float>& out : runs) {
    // Reseeded for each run and before the rig is built, so both runs draw the same random numbers
    // from the start.
    dsp_random_seed(11);
    poly_rig rig;
    rig.patch.data[35] = 64; // some noise into the main bus
    rig.run();
    rig.send({0x90, 60, 90, 64, 100, 67, 110});
    out = rig.render(300);
    // Key 64 goes up, then the bend moves to 0x50 x 128 = 10240, which is 2048 above the centre of
    // 8192.
    rig.send({0x80, 64, 0, 0xE0, 0x00, 0x50});
    const std::vector<float> more = rig.render(200);
    out.insert(out.end(), more.begin(), more.end());
  }
  ASSERT_EQ(runs[0].size(), runs[1].size());
  EXPECT_EQ(std::memcmp(runs[0].data(), runs[1].data(), runs[0].size() * sizeof(float)), 0);
}

} // namespace

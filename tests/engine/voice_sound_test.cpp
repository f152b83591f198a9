// One voice playing real oscillators: pitch, level, reverb tail, release and the replicant rules.

#include "tests/engine/voice_fixture.h"

#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"

#include <gtest/gtest.h>

namespace {

using namespace voice_test;

namespace op = metapatch_osc_replicant_param;

constexpr size_t byte_reverb_bypass =
    synth_dsp_general_byte(metapatch_general::reverb, metapatch_general_reverb_param::bypass);

uint8_t* osc(voice_rig& r, size_t i) {
  return r.bytes() + synth_dsp_slot_offset(patch_section_osc, i);
}

// Peak of the left channel over the next `blocks` blocks.
float peak_over(voice_rig& r, size_t blocks) {
  float p = 0.0f;
  for (size_t b = 0; b < blocks; ++b) {
    r.run();
    p = std::fmax(p, sound::peak(r.out_left, block));
  }
  return p;
}

TEST(VoiceSound, DefaultPatchPlaysA440AtTheMixLevel) {
  dsp_random_seed(7);
  voice_rig r;
  r.bytes()[byte_reverb_bypass] = 1; // dry: the level is then exact
  r.reset();
  r.press(69, 127);
  r.render(400); // fade-in, smoothers and envelope settle
  const std::vector<float> x = r.render(500);
  EXPECT_NEAR(zero_crossing_hz(x), 440.0, 0.05);
  // Sine of amplitude 1 into the main bus at gain 1, panned to the centre (0.5 per side).
  EXPECT_NEAR(amplitude_at(x, 440.0), 0.5f, 0.005f);
  EXPECT_LT(amplitude_at(x, 880.0), 0.001f);
  EXPECT_LT(amplitude_at(x, 1320.0), 0.001f);
}

TEST(VoiceSound, DefaultPatchReverbAddsATailAfterTheRelease) {
  float tail[2];
  for (int bypass = 0; bypass < 2; ++bypass) {
    dsp_random_seed(7);
    voice_rig r;
    r.bytes()[byte_reverb_bypass] = static_cast<uint8_t>(bypass);
    r.reset();
    r.press(69, 127);
    const std::vector<float> held = r.render(900);
    // Dry/wet 32: three quarters of the dry signal, plus the reverberated part.
    if (bypass == 0) {
      EXPECT_NEAR(amplitude_at(held, 440.0, 400 * block), 0.375f, 0.04f);
    }
    r.release_all();
    r.render(300);
    tail[bypass] = peak_over(r, 300);
    r.render(2000);
    EXPECT_LT(peak_over(r, 1000), 1e-4f) << "the voice falls silent";
  }
  EXPECT_GT(tail[0], 4.0f * tail[1]) << "300 ms after the release the reverb still rings";
}

TEST(VoiceSound, ReplicantsPlayTheirOwnPitchesWithTheSourceModel) {
  dsp_random_seed(7);
  voice_rig r;
  r.bytes()[byte_reverb_bypass] = 1;
  osc(r, 1)[op::type] = metapatch_osc::replicant;
  osc(r, 1)[op::pitch_source] = 1; // the controller's pitch
  osc(r, 1)[op::semitone] = 76;    // + 12 semitones
  osc(r, 1)[op::fine] = 64;
  osc(r, 2)[op::type] = metapatch_osc::replicant;
  osc(r, 2)[op::pitch_source] = 0; // fixed note 64
  osc(r, 2)[op::semitone] = 60;    // - 4 semitones: note 60
  osc(r, 2)[op::fine] = 64;
  r.reset();
  ASSERT_NE(r.voice->oscillator(1), nullptr);
  ASSERT_NE(r.voice->oscillator(2), nullptr);
  EXPECT_NE(r.voice->oscillator(1), r.voice->oscillator(0));
  r.press(57, 127);
  r.render(400);
  const std::vector<float> x = r.render(1000);
  const double c4 = 440.0 * std::pow(2.0, -9.0 / 12.0);
  // Each of the three sines enters the main bus at gain 1 and leaves at half per side.
  EXPECT_NEAR(amplitude_at(x, 220.0), 0.5f, 0.01f);
  EXPECT_NEAR(amplitude_at(x, 440.0), 0.5f, 0.01f);
  EXPECT_NEAR(amplitude_at(x, c4), 0.5f, 0.01f);
}

TEST(VoiceSound, ReplicantInSlotZeroIsSilentAndTwoReplicantsFollowSlotZero) {
  dsp_random_seed(7);
  voice_rig r;
  osc(r, 0)[op::type] = metapatch_osc::replicant;
  r.reset();
  r.press(69, 127);
  EXPECT_EQ(peak_over(r, 300), 0.0f);

  // Slot 0 back to a sine, slots 1 and 2 replicants: slot 2 resolves to slot 0's sine.
  osc(r, 0)[op::type] = metapatch_osc::sine;
  osc(r, 1)[op::type] = metapatch_osc::replicant;
  osc(r, 2)[op::type] = metapatch_osc::replicant;
  r.run();
  EXPECT_NE(r.voice->oscillator(0), nullptr);
  EXPECT_NE(r.voice->oscillator(1), nullptr);
  EXPECT_NE(r.voice->oscillator(2), nullptr);
}

} // namespace

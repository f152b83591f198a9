// The MIDI-file renderer's engine side: by default it plays a patch as a new plug-in instance does
// (the patch's polyphony mode, mono for "Global"; master 160/255), the flags force either mode and
// the full master, and the same settings always give the same samples.

#include "patch/patch_default.h"
#include "tests/support/sound_measure.h"
#include "tools/render_midi_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

constexpr double c4_hz = 261.6255653, g4_hz = 391.9954360;

// C4 held from 0 to 700 ms, G4 joining it at 250 ms.
midi_file_t two_notes() {
  midi_file_t m;
  const auto add = [&m](double time_ms, std::array<uint8_t, 3> message) {
    m.events.push_back({time_ms, static_cast<uint32_t>(m.bytes.size()), 3});
    m.bytes.insert(m.bytes.end(), message.begin(), message.end());
  };
  add(0.0, {0x90, 60, 100});
  add(250.0, {0x90, 67, 100});
  add(700.0, {0x80, 60, 0});
  add(700.0, {0x80, 67, 0});
  m.length_ms = 700.0;
  return m;
}

std::vector<float> left_of(const std::vector<float>& interleaved) {
  std::vector<float> left;
  for (size_t i = 0; i < interleaved.size(); i += 2)
    left.push_back(interleaved[i]);
  return left;
}

patch_t patch_with_mode(uint8_t mode) {
  patch_t patch = patch_default();
  patch.data[render_polyphony_mode_byte] = mode;
  return patch;
}

TEST(RenderMidi, PlaysPolyOrMonoAsANewInstanceUnlessAFlagForcesIt) {
  struct Case {
    uint8_t patch_mode;
    render_voice_mode_t flag;
    bool polyphonic;
  };
  const Case cases[] = {
      {0, render_voice_mode_t::as_instance, false}, {1, render_voice_mode_t::as_instance, true},
      {2, render_voice_mode_t::as_instance, false}, {0, render_voice_mode_t::poly, true},
      {2, render_voice_mode_t::poly, true},         {1, render_voice_mode_t::mono, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "patch mode " << int(c.patch_mode) << ", flag " << int(c.flag));
    render_settings_t settings;
    settings.voice_mode = c.flag;
    const patch_t patch = patch_with_mode(c.patch_mode);
    EXPECT_EQ(render_polyphonic(patch, c.flag), c.polyphonic);
    // While both keys are down (400..650 ms): G4 always sounds, C4 only when polyphonic.
    const std::vector<float> both = left_of(render_midi_events(patch, two_notes(), 660.0, settings));
    const std::vector<float> window(both.begin() + 400 * 48, both.begin() + 650 * 48);
    ASSERT_TRUE(sound::all_finite(window));
    const float c4 = sound::amplitude_at(window, c4_hz), g4 = sound::amplitude_at(window, g4_hz);
    EXPECT_GT(g4, 0.01f);
    if (c.polyphonic)
      EXPECT_GT(c4, 0.3f * g4);
    else
      EXPECT_LT(c4, 0.03f * g4);
  }
}

// A new instance's master volume, 160 of 255, is below full: a patch at half volume plays quieter
// than at --master 1 (a patch at full volume reaches the engine's ceiling either way).
TEST(RenderMidi, DefaultMasterIsANewInstancesAndRendersRepeat) {
  patch_t patch = patch_with_mode(1);
  patch.data[metapatch_general_general_param::volume] = 64;
  render_settings_t instance, full, explicit_instance;
  full.master = 1.0f;
  explicit_instance.master = 160.0f / 255.0f;
  const std::vector<float> at_instance = render_midi_events(patch, two_notes(), 800.0, instance);
  const std::vector<float> at_full = render_midi_events(patch, two_notes(), 800.0, full);
  ASSERT_GT(sound::peak(at_full), 0.01f);
  EXPECT_LT(sound::rms(at_instance), 0.8f * sound::rms(at_full));
  const std::vector<float> at_explicit = render_midi_events(patch, two_notes(), 800.0, explicit_instance);
  ASSERT_EQ(at_explicit.size(), at_instance.size());
  for (size_t i = 0; i < at_instance.size(); i += 997)
    EXPECT_NEAR(at_explicit[i], at_instance[i], 1e-6f) << i;
  EXPECT_EQ(render_midi_events(patch, two_notes(), 800.0, instance), at_instance);
}

} // namespace

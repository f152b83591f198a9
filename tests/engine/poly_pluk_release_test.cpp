// Plucked strings through the 16-voice engine: once released, every voice falls silent and is
// freed. Quick high notes: a string used to end on an offset that never decayed (-4 dBFS and all
// 16 voices held after sixteen notes of the factory patch Pizzicato Duo), so the voices were never
// freed. More keys than voices: the strings of stolen keys rang on at their natural decay.

#include "tests/engine/factory_patch.h"
#include "tests/engine/poly_fixture.h"

#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "patch/patch_transaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace poly_test;

constexpr float minus_90_dbfs = 3.1622777e-5f;

patch_t default_with_pluk() {
  patch_t p = patch_default();
  patch_update_t update;
  const metapatch_param_coords_t kind = {patch_section_osc, 0, 0};
  metapatch_set_param_value(p.data, &kind, metapatch_osc::tressel_pluk, update);
  return p;
}

patch_t without_reverb(patch_t p) {
  *patch_param(p.data, {patch_section_general, metapatch_general::reverb, metapatch_general_reverb_param::send}) = 0;
  return p;
}

struct release_case {
  std::string name;
  patch_t patch;
  uint32_t quiet_after_ms; // from the last release
};

// A high string comes to rest within about 0.8 s of its pluck and then glides to zeros within
// 0.3 s; where a patch sends it to its reverb (the default patch at full send), the reverb rings
// that glide out for about two seconds more.
TEST(PolyPlukRelease, SixteenQuickHighNotesFallSilentAndFreeEveryVoice) {
  const release_case cases[] = {
      {"PLUK in the default patch without reverb", without_reverb(default_with_pluk()), 1000},
      {"PLUK in the default patch", default_with_pluk(), 3000},
      {"Pizzicato Duo without reverb", without_reverb(factory_patch("Pizzicato Duo")), 1000},
      {"Pizzicato Duo", factory_patch("Pizzicato Duo"), 4000},
  };
  for (const release_case& c : cases)
    for (uint64_t seed : {1, 3, 4, 9}) {
      SCOPED_TRACE(c.name + ", seed " + std::to_string(seed));
      dsp_random_seed(seed);
      poly_rig rig;
      rig.patch = c.patch;
      rig.run();
      // Notes 91..106, one every 30 ms, each held 80 ms: the last is released at 530 ms.
      constexpr uint32_t notes = 16, spacing = 30, held = 80;
      float played = 0.0f;
      for (uint32_t t = 0; t <= spacing * (notes - 1) + held; ++t) {
        if (t % spacing == 0 && t / spacing < notes)
          rig.send({0x90, static_cast<uint8_t>(91 + t / spacing), 100});
        if (t >= held && (t - held) % spacing == 0)
          rig.send({0x80, static_cast<uint8_t>(91 + (t - held) / spacing), 0});
        rig.run();
        played = std::fmax(played, peak(rig.out_left, block));
      }
      EXPECT_GT(played, 0.01f);
      rig.run(c.quiet_after_ms);
      const sound::stereo_t rest = sound::render_stereo(rig, 500);
      EXPECT_LT(sound::peak(rest.left), minus_90_dbfs);
      EXPECT_LT(sound::peak(rest.right), minus_90_dbfs);
      EXPECT_EQ(rig.used_voices(), 0u);
    }
}

// 24 keys from note 24 up in minor thirds, pressed 40 ms apart and held half a second: the last
// eight take the voices of the lowest eight, whose strings go on ringing in them under the new
// notes. Released, those low strings end with the release as the rest of the chord does (in about
// 4 s, as the 16 keys alone do), and every voice is freed; they used to sound at -10 to -20 dBFS
// ten seconds on.
TEST(PolyPlukRelease, StolenKeysStringsEndWithTheRelease) {
  for (const char* name : {"Nylon Pluck", "Dulcimer Ring"}) {
    SCOPED_TRACE(name);
    dsp_random_seed(1);
    poly_rig rig;
    rig.patch = factory_patch(name);
    rig->set_polyphonic(true);
    rig.run();
    constexpr uint8_t keys = 24, lowest = 24, step = 3;
    for (uint8_t k = 0; k < keys; ++k) {
      rig.send({0x90, static_cast<uint8_t>(lowest + step * k), 100});
      rig.run(40);
    }
    rig.run(500);
    for (uint8_t k = 0; k < keys; ++k)
      rig.send({0x80, static_cast<uint8_t>(lowest + step * k), 0});
    rig.run(6000);
    const sound::stereo_t rest = sound::render_stereo(rig, 500);
    EXPECT_LT(sound::peak(rest.left), minus_90_dbfs);
    EXPECT_LT(sound::peak(rest.right), minus_90_dbfs);
    EXPECT_EQ(rig.used_voices(), 0u);
  }
}

} // namespace

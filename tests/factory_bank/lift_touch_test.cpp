// The lift's touch as sound: a held tone levelled by a lift, struck softly and hard. The lift alone
// levels the two strokes; its touch lets the hard one through louder, whether it shares the makeup
// with a fade or not, and whichever of the two mappings a recipe lists first.

#include "tools/factory_bank/audition.h"
#include "tools/factory_bank/build_patch.h"
#include "tools/factory_bank/categories.h"
#include "tools/factory_bank/recipe_modules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace factory_bank;

constexpr int threshold = 26;
constexpr double soft_db = 20.0;

// A sine held at note 60 through a lift in effect slot 0, its makeup fading with the envelope in
// modulator slot 1 where `fading`.
recipe_t lifted_sine(bool fading, std::vector<mapping_t> mappings) {
  recipe_t r{"Lifted Sine", {osc(0, "sine"), lift(0, threshold, 127, "main", fading ? fade_makeup : 127)},
             std::move(mappings)};
  if (fading)
    r.modules.push_back(fade_env(1, 70));
  return r;
}

// The loudest 100 ms of the first 300 ms of note 60 struck at `velocity`.
double loudest_db(const recipe_t& recipe, uint8_t velocity) {
  const patch_t patch = build_patch(recipe, categories().front());
  return measure_level(render_held(patch, {60}, velocity, 300.0, 300.0), 100.0).loudest_rms_db;
}

double touch_db(const recipe_t& recipe) { return loudest_db(recipe, 127) - loudest_db(recipe, 20); }

TEST(LiftTouch, TheLiftAloneLevelsTheTouch) {
  EXPECT_LT(touch_db(lifted_sine(false, {})), 3.0);
}

struct touch_case_t {
  const char* name;
  bool fading;
  std::vector<mapping_t> mappings;
};

TEST(LiftTouch, LetsAHardStrokeThroughLouder) {
  const std::vector<touch_case_t> cases = {
      {"touch alone", false, {touch(0, threshold, soft_db)}},
      {"fade listed first", true, {fade("mod2", 0), touch(0, threshold, soft_db)}},
      {"touch listed first", true, {touch(0, threshold, soft_db), fade("mod2", 0)}},
  };
  for (const touch_case_t& c : cases) {
    // About half the softest touch's cut at velocity 20, nearly none at 127.
    const double db = touch_db(lifted_sine(c.fading, c.mappings));
    EXPECT_GT(db, 0.4 * soft_db) << c.name;
    EXPECT_LT(db, 0.75 * soft_db) << c.name;
  }
}

TEST(LiftTouch, KeepsTheHardStrokeAtTheLiftsLevel) {
  const double plain = loudest_db(lifted_sine(false, {}), 127);
  EXPECT_NEAR(loudest_db(lifted_sine(false, {touch(0, threshold, soft_db)}), 127), plain, 0.5);
}

} // namespace

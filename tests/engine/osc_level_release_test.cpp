// Models that apply the voice level themselves fall to exact silence once the level has dropped
// to 0, whatever their bytes: a released voice must be able to fall silent and be freed.

#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_physical_fixture.h"
#include "tests/support/sound_measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace physical_test;
namespace o = metapatch_osc;

struct release_case {
  const char* name;
  uint8_t ordinal;
  float note;
  uint8_t byte4, byte5, byte6, byte7;
};

// Tressel BLOW and FLUT at several pressures (byte 4; BLOW's default pressure 0 left the loudest
// rest), the bagpipe with its drone set by the notes (byte 6 = 0) and by its own byte.
const release_case cases[] = {
    {"blow pressure 0", o::tressel_blow, 60.0f, 0, 64, 0, 0},
    {"blow pressure 127", o::tressel_blow, 48.0f, 127, 64, 0, 0},
    {"flut pressure 0", o::tressel_flut, 60.0f, 0, 64, 0, 0},
    {"flut pressure 64", o::tressel_flut, 72.0f, 64, 0, 0, 0},
    {"bagpipe chanter", o::bagpipe, 60.0f, 76, 102, 0, 2},
    {"bagpipe drone note", o::bagpipe, 48.0f, 76, 102, 0, 2},
    {"bagpipe drone byte, chanter", o::bagpipe, 60.0f, 76, 102, 64, 2},
    {"bagpipe drone byte, drone note", o::bagpipe, 48.0f, 76, 102, 127, 2},
};

TEST(OscLevelReleaseTest, SoundingModelsFallSilentAfterTheLevelReachesZero) {
  for (const release_case& c : cases) {
    SCOPED_TRACE(c.name);
    dsp_random_seed(c.ordinal);
    osc_rig rig(c.ordinal, c.note);
    const uint8_t bytes[] = {c.byte4, c.byte5, c.byte6, c.byte7};
    for (size_t i = 0; i < 4; ++i)
      rig.record[4 + i] = bytes[i];
    const std::vector<float> held = render(rig, 300, 0.8f, true);
    EXPECT_GT(sound::rms(held, 200 * block), 1e-3);
    const std::vector<float> fading = render(rig, 100, 0.0f);
    const std::vector<float> rest = render(rig, 400, 0.0f);
    EXPECT_TRUE(sound::all_finite(fading));
    EXPECT_TRUE(all_zero(rest));
  }
}

TEST(OscLevelReleaseTest, BagpipeDroneByteSoundsUntilTheLevelReachesZero) {
  osc_rig rig(o::bagpipe, 48.0f);
  rig.record[6] = 96;
  render(rig, 100, 0.8f, true);
  // A tiny level still keeps the drone at the level of its byte.
  const std::vector<float> quiet = render(rig, 200, 1e-4f);
  EXPECT_GT(sound::rms(quiet, 100 * block), 1e-2);
  render(rig, 100, 0.0f);
  EXPECT_TRUE(all_zero(render(rig, 100, 0.0f)));
  // The next note brings it back.
  EXPECT_GT(sound::rms(render(rig, 200, 0.8f), 100 * block), 1e-2);
}

} // namespace

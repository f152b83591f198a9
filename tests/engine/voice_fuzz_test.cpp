// Seeded random patches and input through one voice: the output stays finite and normal, and the
// patch bytes come back bit-identical after every block.

#include "tests/engine/voice_fixture.h"
#include "tests/support/build_speed.h"

#include <gtest/gtest.h>

namespace {

using namespace voice_test;

// 10^5 blocks in an optimised build; a tenth of that in the slow builds.
constexpr size_t patches = slow_build ? 40 : 400;
constexpr size_t blocks_per_patch = 250;

TEST(VoiceFuzz, RandomPatchesGiveHealthyOutputAndRestoreTheirBytes) {
  dsp_random_seed(0x5EED);
  voice_rig r;
  r.snapshot = true;
  size_t blocks = 0;
  for (size_t p = 0; p < patches; ++p) {
    randomise_patch(r.bytes());
    const patch_t stored = r.patch;
    if (random_below(3) == 0)
      r.reset();
    for (size_t b = 0; b < blocks_per_patch; ++b, ++blocks) {
      if (random_below(25) == 0)
        randomise_input(r);
      for (size_t i = 0; i < block; ++i) {
        r.in_left[i] = random_unit() * 2.0f - 1.0f;
        r.in_right[i] = random_unit() * 2.0f - 1.0f;
      }
      r.run(random_below(200) == 0);
      for (size_t i = 0; i < block; ++i) {
        ASSERT_TRUE(sound::healthy(r.out_left[i]) && sound::healthy(r.out_right[i])) << "patch " << p << " block " << b;
      }
      for (float v : r.voice->head.value_sources)
        ASSERT_TRUE(std::isfinite(v)) << "patch " << p << " block " << b;
      ASSERT_EQ(std::memcmp(stored.data, r.patch.data, patch_param_bytes), 0) << "patch " << p << " block " << b;
    }
  }
  EXPECT_EQ(blocks, patches * blocks_per_patch);
}

} // namespace

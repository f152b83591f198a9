// Random bytes, modulation references, notes far outside the keyboard, levels, triggers and model
// changes through the physical and composite models: every sample finite and normal.

#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_physical_fixture.h"
#include "tests/support/random_draws.h"
#include "tests/support/sound_measure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace physical_test;
using random_draws::random_below;
using random_draws::random_param_byte;
using random_draws::random_unit;

constexpr uint8_t models[] = {metapatch_osc::tonewheel_organ, metapatch_osc::meow,      metapatch_osc::melodica,
                              metapatch_osc::corroboree,      metapatch_osc::bagpipe,   metapatch_osc::electrofuse,
                              metapatch_osc::brass,           metapatch_osc::bass_brass, metapatch_osc::flute,
                              metapatch_osc::pocketsax,       metapatch_osc::cylysax,    metapatch_osc::windora};
constexpr size_t model_count = sizeof(models) / sizeof(models[0]);

#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
// At one rebuild in 200 blocks this gives about 10 model changes, against about 50 in the longer
// run.
constexpr size_t blocks = 2000;
#else
constexpr size_t blocks = 10000;
#endif

// The fixed seed makes a failure repeat at the same block. Control bytes hold for about 20 blocks
// on average, while triggers, bend and level are drawn afresh for every block.
TEST(OscPhysicalFuzz, RandomControlGiveHealthyOutput) {
  dsp_random_seed(0xF022);
  osc_rig rig(models[0]);
  for (size_t k = 0; k < blocks; ++k) {
    if (random_below(200) == 0)
      rig.build(models[random_below(model_count)]);
    if (random_below(20) == 0) {
      // Starts at 1 because byte 0 holds the model ordinal, which changes only through build().
      for (size_t i = 1; i < 20; ++i)
        rig.record[i] = random_param_byte();
      // About one slot in ten gets a value up to 500000 either way; the others lie in -6..134, a
      // little past both ends of a byte's 0..127.
      for (float& v : rig.slots.value)
        v = random_below(10) == 0 ? (random_unit() - 0.5f) * 1e6f : random_unit() * 140.0f - 6.0f;
      rig.note_sources[1] = random_unit() * 250.0f - 50.0f;
    }
    // The lanes are drawn apart from the onset, so triggers without an onset occur, and the
    // reverse.
    for (uint8_t& lane : rig.trigger_lanes)
      lane = random_below(50) == 0;
    rig.param.onset = random_below(50) == 0;
    rig.param.glide_active = random_below(4) == 0;
    rig.param.bend = random_unit() * 2.0f - 1.0f;
    // Exactly 0 and exactly 1 get a quarter of the draws each, since a plain random level would
    // hardly ever hit them.
    const uint32_t l = random_below(4);
    rig.param.level = l == 0 ? 0.0f : l == 1 ? 1.0f : random_unit();
    rig.osc->process(rig.param);
    // Stops at the first bad block, because a NaN in a model's state would spoil the blocks after
    // it too.
    ASSERT_TRUE(sound::all_healthy(rig.out, block)) << "block " << k << " model " << int(rig.record[0]);
  }
}

} // namespace

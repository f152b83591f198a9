// VCA and overdrive: settled gains, the saturation curve and its makeup, oversampled paths.

#include "engine/fx/drive/synth_dsp_fx_drive.h"
#include "engine/fx/drive/synth_dsp_fx_vca.h"
#include "engine/dsp/dsp_fast_math.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/fx_fixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace fx_test;

TEST(DriveEffect, SettledTransferAtTheDriveExtremes) {
  namespace p = metapatch_fx_drive_param;
  const struct {
    uint8_t drive;
    uint8_t oversampling;
    float in;
    float out;
    float tolerance;
  } cases[] = {
      {0, 0, 0.1f, 0.010989f, 2e-5f},   {127, 0, 0.1f, 0.21843f, 2e-4f}, {0, 0, 1.0f, 1.0f, 1e-4f},
      {127, 2, 0.1f, 0.21843f, 5e-4f}, // a DC level passes the 4x pair unchanged
  };
  for (const auto& c : cases) {
    fx_rig r(metapatch_fx::drive);
    r.record[p::dry_wet] = 127;
    r.record[p::drive] = c.drive;
    r.record[p::oversampling] = c.oversampling;
    EXPECT_NEAR(r.settle(c.in, 2000), c.out, c.tolerance) << int(c.drive) << " " << c.in;
  }
}

TEST(DriveEffect, MakeupSettlesAtTenToTheMinusHalfDrive) {
  fx_rig r(metapatch_fx::drive);
  r.record[metapatch_fx_drive_param::drive] = 127;
  r.settle(0.0f, 2000);
  EXPECT_NEAR(r.as<synth_dsp_fx_drive>().makeup, 0.31623f, 2e-4f);
}

// Once the makeup has come to rest the block runs on a constant makeup; the wet signal is still
// what stepping the makeup sample by sample gives, to the bit, through a change of drive.
TEST(DriveEffect, MakeupAtRestGivesTheSampleBySampleWet) {
  namespace p = metapatch_fx_drive_param;
  fx_rig r(metapatch_fx::drive);
  float drive = 0.0f;
  float makeup = 0.0f;
  const std::vector<float> in = sine(330.0, block, 0.7f);
  for (int b = 0; b < 4000; ++b) {
    r.record[p::drive] = b < 2000 ? 90 : 30;
    std::memcpy(r.main_bus, in.data(), sizeof(r.main_bus));
    r.fx->process(r.param);
    dsp_one_pole_step(drive, synth_dsp_unipolar_byte(r.record[p::drive], nullptr), dsp_one_pole_100ms_per_block);
    const float k = 20.0f * drive;
    const float t = 0.001f * dsp_pow2(-1.660964f * drive);
    for (size_t i = 0; i < block; ++i) {
      const float expected = synth_dsp_fx_drive::shape(in[i], k, t, makeup);
      ASSERT_EQ(std::bit_cast<uint32_t>(r.scratch[0][i]), std::bit_cast<uint32_t>(expected)) << "block " << b;
    }
  }
  EXPECT_EQ(r.as<synth_dsp_fx_drive>().makeup, makeup);
}

TEST(DriveEffect, FreshModuleFadesIn) {
  fx_rig r(metapatch_fx::drive);
  r.record[metapatch_fx_drive_param::dry_wet] = 127;
  const std::vector<float> out = r.run(std::vector<float>(block, 0.5f));
  EXPECT_NEAR(out[0], 0.5f, 0.5f * 0.003f);
}

TEST(VcaEffect, LevelExtremesSettle) {
  const struct {
    uint8_t level;
    float gain;
  } cases[] = {{127, 1.0f}, {64, 0.5f}, {0, 0.0f}};
  for (const auto& c : cases) {
    fx_rig r(metapatch_fx::vca);
    r.record[metapatch_fx_vca_param::level] = c.level;
    EXPECT_NEAR(r.settle(0.8f, 200), 0.8f * c.gain, 5e-5f) << int(c.level); // the smoother stalls short of 1
  }
}

} // namespace

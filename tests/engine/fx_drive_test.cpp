// VCA and overdrive: settled gains, the saturation curve and its makeup, oversampled paths.

#include "engine/fx/drive/synth_dsp_fx_drive.h"
#include "engine/fx/drive/synth_dsp_fx_vca.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/fx_fixture.h"

#include <gtest/gtest.h>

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

// Corroboree: a bounded noise drone whose resonance sits near the note and follows the level.

#include "engine/osc/composite/synth_dsp_osc_corroboree.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_physical_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace physical_test;
namespace b = metapatch_osc_corroboree_param;
namespace t = tressel_test;

osc_rig& corroboree(osc_rig& rig, uint8_t drive, uint8_t resonance) {
  rig.record[b::timbre] = drive;
  rig.record[b::color] = resonance;
  return rig;
}

TEST(OscCorroboreeTest, OutputNeverExceedsTheOutputGain) {
  dsp_random_seed(7);
  for (uint8_t drive : {0, 64, 127})
    for (uint8_t resonance : {0, 127})
      for (float note : {20.0f, 60.0f, 120.0f}) {
        osc_rig rig(metapatch_osc::corroboree, note);
        corroboree(rig, drive, resonance);
        const std::vector<float> x = render(rig, 500);
        EXPECT_LE(t::peak(x), 0.464) << int(drive) << " " << int(resonance) << " " << note;
        EXPECT_GT(t::peak(x), 0.01);
      }
}

TEST(OscCorroboreeTest, DriveSetsGainAndOutputLevel) {
  struct case_t {
    uint8_t drive;
    float gain, output;
  };
  for (const case_t c : {case_t{0, 1.0f, 0.464f}, {127, 51.0f, 0.1566f}}) {
    osc_rig rig(metapatch_osc::corroboree, 60.0f);
    corroboree(rig, c.drive, 64);
    render(rig, 400);
    EXPECT_NEAR(rig.as<synth_dsp_osc_corroboree>().drive, c.gain, 1e-4f * c.gain);
    EXPECT_NEAR(rig.as<synth_dsp_osc_corroboree>().output, c.output, 1e-5f);
  }
}

TEST(OscCorroboreeTest, LevelZeroIsSilentAndTheDroneRingsOut) {
  osc_rig fresh(metapatch_osc::corroboree, 60.0f);
  EXPECT_TRUE(all_zero(render(fresh, 100, 0.0f)));
  // At full resonance the two cascaded filters ring for seconds; at the centre setting within one.
  osc_rig rig(metapatch_osc::corroboree, 60.0f);
  corroboree(rig, 0, 64);
  render(rig, 300);
  render(rig, 1000, 0.0f);
  EXPECT_LT(t::peak(render(rig, 10, 0.0f)), 1e-6);
}

// Frequency (Hz) of the strongest spectral region between 0.5 and 2.5 times f0.
double resonance_hz(const std::vector<float>& x, double f0) {
  const t::windowed w(x);
  double best = 0.0, best_a = 0.0;
  for (double r = 0.5; r <= 2.5; r += 0.01) {
    // Noise: average the amplitude over a small band around each point.
    double a = 0.0;
    for (int j = -2; j <= 2; ++j)
      a += w.amplitude(f0 * r + 2.0 * j);
    if (a > best_a) {
      best_a = a;
      best = f0 * r;
    }
  }
  return best;
}

TEST(OscCorroboreeTest, ResonanceSitsNearTheNoteAndRisesWithTheLevel) {
  dsp_random_seed(11);
  const double f0 = note_hz(48);
  osc_rig soft(metapatch_osc::corroboree, 48.0f), loud(metapatch_osc::corroboree, 48.0f);
  corroboree(soft, 0, 127);
  corroboree(loud, 0, 127);
  render(soft, 300, 0.3f);
  render(loud, 300, 1.0f);
  const double low = resonance_hz(render(soft, 2000, 0.3f), f0);
  const double high = resonance_hz(render(loud, 2000, 1.0f), f0);
  EXPECT_GT(low, 0.9 * f0);
  EXPECT_LT(low, 1.15 * f0);
  EXPECT_GT(high, 1.35 * f0);
  EXPECT_LT(high, 1.6 * f0);
}

TEST(OscCorroboreeTest, ModulatedResonanceIsDecodedBeforeUse) {
  // 0x80 + j reads slot j (clamped to 0..127), never the raw byte above 127 whose damping would
  // turn negative.
  for (uint8_t value : {100, 127}) {
    dsp_random_seed(3);
    osc_rig plain(metapatch_osc::corroboree, 60.0f);
    corroboree(plain, 0, value);
    const std::vector<float> a = render(plain, 300);
    dsp_random_seed(3);
    osc_rig modulated(metapatch_osc::corroboree, 60.0f);
    corroboree(modulated, 0, 0x85);
    modulated.slots.value[5] = value == 127 ? 300.0f : static_cast<float>(value);
    EXPECT_EQ(a, render(modulated, 300)) << int(value);
  }
}

} // namespace

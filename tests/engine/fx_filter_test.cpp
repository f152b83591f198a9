// State-variable and ladder filter effects: responses at the cutoff and a decade above, mode
// bytes outside the catalogue, bounded self-oscillation and the in-block ramp.

#include "engine/fx/filter/synth_dsp_fx_filter_ladder.h"
#include "engine/fx/filter/synth_dsp_fx_filter_svf.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/fx_fixture.h"
#include "tests/engine/voice_fixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

using namespace fx_test;

// Level in dB of a small sine through a fully wet filter at cutoff byte 64 (480 Hz, keyfollow off).
double filter_gain_db(uint8_t ordinal, uint8_t mode, double hz) {
  namespace p = metapatch_fx_filter_svf_param;
  fx_rig r(ordinal);
  r.record[p::dry_wet] = 127;
  r.record[p::mode] = mode;
  r.settle(0.0f, 500);
  const std::vector<float> in = sine(hz, block * 400, 0.01f);
  const std::vector<float> out = r.run(in);
  return db(voice_test::amplitude_at(out, hz, block * 100) / voice_test::amplitude_at(in, hz, block * 100));
}

TEST(FilterEffects, ResponsesAtTheCutoffAndADecadeAbove) {
  const struct {
    uint8_t ordinal;
    uint8_t mode;
    double hz;
    double expected_db;
  } cases[] = {
      {metapatch_fx::filter_svf, 0, 480.0, -6.0},  {metapatch_fx::filter_svf, 0, 4800.0, -40.7},
      {metapatch_fx::filter_ladder, 0, 480.0, -3.0}, {metapatch_fx::filter_ladder, 3, 480.0, -12.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(filter_gain_db(c.ordinal, c.mode, c.hz), c.expected_db, 0.5) << int(c.ordinal) << " " << c.hz;
}

TEST(FilterEffects, ModeBytesOutsideTheCatalogueSelectModeZero) {
  const struct {
    uint8_t ordinal;
    uint8_t mode;
  } cases[] = {{metapatch_fx::filter_svf, 4}, {metapatch_fx::filter_svf, 200}, {metapatch_fx::filter_ladder, 11},
               {metapatch_fx::filter_ladder, 12}};
  const std::vector<float> in = sine(700.0, block * 50, 0.5f);
  for (const auto& c : cases) {
    fx_rig a(c.ordinal), b(c.ordinal);
    a.record[metapatch_fx_filter_svf_param::mode] = c.mode;
    b.record[metapatch_fx_filter_svf_param::mode] = 0;
    EXPECT_EQ(a.run(in), b.run(in)) << int(c.ordinal) << " " << int(c.mode);
  }
}

TEST(FilterEffects, FullResonanceSelfOscillatesWithinBounds) {
  fx_rig r(metapatch_fx::filter_svf);
  r.record[metapatch_fx_filter_svf_param::resonance] = 127;
  std::vector<float> in(block * 2000, 0.0f);
  in[block * 10] = 1.0f;
  const std::vector<float> out = r.run(in);
  const dsp_filter_svf_multimode& f = r.as<synth_dsp_fx_filter_svf>().filter.filter;
  EXPECT_LE(std::fabs(f.s1), 1.0f);
  EXPECT_GT(voice_test::rms(out, block * 1500), 0.05f); // still ringing
  for (float v : out)
    ASSERT_TRUE(std::isfinite(v));
}

// The coefficients of a block ramp from the new value back to the previous block's: the first
// block after creation ends on cutoff 0.
TEST(FilterEffects, InBlockRampEndsOnThePreviousValues) {
  fx_rig r(metapatch_fx::filter_svf);
  r.settle(0.0f, 1);
  const synth_dsp_fx_filter_svf& f = r.as<synth_dsp_fx_filter_svf>();
  EXPECT_EQ(f.filter.filter.g, 0.0f);
  EXPECT_GT(f.filter.ramp.previous_cutoff, 0.0f);
}

// While cutoff and resonance move, the filters compute the coefficients of a block's samples
// together; each sample still gets exactly what setting the coefficients sample by sample gives,
// including cutoffs below 0, at 0.5, at and above 1, and NaN, and call lengths that are not
// multiples of four, with the clip (or saturation) on and off.
template <class Filter, class Multimode, class Mode, class Tap>
void expect_moving_filter_matches_sample_by_sample(Mode mode, bool flag, Tap tap) {
  const float cutoffs[] = {0.3f, -0.2f, 0.5f, 0.49999f, 0.7f, 1.0f, 1.3f, std::nanf(""), 0.05f, 0.98f, 0.2f};
  const float resonances[] = {0.0f, 0.4f, 1.0f, 0.9f, 0.1f};
  Filter filter{};
  Multimode reference{};
  float previous_cutoff = 0.0f;
  float previous_resonance = 0.0f;
  std::vector<float> in = sine(220.0, block, 0.8f);
  for (size_t b = 0; b < 60; ++b) {
    const size_t n = b % 3 == 0 ? block : block - b % 7;
    const float cutoff = cutoffs[b % std::size(cutoffs)];
    const float resonance = resonances[b % std::size(resonances)];
    float out[block];
    filter.process(in.data(), out, n, mode, cutoff, resonance, flag);
    const float dc = previous_cutoff - cutoff;
    const float dq = previous_resonance - resonance;
    const float step = 1.0f / static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) {
      const float t = static_cast<float>(i + 1) * step;
      reference.set_coefficients(cutoff + dc * t, resonance + dq * t);
      reference.process(in[i], flag);
      ASSERT_EQ(std::bit_cast<uint32_t>(out[i]), std::bit_cast<uint32_t>(tap(reference)))
          << "flag " << flag << " block " << b << " sample " << i;
    }
    previous_cutoff = cutoff;
    previous_resonance = resonance;
  }
}

TEST(FilterEffects, MovingCutoffGivesTheSampleBySampleCoefficients) {
  for (const bool flag : {true, false}) {
    expect_moving_filter_matches_sample_by_sample<dsp_filter_svf, dsp_filter_svf_multimode>(
        dsp_filter_svf_bp2, flag, [](const dsp_filter_svf_multimode& f) { return f.bp2(); });
    expect_moving_filter_matches_sample_by_sample<dsp_filter_ladder, dsp_filter_ladder_multimode>(
        dsp_filter_ladder_hp2, flag, [](const dsp_filter_ladder_multimode& f) { return f.hp2(); });
  }
}

} // namespace

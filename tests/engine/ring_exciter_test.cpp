// The exciters and their oscillators: bow, wind (blow through the diffuser) and strike.

#include "engine/osc/exciter/dsp_exciter.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/ring_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ring_test;
using voice_test::rms;

// Pins the filter tables at a few entries instead of comparing them whole. Both ends of the gain
// table and one entry between them are fixed, so a shifted or rescaled table fails even if its
// shape is right.
TEST(ExciterTables, GainAnchorsAndFilterRange) {
  namespace p = dsp_exciter_elements_private;
  EXPECT_NEAR(p::lut_approx_svf_gain[0], 630.0f, 0.05f);
  EXPECT_NEAR(p::lut_approx_svf_gain[76], 99.49f, 0.01f);
  EXPECT_NEAR(p::lut_approx_svf_gain[256], 1.467f, 0.001f);
  // The coefficient is the prewarped g = tan(pi x f / 48000). Entry 0 at 32 Hz is about 0.00209
  // and entry 256 at 16037.8 Hz about 1.742, hence the wider tolerance at the top.
  EXPECT_NEAR(p::lut_approx_svf_g[0], std::tan(3.14159265 * 32.0 / 48000.0), 1e-7);
  EXPECT_NEAR(p::lut_approx_svf_g[256], std::tan(3.14159265 * 16037.8 / 48000.0), 1e-3);
  EXPECT_EQ(p::lut_approx_svf_g[259], 0.0f);
  // The h table must match g entry by entry, since the two are used as a pair: h = 1 / (1 + 2g +
  // g^2), the state-variable form with a damping of 2. For g = 0.00209 this gives about 0.9958,
  // and an entry with g = 0 must hold 1.
  for (size_t i = 0; i < dsp_exciter_svf_size; ++i) {
    const float g = p::lut_approx_svf_g[i];
    ASSERT_NEAR(p::lut_approx_svf_h[i], 1.0f / (1.0f + 2.0f * g + g * g), 1e-6f);
  }
}

TEST(ExciterTables, SamplesAreQuietAtTheirEndsAndNotFlat) {
  namespace p = dsp_exciter_elements_private;
  for (size_t k = 0; k < dsp_exciter_sample_count; ++k) {
    // Sample k occupies [begin, end), and its end is the next sample's begin, so the boundary
    // table needs one entry more than there are samples.
    const uint64_t begin = p::sample_boundaries[k], end = p::sample_boundaries[k + 1];
    EXPECT_EQ(p::sample_data_impl[end - 1], 0) << k;
    int peak = 0;
    for (uint64_t i = begin; i < end; ++i)
      peak = std::max(peak, std::abs(int(p::sample_data_impl[i])));
    EXPECT_GE(peak, 100) << k;
    // Percussive: the first quarter holds more energy than the last.
    double first = 0.0, last = 0.0;
    // Integer division drops up to three samples, which fall between the two windows. The last
    // window is counted back from the end, so both have the same length and their energies compare
    // directly.
    const uint64_t quarter = (end - begin) / 4;
    for (uint64_t i = 0; i < quarter; ++i) {
      first += std::pow(p::sample_data_impl[begin + i], 2);
      last += std::pow(p::sample_data_impl[end - quarter + i], 2);
    }
    EXPECT_GT(first, 2.0 * last) << k;
  }
}

// The wind and the sampled strike read their recordings through the two table pointers: silent
// tables silence them, and the processor's call, with either argument, puts back the built-in
// tables and the sound as it was.
TEST(ExciterTables, ExcitersReadThroughTheTablePointers) {
  namespace p = dsp_exciter_elements_private;
  // The table pointers are globals, and a failing ASSERT below returns from the test at once. The
  // destructor puts them back on that path too; otherwise later tests would read through pointers
  // into freed local vectors.
  struct restore_tables {
    ~restore_tables() { dsp_compressed_data_use(false); }
  } restore;
  EXPECT_EQ(p::sample_data, p::sample_data_impl);
  EXPECT_EQ(p::noise_sample, p::noise_sample_impl);
  const auto render = [](uint8_t ordinal) {
    // A new rig for each render starts from fresh module state and reseeds the shared random pool.
    // The exact comparison of two renders further down depends on both.
    osc_rig r(ordinal);
    if (ordinal == metapatch_osc::strike) {
      r.record[metapatch_osc_strike_param::mallet] = 0;   // sample playback
      r.record[metapatch_osc_strike_param::trigger] = 26; // the onset alone
    }
    return r.render(200, true);
  };
  const std::vector<int8_t> silent_samples(dsp_exciter_sample_data_size, 0), silent_noise(dsp_exciter_noise_size, 0);
  for (const bool external : {false, true}) {
    for (const uint8_t ordinal : {metapatch_osc::wind, metapatch_osc::strike}) {
      const std::vector<float> built_in = render(ordinal);
      // Shows that the module sounds with its built-in tables, so that the zeros demanded next are
      // due to the swapped tables.
      EXPECT_GT(rms(built_in), 0.01f) << int(ordinal);
      p::sample_data = silent_samples.data();
      p::noise_sample = silent_noise.data();
      for (float v : render(ordinal))
        ASSERT_EQ(v, 0.0f) << int(ordinal);
      dsp_compressed_data_use(external);
      EXPECT_EQ(p::sample_data, p::sample_data_impl);
      EXPECT_EQ(p::noise_sample, p::noise_sample_impl);
      EXPECT_EQ(render(ordinal), built_in) << int(ordinal) << " " << external;
    }
  }
}

TEST(ExciterDiffuser, ImpulseResponseStartsAtTheProductAndKeepsTheEnergy) {
  // Filled with ones so that the reset has something to clear: leftovers would add to the output
  // and upset both the exact first sample and the energy sum.
  std::vector<float> ring(dsp_exciter_elements_private::diffuser::ring_size, 1.0f);
  dsp_exciter_elements_blow blow;
  blow.reset(ring.data());
  std::vector<float> x(48000, 0.0f);
  x[0] = 1.0f;
  blow.diffuser.process(x.data(), x.size());
  // Exact equality is possible because 0.625^4 = 625/4096 has a finite binary form that a float
  // holds.
  EXPECT_EQ(x[0], 0.152587890625f); // 0.625 x 0.625^3, the three bypass paths in series
  double energy = 0.0;
  for (float v : x)
    energy += static_cast<double>(v) * v;
  // All-passes in series keep the energy of their input, here 1 for the unit impulse; one second
  // of output leaves next to nothing of the tail uncounted.
  EXPECT_NEAR(energy, 1.0, 1e-3);
}

TEST(BowExciter, AfterAnOnsetAtPressureZeroStaysWithinHalf) {
  osc_rig r(metapatch_osc::bow);
  r.record[metapatch_osc_bow_param::timbre] = 64;
  r.record[metapatch_osc_bow_param::pressure] = 0;
  const std::vector<float> x = r.render(1000, true);
  for (float v : x)
    ASSERT_LE(std::fabs(v), 0.5f);
  // The upper bound alone would also pass for a silent bow.
  EXPECT_GT(rms(x), 0.01f);
}

TEST(WindExciter, FollowsTheLevelAndStaysInTheTable) {
  struct wind_case {
    uint8_t timbre, color, flow;
  };
  const wind_case cases[] = {{64, 64, 64}, {127, 127, 127}, {0, 0, 0}};
  for (const wind_case& c : cases) {
    osc_rig r(metapatch_osc::wind);
    r.record[1] = c.timbre;
    r.record[2] = c.color;
    r.record[3] = c.flow;
    const std::vector<float> loud = r.render(500);
    // The same rig plays on, so this tests the fall from a sounding state and not a module that
    // never started.
    r.param.level = 0.0f;
    const std::vector<float> quiet = r.render(500);
    EXPECT_GT(rms(loud, 4800), 0.02f) << int(c.timbre);
    EXPECT_LT(rms(quiet, 12000), 1e-4f) << int(c.timbre);
  }
}

TEST(StrikeExciter, ImpulseFollowsThePreImpulse) {
  // Mallet 64 (0.5): countdown (1.5 - 0.99)^2 x 4096 + 64 = 1129, so the impulse lands 1128
  // samples after the pre-impulse. Timbre 127 opens the low-pass to 16 kHz.
  osc_rig r(metapatch_osc::strike);
  r.record[metapatch_osc_strike_param::timbre] = 127;
  r.record[metapatch_osc_strike_param::mallet] = 64;
  r.record[metapatch_osc_strike_param::trigger] = 26;
  // 30 blocks are 1440 samples, enough to reach the impulse. Sample 1128 lies 24 samples into the
  // block that starts at 1104, so the countdown has to place it inside a block and not at its
  // edge.
  const std::vector<float> x = r.render(30, true);
  EXPECT_GT(std::fabs(x[1128]), 1.0f);
  // The pre-impulse has died away by sample 200. Near silence up to 1127 shows that the peak at
  // 1128 is the delayed impulse and that it doesn't come early.
  for (size_t i = 200; i < 1128; ++i)
    ASSERT_LT(std::fabs(x[i]), 1e-3f) << i;
}

TEST(StrikeExciter, SamplePlaybackEndsInExactZeros) {
  for (uint8_t mallet : {0, 20, 42}) {
    osc_rig r(metapatch_osc::strike);
    r.record[metapatch_osc_strike_param::timbre] = 64; // unity rate
    r.record[metapatch_osc_strike_param::mallet] = mallet;
    r.record[metapatch_osc_strike_param::trigger] = 26;
    // 1000 blocks are 48000 samples. The zeros are checked from 16800, which leaves 927 samples
    // after the longest recording for the filter to run out.
    const std::vector<float> x = r.render(1000, true);
    EXPECT_GT(rms(std::vector<float>(x.begin(), x.begin() + 4800)), 0.01f) << int(mallet);
    // The longest sample, 15873 samples at unity rate, has ended by 0.35 s.
    for (size_t i = 16800; i < x.size(); ++i)
      ASSERT_EQ(x[i], 0.0f) << int(mallet) << " at " << i;
  }
}

TEST(StrikeExciter, ParticlesBounceOnlyWhileTheGateIsOn) {
  osc_rig r(metapatch_osc::strike);
  r.record[metapatch_osc_strike_param::timbre] = 64;
  r.record[metapatch_osc_strike_param::mallet] = 110;
  const std::vector<float> bouncing = r.render(300, true);
  EXPECT_GT(rms(bouncing), 1e-3f);
  for (float v : bouncing)
    ASSERT_TRUE(std::isfinite(v));
  // Rendering continues without a new onset and with the particles already in motion, so any sound
  // left would come from bounces that ignore the closed gate.
  r.param.level = 0.0f;
  r.param.gate = false;
  const std::vector<float> closed = r.render(300);
  EXPECT_LT(rms(closed, 4800), 1e-6f);
}

} // namespace

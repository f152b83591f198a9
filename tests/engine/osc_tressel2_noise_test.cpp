// The noise oscillators: white noise statistics, the 16-bit filter tables' anchors, NOIS's
// resonance at the note, TWNQ's peak placement and PRTC's particle rates.

#include "engine/osc/tressel/dsp_braids_svf16.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_nois.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_prtc.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel_twnq.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/osc_tressel_fixture.h"

namespace {

using namespace tressel_test;
namespace o = metapatch_osc;

TEST(TresselFilterTables, ListedAnchors) {
  struct {
    int index, damp, scale;
  } rows[] = {{0, 65534, 32767},   {1, 49213, 28395},   {2, 46125, 27490},   {4, 42453, 26373},
              {8, 38086, 24979},   {16, 32893, 23214},  {32, 26717, 20922},  {64, 19373, 17815},
              {96, 14449, 15386},  {128, 10639, 13202}, {160, 7490, 11077},  {192, 4783, 8852},
              {224, 2396, 6266},   {240, 1298, 4612},   {255, 317, 2280},    {256, 253, 2038}};
  for (const auto& r : rows) {
    EXPECT_EQ(dsp_braids_svf_damp[r.index], r.damp) << r.index;
    EXPECT_EQ(dsp_braids_svf_scale[r.index], r.scale) << r.index;
  }
  // The scale keeps a resonant filter's level bounded: about 32767 sqrt(damping / 65534).
  for (size_t i = 0; i < 257; ++i)
    EXPECT_NEAR(dsp_braids_svf_scale[i], 32767.0 * std::sqrt(dsp_braids_svf_damp[i] / 65534.0), 2.1) << i;
  for (int n = 0; n <= 24; ++n)
    EXPECT_EQ(dsp_braids_peak_coefficient[n], 65535) << n;
  EXPECT_EQ(dsp_braids_peak_coefficient[126], 1374);
  EXPECT_EQ(dsp_braids_peak_coefficient[127], 0);
  EXPECT_EQ(dsp_braids_peak_coefficient[128], 0);
  EXPECT_EQ(dsp_braids_peak_gain[20], 1);
  EXPECT_EQ(dsp_braids_peak_gain[21], 2);
  EXPECT_EQ(dsp_braids_peak_gain[69], 128);
  EXPECT_EQ(dsp_braids_peak_gain[77], 255);
  EXPECT_EQ(dsp_braids_peak_gain[78], 256);
  EXPECT_EQ(dsp_braids_peak_gain[128], 256);
  for (int n = 30; n < 78; ++n)
    EXPECT_NEAR(dsp_braids_peak_gain[n], 128.0 * std::pow(2.0, (n - 69) / 8.0), 0.07 * dsp_braids_peak_gain[n] + 1)
        << n;
}

// A 15-bit value v read as a pitch: entry v >> 7, the fraction interpolated.
TEST(TresselFilterTables, PhaseLookupInterpolates) {
  EXPECT_EQ(dsp_braids_svf16::damp_from_phase(dsp_braids_svf16::phase_of(128 << 7)), 10639);
  const int32_t a = dsp_braids_svf_damp[100], b = dsp_braids_svf_damp[101];
  EXPECT_EQ(dsp_braids_svf16::damp_from_phase(dsp_braids_svf16::phase_of((100 << 7) + 64)),
            a + static_cast<int32_t>(std::floor((b - a) / 2.0)));
  EXPECT_EQ(dsp_braids_svf16::cutoff_from_phase(dsp_braids_svf16::phase_of(60 << 7)), dsp_braids_svf_cutoff[60]);
}

TEST(WhiteNoise, UniformInPlusMinusOne) {
  dsp_random_seed(0x401);
  osc_rig r(o::noise);
  EXPECT_FALSE(r.osc->uses_level_internally());
  const std::vector<float> x = r.render(4000);
  double sum = 0.0, square = 0.0;
  for (float v : x) {
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    square += static_cast<double>(v) * v;
  }
  const double n = static_cast<double>(x.size());
  const double mean = sum / n;
  EXPECT_NEAR(mean, 0.0, 0.01);
  EXPECT_NEAR((square / n - mean * mean) * 3.0, 1.0, 0.02);
}

// Power of a noise signal at `hz`, averaged over windows of 8192 samples.
double band_power(const std::vector<float>& x, double hz) {
  constexpr size_t span = 8192;
  double p = 0.0;
  for (size_t at = 0; at + span <= x.size(); at += span) {
    const double a = amplitude_at(std::vector<float>(x.begin() + at, x.begin() + at + span), hz);
    p += a * a;
  }
  return p;
}

// Index of the strongest of 440 x 2^(k / 24), k = -24..24.
int loudest_quarter_tone(const std::vector<float>& x) {
  int best = 0;
  double best_p = 0.0;
  for (int k = -24; k <= 24; ++k) {
    const double p = band_power(x, 440.0 * std::pow(2.0, k / 24.0));
    if (p > best_p) {
      best_p = p;
      best = k;
    }
  }
  return best;
}

TEST(TresselNois, BandPassRingsAtTheNote) {
  dsp_random_seed(0x402);
  osc_rig r(o::tressel_nois, 69.0f);
  r.record[metapatch_osc_tressel_nois_param::resonance] = 127;
  EXPECT_LE(std::abs(loudest_quarter_tone(r.settled(2000))), 2); // within a semitone of 440 Hz
}

// Mode 0 is a low-pass, 127 a high-pass at the note.
TEST(TresselNois, ModeMovesFromLowPassToHighPass) {
  for (uint8_t mode : {0, 127}) {
    dsp_random_seed(0x403);
    osc_rig r(o::tressel_nois, 69.0f);
    r.record[metapatch_osc_tressel_nois_param::resonance] = 40;
    r.record[metapatch_osc_tressel_nois_param::mode] = mode;
    const std::vector<float> x = r.settled(1000);
    const double low = band_power(x, 110.0), high = band_power(x, 3520.0);
    if (mode == 0)
      EXPECT_GT(low, 30.0 * high);
    else
      EXPECT_GT(high, 30.0 * low);
  }
}

// Distance byte 64 puts the second peak 1/128 semitone below the first; byte 0 64 semitones
// below, at pitch 0 where that falls below it.
TEST(TresselTwnq, PeakDistance) {
  struct {
    float note;
    uint8_t distance;
    int32_t below;
  } cases[] = {{60.0f, 64, 1}, {100.0f, 0, 8192}, {60.0f, 0, 60 * 128}};
  for (const auto& c : cases) {
    osc_rig r(o::tressel_twnq, c.note);
    r.record[metapatch_osc_tressel_twnq_param::peak_distance] = c.distance;
    r.settled(1);
    int32_t q[2];
    r.as<synth_dsp_osc_tressel_twnq>().core.pitches(dsp_braids_pitch(c.note), q);
    EXPECT_EQ(q[0], static_cast<int32_t>(c.note * 128.0f));
    EXPECT_EQ(q[0] - q[1], c.below) << c.note;
  }
}

// Distance byte 88 (word 22527) puts the second peak 3071/128 semitones, about two octaves, above
// the first: the noise rings at both and not between them.
TEST(TresselTwnq, RingsAtBothPeaks) {
  dsp_random_seed(0x404);
  osc_rig r(o::tressel_twnq, 57.0f);
  r.record[metapatch_osc_tressel_twnq_param::resonance] = 127;
  r.record[metapatch_osc_tressel_twnq_param::peak_distance] = 88;
  const std::vector<float> x = r.settled(2000);
  const double between = band_power(x, 440.0);
  EXPECT_GT(band_power(x, 220.0), 30.0 * between);
  EXPECT_GT(band_power(x, 220.0 * std::pow(2.0, 3071.0 / 128.0 / 12.0)), 30.0 * between);
}

// Particles arrive with probability threshold / 2^23 per sample: 5.86 per second at density 0,
// 193 at density 1, counted over 20 seconds.
TEST(TresselPrtc, ParticleRates) {
  struct {
    uint8_t density;
    double per_second;
  } cases[] = {{0, 1024.0 * 48000.0 / 8388608.0}, {127, 33791.0 * 48000.0 / 8388608.0}};
  for (const auto& c : cases) {
    dsp_random_seed(0x405);
    osc_rig r(o::tressel_prtc, 60.0f);
    r.record[metapatch_osc_tressel_prtc_param::density] = c.density;
    r.settled(1);
    const uint32_t before = r.as<synth_dsp_osc_tressel_prtc>().core.particles;
    r.render(20000);
    const double rate = (r.as<synth_dsp_osc_tressel_prtc>().core.particles - before) / 20.0;
    EXPECT_NEAR(rate, c.per_second, 0.15 * c.per_second) << int(c.density);
  }
}

// At randomization 0 the particles ring at 12, 15.125 and 19 semitones above the note and not
// between or beside those pitches.
TEST(TresselPrtc, RingsAtFixedIntervalsWithoutRandomization) {
  dsp_random_seed(0x406);
  osc_rig r(o::tressel_prtc, 84.0f);
  r.record[metapatch_osc_tressel_prtc_param::density] = 127;
  r.record[metapatch_osc_tressel_prtc_param::randomization] = 0;
  const std::vector<float> x = r.settled(2000);
  double quiet = 0.0;
  for (double away : {92.0, 101.0, 107.0})
    quiet = std::fmax(quiet, band_power(x, note_hz(away)));
  // The peak tables interpolate the feedback linearly between notes: within a quarter tone.
  for (double semitones : {12.0, 15.125, 19.0}) {
    double ring = 0.0;
    for (double d : {-0.5, -0.25, 0.0, 0.25, 0.5})
      ring = std::fmax(ring, band_power(x, note_hz(84.0 + semitones + d)));
    EXPECT_GT(ring, 10.0 * quiet) << semitones;
  }
}

// Before its first particle PRTC is exactly silent.
TEST(TresselPrtc, SilentUntilTheFirstParticle) {
  dsp_random_seed(0x407);
  osc_rig r(o::tressel_prtc, 60.0f);
  r.record[metapatch_osc_tressel_prtc_param::density] = 0;
  const auto& core = r.as<synth_dsp_osc_tressel_prtc>().core;
  size_t silent_blocks = 0;
  for (; silent_blocks < 5000; ++silent_blocks) {
    r.run();
    if (core.particles > 0)
      break;
    for (float v : r.out)
      ASSERT_EQ(v, 0.0f);
  }
  EXPECT_GT(silent_blocks, 0u);
  EXPECT_LT(silent_blocks, 5000u);
  EXPECT_GT(peak(r.render(20)), 0.001);
}

} // namespace

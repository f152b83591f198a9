// The shared sound measurements checked on signals whose answers are known, and the note renders
// on the default patch.

#include "tests/support/render.h"
#include "tests/support/sound_measure.h"

#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <ostream>
#include <vector>

namespace {

using sound::pi;

// Adds sample by sample and takes its length from a; b must be at least as long, since b[i] is
// read without a check.
std::vector<float> sum(const std::vector<float>& a, const std::vector<float>& b) {
  std::vector<float> x(a);
  for (size_t i = 0; i < x.size(); ++i)
    x[i] += b[i];
  return x;
}

// ---- Pitch

struct pitch_case {
  double hz;
  double phase;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// pitch_case; without it a failing case is shown as raw bytes.
void PrintTo(const pitch_case& c, std::ostream* os) { *os << c.hz << " Hz, phase " << c.phase; }

class SupportPitch : public testing::TestWithParam<pitch_case> {};

// A tenth of a cent is a ratio of about 1.0000578, or 0.025 Hz at 440 Hz, so neither measure can
// get by with whole-sample periods.
TEST_P(SupportPitch, SineByZeroCrossingsAndByAutocorrelationWithinATenthOfACent) {
  const pitch_case c = GetParam();
  const std::vector<float> x = sound::sine_wave(c.hz, 24000, 0.7, c.phase);
  EXPECT_NEAR(sound::cents(sound::zero_crossing_hz(x), c.hz), 0.0, 0.1);
  EXPECT_NEAR(sound::cents(sound::autocorrelation_hz(x), c.hz), 0.0, 0.1);
}

// Most of these periods are not a whole number of samples. 9000 Hz lasts 5.33 samples at 48 kHz;
// rounded to 5 it would read 9600 Hz, some 112 cents sharp. The phases vary where in the cycle the
// signal begins.
INSTANTIATE_TEST_SUITE_P(Tones, SupportPitch,
                         testing::Values(pitch_case{55.0, 0.0}, pitch_case{55.0, 2.0}, pitch_case{440.0, 0.0},
                                         pitch_case{440.0, 1.0}, pitch_case{4000.0, 0.0}, pitch_case{4000.0, 2.5},
                                         pitch_case{4186.01, 0.3}, pitch_case{1234.567, 0.0},
                                         pitch_case{9000.0, 0.7}));

// Harmonics 1..12 at 1/k: many zero crossings a cycle at low levels, one period all the same.
TEST(SupportPitchTest, AutocorrelationFindsTheFundamentalOfARichTone) {
  for (double f0 : {65.41, 110.0, 987.77}) {
    std::vector<float> x(24000, 0.0f);
    // The 20 kHz stop keeps partials below half the rate should a higher f0 be added; here even 12
    // x 987.77 = 11853 Hz passes, so all three tones get twelve harmonics.
    for (int k = 1; k <= 12 && k * f0 < 20000.0; ++k)
      x = sum(x, sound::sine_wave(k * f0, x.size(), 0.5 / k, 0.4 * k));
    EXPECT_NEAR(sound::cents(sound::autocorrelation_hz(x), f0), 0.0, 0.1) << f0;
  }
}

// Both pitch measures and the Goertzel amplitude read only from `from` on.
TEST(SupportPitchTest, MeasuresStartAtTheGivenIndex) {
  // The lead-in is both louder and at another pitch, so a measure that ignored its start index
  // would miss on either count: the peak would be 0.9 instead of 0.2.
  std::vector<float> x = sound::sine_wave(300.0, 6000, 0.9);
  const std::vector<float> later = sound::sine_wave(500.0, 24000, 0.2);
  x.insert(x.end(), later.begin(), later.end());
  EXPECT_NEAR(sound::zero_crossing_hz(x, 6000), 500.0, 0.01);
  EXPECT_NEAR(sound::autocorrelation_hz(x, 6000), 500.0, 0.01);
  EXPECT_NEAR(sound::amplitude_at(x, 500.0, 6000), 0.2, 1e-4);
  EXPECT_NEAR(sound::windowed_amplitude_at(x, 500.0, 6000), 0.2, 1e-4);
  EXPECT_NEAR(sound::rms(x, 6000), 0.2 / std::sqrt(2.0), 1e-4);
  EXPECT_NEAR(sound::peak(x, 6000), 0.2f, 1e-4f);
}

TEST(SupportPitchTest, OtherRatesAndSilence) {
  // The rate has to reach the generator and both measures: the same samples read at 48 kHz would
  // come out near 1088 Hz.
  const std::vector<float> x = sound::sine_wave(1000.0, 44100, 0.5, 0.0, 44100.0);
  EXPECT_NEAR(sound::zero_crossing_hz(x, 0, 44100.0), 1000.0, 0.01);
  EXPECT_NEAR(sound::autocorrelation_hz(x, 0, 44100.0), 1000.0, 0.01);
  const std::vector<float> silence(4800, 0.0f);
  // Zero is the exact answer for "no pitch found", hence EXPECT_EQ and not a tolerance.
  EXPECT_EQ(sound::zero_crossing_hz(silence), 0.0);
  EXPECT_EQ(sound::autocorrelation_hz(silence), 0.0);
}

// ---- Partials

TEST(SupportPartialsTest, GoertzelAndWindowedAmplitudesOfTwoSines) {
  // 440 and 1000 Hz fit whole cycles in one second: the plain Goertzel sum sees no leakage.
  const std::vector<float> x = sum(sound::sine_wave(440.0, 48000, 0.3, 0.2), sound::sine_wave(1000.0, 48000, 0.1, 1.1));
  EXPECT_NEAR(sound::amplitude_at(x, 440.0), 0.3, 1e-5);
  EXPECT_NEAR(sound::amplitude_at(x, 1000.0), 0.1, 1e-5);
  // 700 Hz also completes whole cycles in the 48000 samples, so both sines cancel in its sum and
  // only rounding is left.
  EXPECT_LT(sound::amplitude_at(x, 700.0), 1e-5);
  // 443.3 Hz does not: the Hann window keeps the leakage 100 dB down 500 Hz away.
  const std::vector<float> y = sum(sound::sine_wave(443.3, 48000, 0.3), sound::sine_wave(1000.0, 48000, 0.1));
  EXPECT_NEAR(sound::windowed_amplitude_at(y, 443.3), 0.3, 1e-5);
  EXPECT_NEAR(sound::windowed_amplitude_at(y, 1000.0), 0.1, 1e-5);
  // 3e-6 against the 0.3 partial is a ratio of 1e-5, which is -100 dB.
  EXPECT_LT(sound::windowed_amplitude_at(y, 1500.0), 3e-6);
  // The search starts 0.3 Hz away from the partial and must land within a thousandth of a hertz,
  // far finer than the 1 Hz spacing of a one-second transform.
  EXPECT_NEAR(sound::partial_hz_near(y, 443.0), 443.3, 1e-3);
}

TEST(SupportPartialsTest, ThdOfAPureSineIsBelowMinus100Db) {
  for (double hz : {110.0, 440.0, 3520.0})
    EXPECT_LT(sound::thd_db(sound::sine_wave(hz, 48000, 0.8, 0.5), hz), -100.0) << hz;
}

// A sine of amplitude A cut at +-c = A sin a has odd harmonics b_n = (4 / pi) [(A / 2)
// (sin((n - 1) a) / (n - 1) - sin((n + 1) a) / (n + 1)) + (c / n) cos(n a)], the first term being a
// for n = 1.
double clipped_sine_thd_db(double amplitude, double limit, int highest) {
  // The angle at which the sine reaches the limit. The limit may not exceed the amplitude, or asin
  // returns NaN. For amplitude 1 and limit 0.5, a = pi / 6 and b(1) comes to about 0.609.
  const double a = std::asin(limit / amplitude);
  auto b = [&](int n) {
    // At n = 1 the quotient would be 0 / 0; its limit is a.
    const double rising = n == 1 ? a : std::sin((n - 1) * a) / (n - 1);
    return 4.0 / pi * (amplitude / 2.0 * (rising - std::sin((n + 1) * a) / (n + 1)) + limit / n * std::cos(n * a));
  };
  double harmonics = 0.0;
  // Clipping both sides alike leaves no even harmonics, so only odd n are summed; an even highest
  // such as 54 ends the sum at 53.
  for (int n = 3; n <= highest; n += 2)
    harmonics += b(n) * b(n);
  // The sum holds squared amplitudes, so 10 log10 here equals 20 log10 of the amplitude ratio.
  return 10.0 * std::log10(harmonics / (b(1) * b(1)));
}

TEST(SupportPartialsTest, ThdOfAClippedSineIsItsFourierSeriesValue) {
  for (double limit : {0.9, 0.5, 0.2}) {
    std::vector<float> x = sound::sine_wave(440.0, 48000);
    for (float& v : x)
      v = std::fmax(std::fmin(v, static_cast<float>(limit)), static_cast<float>(-limit));
    // 54 is the last harmonic of 440 Hz under 24 kHz: 54 x 440 = 23760, while 55 x 440 = 24200.
    EXPECT_NEAR(sound::thd_db(x, 440.0), clipped_sine_thd_db(1.0, limit, 54), 0.05) << limit;
    // With the highest harmonic set to 5, only the third and fifth count on the expected side.
    EXPECT_NEAR(sound::thd_db(x, 440.0, 0, sound::sample_rate, 5), clipped_sine_thd_db(1.0, limit, 5), 0.01) << limit;
  }
}

// ---- Spectrum

TEST(SupportSpectrumTest, FftEqualsTheDirectTransform) {
  dsp_random_seed(3);
  std::vector<std::complex<double>> a(64);
  for (auto& v : a)
    v = {dsp_random() * 0x1p-32 - 0.5, dsp_random() * 0x1p-32 - 0.5};
  // The transform overwrites its argument, so the direct sum needs this copy of the input.
  const std::vector<std::complex<double>> in = a;
  sound::fft(a);
  for (size_t k = 0; k < a.size(); ++k) {
    std::complex<double> direct = 0.0;
    // The factor repeats every 64 steps of k n, so the remainder gives the same value from an
    // angle within one turn and keeps rounding under the 1e-12 tolerance. For k = n = 63, 3969 %
    // 64 = 1.
    for (size_t n = 0; n < in.size(); ++n)
      direct += in[n] * std::polar(1.0, -2.0 * pi * static_cast<double>(k * n % 64) / 64.0);
    EXPECT_NEAR(std::abs(a[k] - direct), 0.0, 1e-12) << k;
  }
}

struct spectrum_case {
  // Position in bins of the 32768-point transform, each about 1.465 Hz wide; a fraction puts the
  // sine between two bins.
  double bin;
  double amplitude;
  double expected_db; // at the loudest bin, the Hann window's scalloping included
};

void PrintTo(const spectrum_case& c, std::ostream* os) { *os << "bin " << c.bin << ", amplitude " << c.amplitude; }

class SupportSpectrum : public testing::TestWithParam<spectrum_case> {};

TEST_P(SupportSpectrum, SineShowsAtItsBinAndLevel) {
  const spectrum_case c = GetParam();
  const double bin_hz = sound::sample_rate / 32768.0;
  // 40000 samples: the spectrum takes the first 32768.
  const sound::spectrum_t s = sound::spectrum(sound::sine_wave(c.bin * bin_hz, 40000, c.amplitude, 0.3));
  // 32768 / 2 + 1 bins, from 0 Hz to half the rate. This is an ASSERT because the lines below
  // index into db.
  ASSERT_EQ(s.db.size(), 16385u);
  EXPECT_EQ(s.bin_hz, bin_hz);
  // At bin 1000.5 the two neighbours are almost level, so that case also needs bin_of to round to
  // the side that loudest_bin picks.
  EXPECT_EQ(s.loudest_bin(), s.bin_of(c.bin * bin_hz));
  EXPECT_NEAR(s.db[s.loudest_bin()], c.expected_db, 0.01);
  EXPECT_LT(s.db[s.loudest_bin() + 40], c.expected_db - 100.0) << "the window's leakage";
}

INSTANTIATE_TEST_SUITE_P(Sines, SupportSpectrum,
                         testing::Values(spectrum_case{300.0, 1.0, 0.0}, spectrum_case{3000.0, 0.5, -6.0206},
                                         spectrum_case{41.0, 0.01, -40.0},
                                         // Half a bin off: Hann's scalloping loss of 1.4243 dB.
                                         spectrum_case{1000.5, 1.0, -1.4243}));

// 750 Hz and its harmonics sit on bin centres of a 65536-point transform: no leakage.
TEST(SupportSpectrumTest, AliasShareOfHarmonicsAndOfAnInharmonicPartial) {
  // 750 Hz is bin 1024 of that transform, and the added partial at 1875 Hz is bin 2560.
  const double f0 = 750.0;
  std::vector<float> x(65536, 0.0f);
  for (int k = 1; k <= 20; ++k)
    x = sum(x, sound::sine_wave(k * f0, x.size(), 0.5 / k));
  EXPECT_LT(sound::alias_share(x, f0), 1e-12);
  // Harmonic power sum (0.5 / k)^2 / 2 over k = 1..20, and one partial halfway between harmonics
  // 2 and 3 with a tenth of it.
  double harmonic_power = 0.0;
  for (int k = 1; k <= 20; ++k)
    harmonic_power += 0.125 / (k * k);
  // A sine of amplitude A has power A^2 / 2, so power P needs amplitude sqrt(2 P). The harmonics
  // sum to about 0.1995, which makes this partial about 0.2.
  x = sum(x, sound::sine_wave(2.5 * f0, x.size(), std::sqrt(2.0 * harmonic_power / 10.0)));
  // The share is taken of the total power, not of the harmonics alone: 0.1 / (1 + 0.1) = 1 / 11.
  EXPECT_NEAR(sound::alias_share(x, f0), 1.0 / 11.0, 1e-6);
}

// ---- Level, health and conversions

TEST(SupportLevelTest, RmsPeakAndDc) {
  // 480 Hz is 100 samples a cycle and 48 whole cycles here, so the mean cancels and the RMS needs
  // no allowance for a partial cycle.
  std::vector<float> x = sound::sine_wave(480.0, 4800, 0.5);
  EXPECT_NEAR(sound::rms(x), 0.5 / std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(sound::dc(x), 0.0, 1e-7);
  for (float& v : x)
    v += 0.25f;
  EXPECT_NEAR(sound::dc(x), 0.25, 1e-6);
  EXPECT_NEAR(sound::peak(x), 0.75f, 1e-6f);
  // The largest magnitude is the negative sample, so the peak must use absolute values; the call
  // with n = 1 must not see it.
  const float negative[] = {0.1f, -0.6f, 0.3f};
  EXPECT_EQ(sound::peak(negative, 3), 0.6f);
  EXPECT_EQ(sound::peak(negative, 1), 0.1f);
}

TEST(SupportLevelTest, FiniteAndHealthySamples) {
  struct health_case {
    float value;
    bool finite;
    bool healthy;
  };
  // The pairs on either side of the limits matter most: min() is the smallest normal float and
  // healthy, while denorm_min() is finite but subnormal and so unhealthy.
  const health_case cases[] = {{0.0f, true, true},
                               {-0.0f, true, true},
                               {std::numeric_limits<float>::min(), true, true},
                               {-1.0f, true, true},
                               {std::numeric_limits<float>::max(), true, true},
                               {std::numeric_limits<float>::denorm_min(), true, false},
                               {-std::numeric_limits<float>::denorm_min(), true, false},
                               {std::numeric_limits<float>::infinity(), false, false},
                               {-std::numeric_limits<float>::infinity(), false, false},
                               {std::numeric_limits<float>::quiet_NaN(), false, false}};
  for (const health_case& c : cases) {
    std::vector<float> x(10, 0.5f);
    // Index 7 lies just past the first seven samples, so the call with n = 7 must return true even
    // for NaN.
    x[7] = c.value;
    EXPECT_EQ(sound::all_finite(x), c.finite) << c.value;
    EXPECT_EQ(sound::all_finite(x.data(), 7), true) << "only the first n";
    EXPECT_EQ(sound::healthy(c.value), c.healthy) << c.value;
    EXPECT_EQ(sound::all_healthy(x), c.healthy) << c.value;
  }
}

// Decibels are of amplitude, 20 log10: a half is -6.02 dB and -40 dB is 0.01. Cents are signed,
// positive when the first frequency is the higher.
TEST(SupportLevelTest, DecibelsAndCents) {
  EXPECT_NEAR(sound::to_db(0.5), -6.0206, 1e-4);
  EXPECT_NEAR(sound::to_db(10.0), 20.0, 1e-12);
  EXPECT_NEAR(sound::from_db(-40.0), 0.01, 1e-15);
  EXPECT_NEAR(sound::from_db(sound::to_db(0.3)), 0.3, 1e-15);
  EXPECT_NEAR(sound::cents(880.0, 440.0), 1200.0, 1e-9);
  EXPECT_NEAR(sound::cents(440.0, 880.0), -1200.0, 1e-9);
  EXPECT_NEAR(sound::cents(466.1637615, 440.0), 100.0, 1e-6);
}

TEST(SupportLevelTest, SecondDifferenceBoundsASineAndShowsALostSample) {
  const double w = 2.0 * pi * 1000.0 / sound::sample_rate;
  std::vector<float> x = sound::sine_wave(1000.0, 4800, 0.8);
  // For a sine, x[n + 1] - 2 x[n] + x[n - 1] = -4 sin^2(w / 2) x[n], so the largest value is at
  // the crest: about 0.0137 here.
  const double bound = 4.0 * 0.8 * std::pow(std::sin(w / 2.0), 2.0);
  EXPECT_LE(sound::largest_second_difference(x), bound + 1e-6);
  EXPECT_GT(sound::largest_second_difference(x), 0.99 * bound);
  // The cut joins samples 999 and 1001. Starting from phase zero, the wave is moving fast enough
  // there to lift the second difference to about 0.07, five times the bound; a cut near a crest
  // would show much less.
  x.erase(x.begin() + 1000);
  EXPECT_GT(sound::largest_second_difference(x), 1.5 * bound);
}

// ---- Renders

constexpr size_t byte_reverb_bypass = 64;

TEST(SupportRenderTest, DefaultPatchPlaysNote69At440HzThroughOneVoiceAndTheEngine) {
  patch_t patch = patch_default();
  patch.data[byte_reverb_bypass] = 1; // dry
  const size_t settle = 400 * synth_dsp_block_size;
  // The generator is seeded again before each render so that all of them draw the same sequence;
  // the exact comparisons of stereo with mono below depend on it.
  dsp_random_seed(7);
  const std::vector<float> voice = sound::render_note(patch, 69, 127, 900);
  dsp_random_seed(7);
  const std::vector<float> engine = sound::render_poly_note(patch, 69, 127, 900);
  for (const std::vector<float>* x : {&voice, &engine}) {
    ASSERT_EQ(x->size(), 900 * synth_dsp_block_size);
    EXPECT_TRUE(sound::all_healthy(*x));
    // Measured from block 400 on, which leaves out the muted start and the onset.
    EXPECT_NEAR(sound::cents(sound::autocorrelation_hz(*x, settle), 440.0), 0.0, 0.1);
    EXPECT_LT(sound::thd_db(*x, 440.0, settle), -60.0);
  }
  // The sine at full level into the main bus, centred: half of it on each side.
  EXPECT_NEAR(sound::amplitude_at(voice, 440.0, settle), 0.5, 0.005);
  dsp_random_seed(7);
  const sound::stereo_t both = sound::render_note_stereo(patch, 69, 127, 900);
  EXPECT_EQ(both.left, voice);
  EXPECT_NEAR(sound::amplitude_at(both.right, 440.0, settle), 0.5, 0.005);
  dsp_random_seed(7);
  EXPECT_EQ(sound::render_poly_note_stereo(patch, 69, 127, 900).left, engine);
  // Exactly zero, not merely quiet, for the first 16 blocks; the next check makes sure that the
  // engine does sound later.
  EXPECT_EQ(sound::peak(engine.data(), 16 * synth_dsp_block_size), 0.0f) << "the new voice's muted blocks";
  EXPECT_GT(sound::peak(engine, settle), 0.1f);
}

} // namespace

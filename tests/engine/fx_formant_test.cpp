// Formant filter and filter bank effects: the bank's four filters peak at their offsets from the
// effect pitch, its resonance bytes give Q 10, 100 and 100,000, silent levels, pitch glides; the
// formant filter's vowels place their first formant, and a closed send leaves only the ringing
// tail. Both fit their instance area.

#include "engine/dsp/dsp_resonator.h"
#include "engine/fx/filter/synth_dsp_fx_filter_bank.h"
#include "engine/fx/filter/synth_dsp_fx_formant_filter.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/fx_fixture.h"
#include "tests/support/sound_measure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace fx_test;
namespace fb = metapatch_fx_filter_bank_param;
namespace ff = metapatch_fx_formant_filter_param;

static_assert(synth_dsp_fx_fits<synth_dsp_fx_filter_bank>);
static_assert(synth_dsp_fx_fits<synth_dsp_fx_formant_filter>);
static_assert(sizeof(synth_dsp_fx_filter_bank) <= synth_dsp_fx_instance_size);
static_assert(sizeof(synth_dsp_fx_formant_filter) <= synth_dsp_fx_instance_size);

double note_hz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

std::vector<float> noise(size_t n, uint32_t seed, float amplitude) {
  dsp_random_seed(seed);
  std::vector<float> x(n);
  for (float& v : x)
    v = amplitude * (static_cast<float>(dsp_random()) * 0x1p-31f - 1.0f);
  return x;
}

// Power spectrum of x[from ..] (Hann window), summed over bands of `half` bins either side of
// each bin: a smoothed view of a noise response.
struct band_power {
  std::vector<double> power;
  double bin_hz;

  band_power(const std::vector<float>& x, size_t from, size_t half) {
    const std::vector<std::complex<double>> a = sound::windowed_fft(x, from);
    const size_t n = a.size();
    bin_hz = sound::sample_rate / static_cast<double>(n);
    std::vector<double> raw(n / 2 + 1);
    for (size_t k = 0; k <= n / 2; ++k)
      raw[k] = std::norm(a[k]);
    power.assign(raw.size(), 0.0);
    for (size_t k = half; k + half < raw.size(); ++k)
      for (size_t j = k - half; j <= k + half; ++j)
        power[k] += raw[j];
  }

  double at(double hz) const { return power[static_cast<size_t>(std::lround(hz / bin_hz))]; }

  // Frequency of the strongest band between `lo` and `hi` Hz.
  double loudest(double lo, double hi) const {
    size_t best = static_cast<size_t>(lo / bin_hz);
    for (size_t k = best; k < static_cast<size_t>(hi / bin_hz); ++k)
      if (power[k] > power[best])
        best = k;
    return static_cast<double>(best) * bin_hz;
  }
};

// ---- Filter bank

TEST(FilterBank, ResonanceBytesGiveQ10And100And100000) {
  EXPECT_FLOAT_EQ(synth_dsp_fx_filter_bank::quality(0.0f), 10.0f);
  EXPECT_FLOAT_EQ(synth_dsp_fx_filter_bank::quality(32.0f), 100.0f);
  EXPECT_FLOAT_EQ(synth_dsp_fx_filter_bank::quality(64.0f), 1000.0f);
  EXPECT_FLOAT_EQ(synth_dsp_fx_filter_bank::quality(127.0f), 100000.0f);
  // Byte 126 reads the curve at 252, between entries.
  EXPECT_NEAR(synth_dsp_fx_filter_bank::quality(126.0f), 10.0f * std::pow(10.0f, 4.0f * 252.0f / 256.0f), 1.0f);
}

// A filter bank with only filter 1 sounding, at `resonance`, pitch source 1 at `note`.
struct single_filter {
  fx_rig r{metapatch_fx::filter_bank};
  explicit single_filter(uint8_t resonance, float note) {
    r.note_sources[1] = note;
    r.record[fb::resonance_1] = resonance;
    r.record[fb::level_1] = 127;
    r.record[fb::level_2] = r.record[fb::level_3] = r.record[fb::level_4] = 0;
    r.settle(0.0f, 500); // smoothers settled: fully wet, level 1, frequency on the note
  }
};

// Quality factor measured from the gain at the centre and at the -3 dB edges f0 (1 +- 1 / 2Q).
double measured_q_from_bandwidth(uint8_t resonance, float note) {
  const double f0 = note_hz(note);
  auto gain = [&](double hz) {
    single_filter s(resonance, note);
    const std::vector<float> in = sine(hz, block * 2000, 0.001f);
    const std::vector<float> out = s.r.run(in);
    return sound::amplitude_at(out, hz, block * 1000) / sound::amplitude_at(in, hz, block * 1000);
  };
  const double centre = gain(f0);
  // The band-pass is symmetric on a log axis: scan the upper edge where the gain falls by 3 dB.
  double lo = f0, hi = f0 * 1.5;
  for (int i = 0; i < 30; ++i) {
    const double mid = 0.5 * (lo + hi);
    (gain(mid) > centre / std::sqrt(2.0) ? lo : hi) = mid;
  }
  const double upper = 0.5 * (lo + hi);
  const double lower = f0 * f0 / upper;
  return f0 / (upper - lower);
}

TEST(FilterBank, MeasuredBandwidthGivesQ10And100) {
  EXPECT_NEAR(measured_q_from_bandwidth(0, 81.0f) / 10.0, 1.0, 0.03);
  EXPECT_NEAR(measured_q_from_bandwidth(32, 81.0f) / 100.0, 1.0, 0.03);
}

TEST(FilterBank, MeasuredRingingGivesQ100000) {
  // The ringing of a band-pass at f0 with quality Q decays as exp(-pi f0 t / Q).
  const float note = 84.0f; // 1047 Hz: a time constant of 30 s
  single_filter s(127, note);
  std::vector<float> in(block * 3000, 0.0f);
  in[0] = 1.0f;
  const std::vector<float> out = s.r.run(in);
  const double f0 = note_hz(note);
  const size_t window = block * 200;
  auto level = [&](size_t from) {
    return sound::amplitude_at(std::vector<float>(out.begin() + static_cast<std::ptrdiff_t>(from),
                                                  out.begin() + static_cast<std::ptrdiff_t>(from + window)),
                               f0);
  };
  const double t = static_cast<double>(block * 2500) / sound::sample_rate;
  const double q = 3.14159265358979 * f0 * t / std::log(level(block * 200) / level(block * 2700));
  EXPECT_NEAR(q / 100000.0, 1.0, 0.05);
  EXPECT_GT(level(block * 2700), 0.0);
}

TEST(FilterBank, NoiseThroughOffsets0And7And12And19PeaksAtThosePitches) {
  const uint8_t offsets[4] = {0, 7, 12, 19};
  const float note = 60.0f;
  const std::vector<float> in = noise(block * 6000, 11, 0.25f);
  // Each filter alone: its loudest band lies on its pitch.
  for (size_t k = 0; k < 4; ++k) {
    fx_rig r(metapatch_fx::filter_bank);
    r.note_sources[1] = note;
    for (size_t j = 0; j < 4; ++j) {
      r.record[fb::semitone_1 + j] = static_cast<uint8_t>(64 + offsets[j]);
      r.record[fb::resonance_1 + j] = 64; // Q 1000
      r.record[fb::level_1 + j] = j == k ? 127 : 0;
    }
    const band_power b(r.run(in), block * 500, 2);
    const double expected = note_hz(note + offsets[k]);
    EXPECT_NEAR(b.loudest(150.0, 2000.0) / expected, 1.0, 0.005) << "filter " << k + 1;
  }
  // All four at once: each pitch stands well above the spectrum a quarter tone either side.
  fx_rig r(metapatch_fx::filter_bank);
  r.note_sources[1] = note;
  for (size_t j = 0; j < 4; ++j) {
    r.record[fb::semitone_1 + j] = static_cast<uint8_t>(64 + offsets[j]);
    r.record[fb::resonance_1 + j] = 64;
    r.record[fb::level_1 + j] = 127;
  }
  const band_power b(r.run(in), block * 500, 2);
  for (uint8_t o : offsets) {
    const double hz = note_hz(note + o);
    const double quarter = std::pow(2.0, 0.5 / 12.0);
    EXPECT_GT(sound::to_db(std::sqrt(b.at(hz) / b.at(hz * quarter))), 20.0) << int(o);
    EXPECT_GT(sound::to_db(std::sqrt(b.at(hz) / b.at(hz / quarter))), 20.0) << int(o);
  }
}

TEST(FilterBank, PitchSourceAndFineBytesMoveTheFilters) {
  fx_rig r(metapatch_fx::filter_bank);
  r.record[fb::pitch_source] = 0; // the fixed note 64
  r.record[fb::semitone_2] = 76;  // + 12
  r.record[fb::fine_3] = 127;     // + 1 semitone
  r.record[fb::fine_4] = 0;       // - 1 semitone
  r.settle(0.0f, 200);
  const auto& f = r.as<synth_dsp_fx_filter_bank>().frequency;
  EXPECT_NEAR(f[0] * 48000.0f, note_hz(64.0), 0.01);
  EXPECT_NEAR(f[1] * 48000.0f, note_hz(76.0), 0.01);
  EXPECT_NEAR(f[2] * 48000.0f, note_hz(65.0), 0.01);
  EXPECT_NEAR(f[3] * 48000.0f, note_hz(63.0), 0.01);
}

TEST(FilterBank, PitchesGlideOver5Ms) {
  fx_rig r(metapatch_fx::filter_bank);
  r.note_sources[1] = 60.0f;
  r.settle(0.0f, 100);
  const float from = r.as<synth_dsp_fx_filter_bank>().frequency[0];
  r.note_sources[1] = 72.0f;
  r.settle(0.0f, 1);
  const float to = static_cast<float>(note_hz(72.0) / 48000.0);
  EXPECT_NEAR(r.as<synth_dsp_fx_filter_bank>().frequency[0], to + (from - to) * 0.2510759f, 1e-7f);
  r.settle(0.0f, 5); // 6 ms: within 0.1 % of the new pitch
  EXPECT_NEAR(r.as<synth_dsp_fx_filter_bank>().frequency[0] / to, 1.0f, 1e-3f);
}

TEST(FilterBank, AllLevelsAtZeroSilenceTheWetSignal) {
  fx_rig r(metapatch_fx::filter_bank);
  for (size_t k = 0; k < 4; ++k)
    r.record[fb::level_1 + k] = 0;
  const std::vector<float> out = r.run(noise(block * 1000, 5, 0.8f));
  // dry_wet 127: the bus becomes silent, but for the dry share that the wet gain's one-pole
  // leaves where it comes to rest a few dozen ulps short of 1.
  EXPECT_LT(sound::peak(out, block * 900), 1e-4f);
  // At dry_wet 0 the bus passes (the wet gain never leaves 0).
  fx_rig dry(metapatch_fx::filter_bank);
  dry.record[fb::dry_wet] = 0;
  const std::vector<float> in = noise(block * 100, 6, 0.8f);
  EXPECT_EQ(dry.run(in), in);
}

TEST(FilterBank, LoudInputAtFullResonanceStaysWithinTheSoftClip) {
  fx_rig r(metapatch_fx::filter_bank);
  for (size_t k = 0; k < 4; ++k) {
    r.record[fb::resonance_1 + k] = 127;
    r.record[fb::level_1 + k] = 127;
  }
  const std::vector<float> out = r.run(sine(note_hz(60.0), block * 2000, 4.0f));
  EXPECT_TRUE(sound::all_healthy(out));
  EXPECT_LE(sound::peak(out, block * 500), 1.001f); // once the dry share has faded
  EXPECT_GT(sound::peak(out, block * 1000), 0.9f);
}

// ---- Formant filter

// Loudest band of noise through the formant filter, fully wet, at `vowel` and `age`.
double formant_peak_hz(uint8_t vowel, uint8_t age) {
  fx_rig r(metapatch_fx::formant_filter);
  r.record[ff::dry_wet] = 127;
  r.record[ff::vowel] = vowel;
  r.record[ff::age] = age;
  const band_power b(r.run(noise(block * 3000, 7, 0.3f)), block * 300, 4);
  return b.loudest(200.0, 6000.0);
}

// Frequency of a formant pitch in 1/128 semitone, 12 semitones above its note number.
double formant_hz(int32_t pitch) {
  return note_hz(static_cast<double>(pitch + 1536) / 128.0);
}

TEST(FormantFilter, VowelsPlaceTheirFirstFormant) {
  // Age 0 is row 0; vowel 0 is A (formant 1 at 9519), vowel 0.75 is O (8620).
  EXPECT_NEAR(sound::cents(formant_peak_hz(0, 0), formant_hz(9519)), 0.0, 60.0);
  EXPECT_NEAR(sound::cents(formant_peak_hz(96, 0), formant_hz(8620)), 0.0, 60.0);
  // Vowel 0.5 is I, whose first formant (7579) is far weaker than its second (11891).
  EXPECT_NEAR(sound::cents(formant_peak_hz(64, 0), formant_hz(7579)), 0.0, 60.0);
}

TEST(FormantFilter, ClosedSendLeavesOnlyTheRingingTail) {
  fx_rig r(metapatch_fx::formant_filter);
  r.record[ff::dry_wet] = 127;
  const std::vector<float> in = noise(block * 600, 8, 0.5f);
  const std::vector<float> open = r.run(in);
  EXPECT_GT(sound::rms(open, block * 300), 0.01f);
  r.record[ff::send] = 0;
  const std::vector<float> closed = r.run(in);
  EXPECT_GT(sound::rms(std::vector<float>(closed.begin(), closed.begin() + block * 5)), 0.001f); // the tail
  EXPECT_LT(sound::rms(closed, block * 500), 1e-4f);
}

TEST(FormantFilter, VowelAndAgeFollowTheirBytesOver50Ms) {
  fx_rig r(metapatch_fx::formant_filter);
  r.record[ff::vowel] = 127;
  r.record[ff::age] = 0;
  r.settle(0.0f, 1);
  const auto& f = r.as<synth_dsp_fx_formant_filter>();
  EXPECT_FLOAT_EQ(f.vowel, 1.0f - 0.8709245f);
  EXPECT_EQ(f.age, 0.0f);
  r.settle(0.0f, 200);
  EXPECT_NEAR(f.vowel, 1.0f, 1e-6f);
}

} // namespace

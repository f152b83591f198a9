// Formant filter and filter bank effects: the bank's four filters peak at their offsets from the
// effect pitch, its resonance bytes give Q 10, 100 and 100,000, silent levels, pitch glides; the
// formant filter's vowels place their first formant, and a closed send leaves only the ringing
// tail. Both fit their instance area, and both end in exact zeros once their input has stopped, so
// that a voice through them is freed.

#include "engine/dsp/dsp_resonator.h"
#include "engine/fx/filter/synth_dsp_fx_filter_bank.h"
#include "engine/fx/filter/synth_dsp_fx_formant_filter.h"
#include "patch/dsp_random.h"
#include "patch/factory_bank.h"
#include "patch/metapatch_modules.h"
#include "patch/patch_bank.h"
#include "patch/patch_transaction.h"
#include "tests/engine/fx_fixture.h"
#include "tests/engine/poly_fixture.h"
#include "tests/support/sound_measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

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

// The ringing ends in exact zeros (flush-to-zero alone would freeze it near 1e-36), not before it
// has fallen below 2^-32. Resonance 50 at C2 (Q 365) is meant to ring for tens of seconds.
TEST(FilterBank, RingingEndsInExactZeros) {
  struct ring_case {
    uint8_t resonance;
    float note;
    size_t after_s, within_s; // the ringing stops between these times
  };
  const ring_case cases[] = {{0, 60.0f, 0, 1}, {32, 96.0f, 0, 1}, {50, 36.0f, 20, 60}, {64, 48.0f, 30, 80}};
  for (const ring_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "resonance " << int(c.resonance) << " at note " << c.note);
    fx_rig r(metapatch_fx::filter_bank);
    r.note_sources[1] = c.note;
    for (size_t k = 0; k < 4; ++k)
      r.record[fb::resonance_1 + k] = c.resonance;
    r.run(noise(block * 1000, 4, 0.8f));
    const std::vector<float> silence(block, 0.0f);
    std::vector<float> before, out = r.run(silence);
    size_t blocks = 1;
    for (; sound::peak(out) != 0.0f && blocks < c.within_s * 1000; ++blocks) {
      before = out;
      out = r.run(silence);
    }
    EXPECT_EQ(sound::peak(out), 0.0f);
    EXPECT_LT(sound::peak(before), 1e-8f);
    EXPECT_EQ(sound::peak(r.run(std::vector<float>(block * 100, 0.0f))), 0.0f);
    EXPECT_GE(blocks, c.after_s * 1000);
  }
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

// Noise (or silence) through the formant filter, then silence: the filters ring down, then stop in
// exact zeros after ring_down_blocks. Left alone, the 16-bit filters kept a limit cycle or an
// offset for ever (U, young: about -80 dB of DC).
struct formant_release_case {
  const char* name;
  uint8_t vowel, age, send, dry_wet, bus;
  float amplitude;
};

const formant_release_case formant_release_cases[] = {
    {"A, old", 0, 0, 127, 127, 0, 1.0f},
    {"A, young", 0, 127, 127, 127, 0, 1.0f},
    {"U, old", 127, 0, 127, 127, 0, 1.0f},
    {"U, young", 127, 127, 127, 127, 0, 1.0f},
    {"U, young, quiet input", 127, 127, 127, 127, 0, 0.01f},
    {"I, old: the lowest formant, the slowest to ring down", 64, 0, 127, 127, 0, 1.0f},
    {"defaults", 64, 64, 127, 64, 0, 0.5f},
    {"send 1", 64, 64, 1, 127, 0, 1.0f},
    {"aux bus, Spirit Whistle's bytes", 30, 70, 127, 100, 1, 0.5f},
};

TEST(FormantFilter, FallsToExactZerosOnceItsInputHasRungDown) {
  constexpr size_t sounding = 300, ring_down = synth_dsp_fx_formant_filter::ring_down_blocks;
  for (const formant_release_case& c : formant_release_cases) {
    SCOPED_TRACE(c.name);
    fx_rig r(metapatch_fx::formant_filter);
    r.record[ff::bus] = c.bus;
    r.record[ff::send] = c.send;
    r.record[ff::dry_wet] = c.dry_wet;
    r.record[ff::vowel] = c.vowel;
    r.record[ff::age] = c.age;
    std::vector<float> in = noise(block * sounding, 9, c.amplitude);
    in.resize(block * (sounding + ring_down + 200), 0.0f);
    std::vector<float> out;
    if (c.bus)
      r.run(std::vector<float>(in.size(), 0.0f), &in, &out);
    else
      out = r.run(in);
    const auto blocks = [&](size_t from, size_t to) {
      return std::vector<float>(out.begin() + static_cast<std::ptrdiff_t>(block * from),
                                out.begin() + static_cast<std::ptrdiff_t>(block * to));
    };
    EXPECT_GT(sound::rms(blocks(sounding, sounding + 5)), 1e-4f); // the tail rings on
    // Where the states clear, the tail has long fallen to the filters' rounding floor.
    EXPECT_LT(sound::peak(blocks(sounding + ring_down - 100, sounding + ring_down - 1)), 2e-3f);
    EXPECT_EQ(sound::peak(out, block * (sounding + ring_down)), 0.0f);
  }
}

// The filters run as they stand while the send is silent for less than the ring-down: their
// states then follow the bare filters', and clear on the block after.
TEST(FormantFilter, FiltersRunUntouchedUntilTheRingDownIsOver) {
  fx_rig r(metapatch_fx::formant_filter);
  r.record[ff::vowel] = 127;
  r.record[ff::age] = 127;
  r.run(noise(block * 300, 10, 1.0f));
  auto& f = r.as<synth_dsp_fx_formant_filter>();
  dsp_braids_vfof bare = f.formants;
  const size_t quiet = synth_dsp_fx_formant_filter::ring_down_blocks - 1;
  r.settle(0.0f, quiet);
  std::vector<float> zeros(block * quiet, 0.0f);
  bare.process_fx(zeros.data(), zeros.size());
  EXPECT_EQ(std::memcmp(f.formants.state, bare.state, sizeof bare.state), 0);
  const int16_t rest[dsp_braids_vfof::formant_count][2] = {};
  EXPECT_NE(std::memcmp(f.formants.state, rest, sizeof rest), 0); // the floor is not 0
  EXPECT_EQ(r.settle(0.0f, 1), 0.0f);
  EXPECT_EQ(std::memcmp(f.formants.state, rest, sizeof rest), 0);
}

// ---- Through a voice

patch_t with_formant_filter(uint8_t vowel, uint8_t age) {
  patch_t p = patch_default();
  *patch_param(p.data, {patch_section_general, metapatch_general::reverb, metapatch_general_reverb_param::send}) = 0;
  patch_update_t update;
  const auto set = [&](uint8_t param, uint8_t value) {
    const metapatch_param_coords_t at = {patch_section_fx, 0, param};
    metapatch_set_param_value(p.data, &at, value, update);
  };
  set(0, metapatch_fx::formant_filter);
  set(ff::dry_wet, 127);
  set(ff::vowel, vowel);
  set(ff::age, age);
  return p;
}

// Spirit Whistle as it sounds without the offset filter that follows its formant filter.
patch_t spirit_whistle_alone() {
  std::vector<patch_t> bank(patch_bank_capacity);
  bank.resize(patch_bank_read(bank.data(), factory_bank_data, factory_bank_data_size));
  patch_t p = patch_default();
  for (const patch_t& q : bank)
    if (std::strcmp(q.name, "Spirit Whistle") == 0)
      p = q;
  EXPECT_EQ(*patch_param(p.data, {patch_section_fx, 0, 0}), metapatch_fx::formant_filter);
  patch_update_t update;
  const metapatch_param_coords_t kind = {patch_section_fx, 2, 0};
  metapatch_set_param_value(p.data, &kind, metapatch_fx::none, update);
  return p;
}

// A four-note chord held half a second and released: the voices fall to exact zeros and are
// freed (the default sine through U, young used to keep three or four voices at -70 dBFS).
TEST(FormantFilterVoice, ReleasedChordFallsSilentAndFreesItsVoices) {
  struct chord_case {
    const char* name;
    patch_t patch;
    uint8_t root;
    size_t release_ms; // the voices' own release, then 200 ms of silence
  };
  const chord_case cases[] = {
      {"sine, A, old", with_formant_filter(0, 0), 48, 2000},
      {"sine, U, old", with_formant_filter(127, 0), 48, 2000},
      {"sine, A, young", with_formant_filter(0, 127), 48, 2000},
      {"sine, U, young", with_formant_filter(127, 127), 36, 2000},
      {"sine, U, young", with_formant_filter(127, 127), 60, 2000},
      {"Spirit Whistle without its offset filter", spirit_whistle_alone(), 48, 6000},
  };
  const uint8_t chord[] = {0, 4, 7, 12};
  for (const chord_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << ", root " << int(c.root));
    dsp_random_seed(1);
    poly_test::poly_rig rig;
    rig.patch = c.patch;
    rig.run(); // the patch taken up
    for (uint8_t d : chord)
      rig.send({0x90, static_cast<uint8_t>(c.root + d), 100});
    EXPECT_GT(sound::rms(rig.render(500), block * 100), 1e-3f);
    for (uint8_t d : chord)
      rig.send({0x80, static_cast<uint8_t>(c.root + d), 0});
    rig.run(c.release_ms);
    EXPECT_EQ(sound::peak(rig.render(500)), 0.0f);
    EXPECT_EQ(rig.used_voices(), 0u);
  }
}

} // namespace

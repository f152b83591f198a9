// FM operator effect: the level from its own `expression` target or the general expression (and
// silence with neither), the same pitch at 1x, 2x and 4x, the index scale and damping, the
// through-zero limits, the damping curves and the instance size.

#include "engine/fx/fm/dsp_fm_operator.h"
#include "engine/fx/fm/synth_dsp_fx_fm_operator.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/fx_fixture.h"
#include "tests/engine/heap_counter.h"
#include "tests/engine/voice_fixture.h"
#include "tests/support/sound_measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using namespace fx_test;
namespace p = metapatch_fx_fm_operator_param;

static_assert(synth_dsp_fx_fits<synth_dsp_fx_fm_operator>);
static_assert(sizeof(synth_dsp_fx_fm_operator) <= synth_dsp_fx_instance_size);

double note_hz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Maps the effect's `expression` extra target (code 0 of module 11) to `value` through slot 3.
void map_expression(fx_rig& r, float value) {
  r.slots.module[3] = 11;
  r.slots.code[3] = 0;
  r.slots.target[3] = nullptr;
  r.slots.value[3] = value;
}

std::vector<float> noise(size_t n, uint32_t seed, float amplitude = 0.5f) {
  dsp_random_seed(seed);
  std::vector<float> x(n);
  for (float& v : x)
    v = amplitude * (static_cast<float>(dsp_random()) * 0x1p-31f - 1.0f);
  return x;
}

TEST(FmOperator, SilentWithNothingMappedToEitherExpression) {
  fx_rig r(metapatch_fx::fm_operator);
  ASSERT_NE(r.fx, nullptr);
  const std::vector<float> out = r.run(noise(block * 400, 3));
  for (float v : out)
    ASSERT_EQ(v, 0.0f);
  // A slot for another module's expression, or this one's at -9999 or below, does not count.
  fx_rig s(metapatch_fx::fm_operator);
  s.slots.module[0] = 12;
  s.slots.value[0] = 1.0f;
  map_expression(s, -9999.0f);
  for (float v : s.run(noise(block * 200, 4)))
    ASSERT_EQ(v, 0.0f);
}

// The operator's sine peaks at 1, which the soft clip turns into 28 / 36.
constexpr float sine_peak = 28.0f / 36.0f;

TEST(FmOperator, LevelFollowsTheEffectExpressionElseTheGeneralExpression) {
  const std::vector<float> silence(block * 400, 0.0f);
  fx_rig general(metapatch_fx::fm_operator);
  general.expression_levels[1] = 0.5f;
  EXPECT_NEAR(sound::peak(general.run(silence), block * 200), 0.5f * sine_peak, 0.005f);
  // The one-pole comes to rest a few dozen ulps short of its target.
  EXPECT_NEAR(general.as<synth_dsp_fx_fm_operator>().level_gain, 0.5f, 1e-5f);

  fx_rig own(metapatch_fx::fm_operator);
  own.expression_levels[1] = 0.5f; // overridden by the effect's own target
  map_expression(own, 0.25f);
  EXPECT_NEAR(sound::peak(own.run(silence), block * 200), 0.25f * sine_peak, 0.005f);

  // Not clamped: a level of 2 doubles the soft-clipped oscillator.
  fx_rig loud(metapatch_fx::fm_operator);
  map_expression(loud, 2.0f);
  EXPECT_NEAR(sound::peak(loud.run(silence), block * 200), 2.0f * sine_peak, 0.02f);

  // -9999 falls back to the general expression.
  fx_rig fallback(metapatch_fx::fm_operator);
  fallback.expression_levels[1] = 0.75f;
  map_expression(fallback, -10000.0f);
  EXPECT_NEAR(sound::peak(fallback.run(silence), block * 200), 0.75f * sine_peak, 0.005f);
}

TEST(FmOperator, TheLevelRisesOver25MsFromZero) {
  fx_rig r(metapatch_fx::fm_operator);
  map_expression(r, 1.0f);
  r.settle(0.0f, 1);
  // 48 steps of the 25 ms one-pole from 0 toward 1.
  EXPECT_NEAR(r.as<synth_dsp_fx_fm_operator>().level_gain, 1.0 - std::pow(0.9942582, 48.0), 1e-5);
}

// Frequency of the operator at `note` with oversampling byte `mode`, the bus silent (no
// modulation) or carrying a sine one octave below the operator, index 0.5 x scale.
double operator_hz(uint8_t mode, float note, bool modulated, uint8_t waveform = 0) {
  fx_rig r(metapatch_fx::fm_operator);
  map_expression(r, 1.0f);
  r.note_sources[1] = note;
  r.record[p::oversampling] = mode;
  r.record[p::waveform] = waveform;
  const size_t n = block * 1100;
  const std::vector<float> in = modulated ? sine(note_hz(note) * 0.5, n, 0.5f) : std::vector<float>(n, 0.0f);
  const std::vector<float> out = r.run(in);
  return sound::autocorrelation_hz(out, block * 500, sound::sample_rate, 0.4 * note_hz(note));
}

TEST(FmOperator, SamePitchAtEveryOversamplingRatio) {
  for (float note : {45.0f, 60.0f, 69.0f, 84.5f, 100.0f}) {
    for (uint8_t mode : {0, 1, 2}) {
      const double hz = operator_hz(mode, note, false);
      EXPECT_NEAR(hz / note_hz(note), 1.0, 0.005) << "note " << note << " mode " << int(mode);
      // With a modulator an octave down, the waveform repeats at the modulator's period.
      const double fm_hz = operator_hz(mode, note, true);
      EXPECT_NEAR(fm_hz / (0.5 * note_hz(note)), 1.0, 0.005) << "fm note " << note << " mode " << int(mode);
    }
  }
  // And for the saw, whose steps carry the band-limiting corrections.
  for (uint8_t mode : {0, 1, 2})
    EXPECT_NEAR(operator_hz(mode, 57.0f, false, 64) / note_hz(57.0), 1.0, 0.005) << int(mode);
}

TEST(FmOperator, OversamplingKeepsAliasesOfAHardSawDown) {
  // An unmodulated saw at 4.7 kHz: at 4x less of its power folds back between its harmonics.
  auto aliases = [](uint8_t mode) {
    fx_rig r(metapatch_fx::fm_operator);
    map_expression(r, 1.0f);
    r.note_sources[1] = 102.0f; // about 4.7 kHz
    r.record[p::oversampling] = mode;
    r.record[p::waveform] = 64; // saw
    r.record[p::modulation_index] = 0;
    const std::vector<float> out = r.run(std::vector<float>(block * 1400, 0.0f));
    return sound::alias_share(out, note_hz(102.0), block * 600);
  };
  EXPECT_LT(aliases(2), aliases(0));
}

TEST(FmOperator, ScaleByteGivesTheIndexScale) {
  EXPECT_EQ(synth_dsp_fx_fm_operator::scale(127.0f), 100.0f);
  EXPECT_EQ(synth_dsp_fx_fm_operator::scale(126.0f), 98.453125f);
  EXPECT_EQ(synth_dsp_fx_fm_operator::scale(8.0f), 7.1875f);
  EXPECT_EQ(synth_dsp_fx_fm_operator::scale(0.0f), 1.0f);
}

TEST(FmOperator, DampingCurvesMatchTheirFormulas) {
  for (size_t i = 0; i < 64; ++i) {
    const double x = static_cast<double>(i) / 63.0;
    EXPECT_EQ(dsp_fm_operator_damping_linear[i], static_cast<float>(x)) << i;
    EXPECT_EQ(dsp_fm_operator_damping_convex[i], static_cast<float>((std::pow(10000.0, x) - 1.0) / 9999.0)) << i;
  }
  EXPECT_EQ(dsp_fm_operator_damping_linear[64], 1.0f);
  EXPECT_EQ(dsp_fm_operator_damping_convex[64], 1.0f);
}

TEST(FmOperator, DampingScalesTheIndexTowardHighNotes) {
  for (float pitch : {1.0f, 30.0f, 64.0f, 100.0f, 127.0f}) {
    const float f = pitch / 127.0f;
    EXPECT_EQ(dsp_fm_operator::damping_amount(0.0f, pitch), 0.0f);
    EXPECT_NEAR(dsp_fm_operator::damping_amount(0.25f, pitch), 0.5f * f, 1e-6f);
    EXPECT_NEAR(dsp_fm_operator::damping_amount(0.5f, pitch), f, 1e-6f);
    // At full damping the convex curve: 10000^f - 1 over 9999.
    EXPECT_NEAR(dsp_fm_operator::damping_amount(1.0f, pitch), (std::pow(10000.0f, f) - 1.0f) / 9999.0f, 2e-3f);
  }
  // The index factor after a settled call at damping 0.5 is 1 - f: 0 at the top note.
  dsp_fm_operator op;
  float x[48] = {};
  for (int i = 0; i < 300; ++i)
    op.process(x, x, 48, 127.0f, 0.0f, 1.0f, 0.0f, 0.5f, true);
  EXPECT_NEAR(op.previous_index_factor, 0.0f, 1e-5f);
}

TEST(FmOperator, ThroughZeroLimits) {
  // Without through-zero a strongly negative modulator holds the increment at 0.001 (48 Hz).
  fx_rig r(metapatch_fx::fm_operator);
  map_expression(r, 1.0f);
  r.record[p::through_zero] = 0;
  r.record[p::modulation_index] = 127;
  r.record[p::scale] = 127;
  const std::vector<float> out = r.run(std::vector<float>(block * 1500, -1.0f));
  EXPECT_NEAR(sound::zero_crossing_hz(out, block * 500), 48.0, 0.2);

  // With through-zero the phase runs backwards: index 2 and a modulator of -1 give -increment.
  dsp_fm_operator op;
  std::vector<float> in(48, -1.0f), y(48);
  for (int i = 0; i < 400; ++i)
    op.process(in.data(), y.data(), 48, 69.0f, 0.0f, 2.0f, 0.0f, 0.0f, true);
  const float before = op.va.phase;
  op.process(in.data(), y.data(), 1, 69.0f, 0.0f, 2.0f, 0.0f, 0.0f, true);
  float step = op.va.phase - before;
  if (step > 0.5f)
    step -= 1.0f;
  EXPECT_NEAR(step, -440.0f / 48000.0f, 2e-5f);
  // The same settings without through-zero stop at the lower limit.
  dsp_fm_operator forward;
  for (int i = 0; i < 400; ++i)
    forward.process(in.data(), y.data(), 48, 69.0f, 0.0f, 2.0f, 0.0f, 0.0f, false);
  const float start = forward.va.phase;
  forward.process(in.data(), y.data(), 1, 69.0f, 0.0f, 2.0f, 0.0f, 0.0f, false);
  EXPECT_NEAR(forward.va.phase - start, 0.001f, 1e-6f);
}

TEST(FmOperator, FirstBlockRampsTheIncrementDownFromOne) {
  dsp_fm_operator op;
  EXPECT_EQ(op.previous_increment, 1.0f);
  EXPECT_EQ(op.previous_index_factor, 1.0f);
  EXPECT_TRUE(op.va.triangle_rising);
  EXPECT_TRUE(op.va.pulse_high);
  float x[48] = {};
  op.process(x, x, 48, 60.0f, 0.0f, 0.0f, 0.0f, 0.0f, true);
  EXPECT_FLOAT_EQ(op.previous_increment, static_cast<float>(note_hz(60.0) / 48000.0));
  for (float v : x)
    ASSERT_TRUE(std::isfinite(v));
}

// Full index, scale, self-modulation and damping on loud noise, every waveform at every ratio:
// finite and normal, within the soft clip at 1x (the 2x and 4x down-converters may overshoot the
// clipped steps a little), and no block allocates.
TEST(FmOperator, SelfModulationAndEveryWaveformStayBoundedWithoutAllocating) {
  uint64_t heap = 0;
  const std::vector<float> in = noise(block * 200, 9, 1.0f);
  for (uint8_t mode : {0, 1, 2}) {
    for (uint8_t waveform : {0, 32, 64, 96, 127}) {
      fx_rig r(metapatch_fx::fm_operator);
      map_expression(r, 1.0f);
      r.record[p::oversampling] = mode;
      r.record[p::waveform] = waveform;
      r.record[p::selfmod] = 127;
      r.record[p::modulation_index] = 127;
      r.record[p::scale] = 127;
      r.record[p::damping] = 100;
      float peak = 0.0f;
      for (size_t b = 0; b < in.size() / block; ++b) {
        std::memcpy(r.main_bus, &in[b * block], sizeof(r.main_bus));
        const uint64_t before = velor_test_heap_calls();
        r.fx->process(r.param);
        heap += velor_test_heap_calls() - before;
        ASSERT_TRUE(sound::all_healthy(r.main_bus, block));
        peak = std::max(peak, sound::peak(r.main_bus, block));
      }
      EXPECT_LE(peak, mode == 0 ? 1.0f : 1.3f) << int(mode) << " " << int(waveform);
    }
  }
  EXPECT_EQ(heap, 0u);
}

// Random bytes (one in eight a slot reference) and wild slot values with the level mapped, so
// that the fuzzed oscillator is heard: every sample finite and normal.
TEST(FmOperator, RandomBytesWithTheLevelMappedKeepTheOutputHealthy) {
  dsp_random_seed(31);
  fx_rig r(metapatch_fx::fm_operator);
  for (size_t b = 0; b < 6000; ++b) {
    if (b % 20 == 0) {
      for (size_t k = 1; k < 20; ++k)
        r.record[k] = voice_test::random_param_byte();
      for (float& v : r.slots.value)
        v = voice_test::random_below(10) == 0 ? std::nanf("") : voice_test::random_unit() * 400.0f - 100.0f;
      map_expression(r, voice_test::random_unit() * 4.0f - 2.0f);
      for (float& n : r.note_sources)
        n = voice_test::random_unit() * 160.0f - 10.0f;
    }
    const float level = voice_test::random_below(4) == 0 ? 8.0f : 1.0f;
    for (size_t i = 0; i < block; ++i) {
      r.main_bus[i] = level * (voice_test::random_unit() * 2.0f - 1.0f);
      r.aux_bus[i] = voice_test::random_unit() * 2.0f - 1.0f;
    }
    r.fx->process(r.param);
    ASSERT_TRUE(sound::all_healthy(r.main_bus, block)) << "block " << b;
    ASSERT_TRUE(sound::all_healthy(r.aux_bus, block)) << "block " << b;
  }
  const dsp_fm_operator& op = r.as<synth_dsp_fx_fm_operator>().op;
  for (float v : {op.va.phase, op.va.saw_next, op.va.pulse_next, op.va.triangle_next, op.last_output})
    EXPECT_TRUE(std::isfinite(v));
}

} // namespace

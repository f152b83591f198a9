#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/dsp/dsp_sine_tables.h"
#include "engine/osc/basic/synth_dsp_osc_sawtooth.h"
#include "engine/osc/basic/synth_dsp_osc_sine.h"
#include "engine/osc/basic/synth_dsp_osc_square.h"
#include "engine/osc/basic/synth_dsp_osc_triangle.h"
#include "engine/osc/basic/synth_dsp_osc_va.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch_modules.h"
#include "tests/support/module_rig.h"
#include "tests/support/sound_measure.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr size_t block = 48;
constexpr double rate = 48000.0;
constexpr double pi = 3.14159265358979323846;

// A voice's argument record around one oscillator.
struct osc_fixture : module_rig::inputs {
  uint8_t record[patch_osc_slot_size] = {};
  float out[block] = {};
  synth_dsp_osc_process_param_t param = {};

  osc_fixture(uint8_t ordinal, float note, uint8_t byte4 = 0) {
    record[0] = ordinal;
    record[1] = 1; // played pitch
    record[2] = 64;
    record[3] = 64;
    record[4] = byte4;
    note_sources[1] = note;
    param = module_rig::osc_param(*this, record, out);
  }

  std::vector<float> render(synth_dsp_osc& osc, size_t blocks) {
    std::vector<float> x;
    x.reserve(blocks * block);
    for (size_t b = 0; b < blocks; ++b) {
      osc.process(param);
      x.insert(x.end(), out, out + block);
    }
    return x;
  }
};

using sound::alias_share;
using sound::partial_hz_near;
using sound::windowed_amplitude_at;

TEST(BasicOscTest, SineAtNote69Is440HzAndPure) {
  osc_fixture f(34, 69.0f);
  synth_dsp_osc_sine osc;
  f.render(osc, 20);
  EXPECT_EQ(osc.increment, dsp_osc_lut_note_increment[69]);
  EXPECT_NEAR(osc.increment, 0.0091666663f, 1e-9f);
  const std::vector<float> x = f.render(osc, 2000);
  const double hz = partial_hz_near(x, 440.0);
  EXPECT_NEAR(hz, 440.0, 0.05);
  EXPECT_NEAR(windowed_amplitude_at(x, hz), 1.0, 1e-3);
  EXPECT_LT(sound::thd_db(x, hz, 0, rate, 10), -80.0);
}

TEST(BasicOscTest, FirstBlockGlidesFrom48Hz) {
  osc_fixture f(34, 69.0f);
  synth_dsp_osc_sine osc;
  f.render(osc, 1);
  const double target = dsp_osc_lut_note_increment[69];
  // Sum of previous + (target - previous) k / 48 over k = 1..48, starting at phase 0.
  EXPECT_NEAR(osc.phase, 48 * 0.001 + (target - 0.001) * 24.5, 1e-6);
}

TEST(BasicOscTest, SawHarmonicsFallAsOneOverK) {
  osc_fixture f(37, 69.0f);
  synth_dsp_osc_sawtooth osc;
  f.render(osc, 20);
  const std::vector<float> x = f.render(osc, 2000);
  const double f0 = partial_hz_near(x, 440.0);
  const double a1 = windowed_amplitude_at(x, f0);
  EXPECT_NEAR(a1, 2.0 / pi, 0.02);
  for (int k = 2; k <= 10; ++k) {
    const double db = 20.0 * std::log10(windowed_amplitude_at(x, k * f0) / a1 * k);
    EXPECT_NEAR(db, 0.0, 0.5) << "harmonic " << k;
  }
}

struct duty_case {
  uint8_t width_byte;
  float note;
  double width; // expected low fraction; 0 means 2 f, 1 means 1 - 2 f
};

void PrintTo(const duty_case& c, std::ostream* os) {
  *os << "width byte " << int(c.width_byte) << " at note " << c.note;
}

class SquareDuty : public testing::TestWithParam<duty_case> {};

// The square is low on [0, width) and high after it: its mean is 1 - 2 width.
TEST_P(SquareDuty, MeanGivesTheWidth) {
  const duty_case c = GetParam();
  osc_fixture f(36, c.note, c.width_byte);
  synth_dsp_osc_square osc;
  f.render(osc, 300); // the width smoother settles
  const double mean = sound::dc(f.render(osc, 4000));
  const double freq = dsp_osc_lut_note_increment[static_cast<int>(c.note)];
  double width = c.width;
  if (width == 0.0)
    width = 2.0 * freq;
  else if (width == 1.0)
    width = 1.0 - 2.0 * freq;
  EXPECT_NEAR(mean, 1.0 - 2.0 * width, 0.004);
}

INSTANTIATE_TEST_SUITE_P(Cases, SquareDuty,
                         testing::Values(duty_case{64, 60.0f, 0.5}, duty_case{32, 60.0f, 0.25},
                                         duty_case{96, 48.0f, 0.75}, duty_case{0, 60.0f, 0.0},
                                         duty_case{127, 60.0f, 1.0},
                                         // Both bounds cross at the top: the upper one wins.
                                         duty_case{64, 127.0f, 1.0}, duty_case{0, 127.0f, 1.0}),
                         [](const testing::TestParamInfo<duty_case>& info) {
                           return "width" + std::to_string(info.param.width_byte) + "_note" +
                                  std::to_string(static_cast<int>(info.param.note));
                         });

TEST(BasicOscTest, BandLimitedShapesAliasFarLessThanNaiveOnes) {
  for (float note : {96.0f, 108.0f, 118.0f}) {
    const double inc = dsp_osc_lut_note_increment[static_cast<int>(note)];
    const double f0 = inc * rate;
    std::vector<float> naive_saw, naive_square;
    double phase = 0.0;
    for (int i = 0; i < 65536; ++i) {
      phase += inc;
      if (phase >= 1.0)
        phase -= 1.0;
      naive_saw.push_back(static_cast<float>(2.0 * phase - 1.0));
      naive_square.push_back(phase < 0.5 ? -1.0f : 1.0f);
    }
    osc_fixture fs(37, note), fq(36, note, 64);
    synth_dsp_osc_sawtooth saw;
    synth_dsp_osc_square square;
    fs.render(saw, 300);
    fq.render(square, 300);
    const double saw_db = 10.0 * std::log10(alias_share(fs.render(saw, 1366), f0));
    const double square_db = 10.0 * std::log10(alias_share(fq.render(square, 1366), f0));
    const double naive_saw_db = 10.0 * std::log10(alias_share(naive_saw, f0));
    const double naive_square_db = 10.0 * std::log10(alias_share(naive_square, f0));
    EXPECT_LT(saw_db, naive_saw_db - 10.0) << "note " << note;
    EXPECT_LT(square_db, naive_square_db - 10.0) << "note " << note;
  }
}

struct range_case {
  uint8_t ordinal;
  std::unique_ptr<synth_dsp_osc> (*make)();
};

template <class T>
std::unique_ptr<synth_dsp_osc> fresh() {
  return std::make_unique<T>();
}

const range_case range_cases[] = {{34, &fresh<synth_dsp_osc_sine>},
                                  {35, &fresh<synth_dsp_osc_triangle>},
                                  {36, &fresh<synth_dsp_osc_square>},
                                  {37, &fresh<synth_dsp_osc_sawtooth>}};

// Every held note of the range, the width byte swinging end to end every 3 blocks. At low notes
// the width then moves across the phase faster than the phase moves: the square's step
// corrections must stay one sample long and take the sign of their step.
// Once its control is at rest the virtual-analog oscillator runs one loop per shape; it plays
// what the sample-by-sample loop of the control, the shape choice and dsp_va plays, to the bit,
// for every shape and blend and across pitch changes.
TEST(BasicOscTest, VaWithItsControlAtRestPlaysAsSampleBySample) {
  for (const uint8_t control : {0, 20, 32, 45, 64, 80, 96, 110, 127}) {
    osc_fixture f(metapatch_osc::va, 57.0f, control);
    synth_dsp_osc_va osc;
    dsp_va reference;
    float smoothed = 0.0f;
    float previous = dsp_osc_start_increment;
    const float w = synth_dsp_unipolar_byte(control, nullptr);
    for (int b = 0; b < 600; ++b) {
      f.note_sources[1] = b < 300 ? 57.0f : 57.0f + static_cast<float>(b % 7);
      float target = dsp_osc_pitch_increment(synth_dsp_osc_pitch(f.param));
      target = target > 1.0f ? 1.0f : target;
      dsp_parameter_ramp increment(previous, target, block);
      osc.process(f.param);
      for (size_t n = 0; n < block; ++n) {
        smoothed = (smoothed - w) * dsp_one_pole_100ms_per_sample + w;
        const float x = dsp_clamp(4.0f * smoothed, 0.0f, 4.0f);
        const int32_t shape = static_cast<int32_t>(x);
        const float expected = reference.process<false>(increment.next(), {shape, x - static_cast<float>(shape)});
        ASSERT_EQ(std::bit_cast<uint32_t>(f.out[n]), std::bit_cast<uint32_t>(expected))
            << "control " << int{control} << " block " << b << " sample " << n;
      }
      previous = target;
    }
  }
}

TEST(BasicOscTest, HeldNotesStayWithinUnitRange) {
  for (const range_case& c : range_cases) {
    for (int note = 1; note <= 127; note += 3) {
      osc_fixture f(c.ordinal, static_cast<float>(note));
      const std::unique_ptr<synth_dsp_osc> made = c.make();
      synth_dsp_osc& osc = *made;
      f.render(osc, 20);
      float peak = 0.0f;
      for (int b = 0; b < 300; ++b) {
        f.record[4] = (b / 3) % 2 ? 127 : 0;
        osc.process(f.param);
        for (float v : f.out)
          peak = std::max(peak, std::fabs(v));
      }
      EXPECT_LE(peak, 1.0f) << "ordinal " << int(c.ordinal) << " note " << note;
    }
  }
}

// Pitch jumps across the whole range every block, notes pushed past both ends. The corner
// corrections computed across a jump may overshoot by a hair, never more.
TEST(BasicOscTest, PitchJumpsStayFiniteAndBounded) {
  for (const range_case& c : range_cases) {
    osc_fixture f(c.ordinal, 1.0f);
    const std::unique_ptr<synth_dsp_osc> made = c.make();
    synth_dsp_osc& osc = *made;
    float peak = 0.0f;
    for (int b = 0; b < 6000; ++b) {
      f.note_sources[1] = static_cast<float>((b * 37) % 140) - 6.0f;
      f.record[4] = (b / 3) % 2 ? 127 : 0;
      osc.process(f.param);
      for (float v : f.out) {
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, std::fabs(v));
      }
    }
    EXPECT_LE(peak, 1.01f) << "ordinal " << int(c.ordinal);
  }
}

TEST(BasicOscTest, SineAtPhaseExactlyOneReadsTheLastEntryWithoutWrapping) {
  const float inc = dsp_osc_lut_note_increment[127];
  synth_dsp_osc_sine osc;
  osc.phase = 1.0f - inc;
  osc.increment = inc;
  ASSERT_EQ(osc.phase + inc, 1.0f);
  osc_fixture f(34, 127.0f);
  osc.process(f.param);
  EXPECT_EQ(f.out[0], 0.0f); // sin(2 pi) from entry 1024
  EXPECT_NEAR(f.out[1], std::sin(2.0 * pi * inc), 1e-5);
}

TEST(BasicOscTest, SawLandingOnPhaseOneWrapsAtOnce) {
  const float inc = dsp_osc_lut_note_increment[127];
  synth_dsp_osc_sawtooth osc;
  osc.phase = 1.0f - inc;
  osc.increment = inc;
  ASSERT_EQ(osc.phase + inc, 1.0f);
  osc_fixture f(37, 127.0f);
  osc.process(f.param);
  // Wrapped to 0 with the step at the sample's end: the next sample is the half-way value.
  EXPECT_EQ(f.out[1], 0.0f);
}

} // namespace

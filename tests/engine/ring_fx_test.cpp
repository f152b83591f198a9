// The snare drum and granular processor effects, and a seeded fuzz of every ringing module inside a
// voice.

#include "engine/dsp/dsp_granular.h"
#include "engine/dsp/dsp_snare_drum.h"
#include "engine/fx/granular/synth_dsp_fx_granular_processor.h"
#include "engine/fx/resonator/synth_dsp_fx_snare_drum.h"
#include "patch/metapatch_modules.h"
#include "tests/engine/heap_counter.h"
#include "tests/engine/ring_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace ring_test;
using voice_test::amplitude_at;
using voice_test::rms;

struct snare_rig {
  std::vector<float> memory = std::vector<float>(dsp_snare_drum::buffer_bytes / sizeof(float), 1.0f);
  dsp_snare_drum drum;

  snare_rig() {
    dsp_random_seed(0x5A4E);
    drum.setup(reinterpret_cast<uint8_t*>(memory.data()));
  }

  std::vector<float> run(const std::vector<float>& in, float a, float b, float c, float d) {
    std::vector<float> out(in.size());
    for (size_t i = 0; i < in.size(); i += block)
      drum.process(&in[i], &out[i], block, a, b, c, d);
    return out;
  }
};

TEST(SnareDrum, RingsAfterAHitAndClosesInSilence) {
  snare_rig r;
  std::vector<float> hit(48000 * 3, 0.0f);
  for (size_t i = 0; i < 48; ++i)
    hit[i] = 0.5f;
  const std::vector<float> out = r.run(hit, 0.5f, 0.8f, 0.9f, 0.0f);
  const float early = rms(std::vector<float>(out.begin(), out.begin() + 4800));
  const float late = rms(std::vector<float>(out.end() - 4800, out.end()));
  EXPECT_GT(early, 1e-3f);
  EXPECT_LT(late, 0.01f * early);
}

TEST(SnareDrum, GateNeverGrowsInLongSilence) {
  // tuning 0 (a = 1), buzz 127 (b = 0), distance 127: the written gate factor is 1.0000729, which
  // overflows the gate after about 25 s of silence; held at 1 it cannot.
  snare_rig r;
  std::vector<float> hit(4800, 0.0f);
  hit[0] = 1.0f;
  r.run(hit, 1.0f, 0.0f, 1.0f, 127.0f / 128.0f);
  const std::vector<float> silence(48000, 0.0f);
  for (int second = 0; second < 120; ++second) {
    const std::vector<float> out = r.run(silence, 1.0f, 0.0f, 1.0f, 127.0f / 128.0f);
    for (float v : out)
      ASSERT_TRUE(std::isfinite(v)) << second;
    ASSERT_LE(r.drum.gate, 1.0f) << second;
  }
  EXPECT_TRUE(std::isfinite(r.drum.lp1_cutoff));
}

// The snare effect fully wet on the main bus.
struct snare_fx_rig : fx_rig {
  snare_fx_rig(uint8_t tuning, uint8_t buzz, uint8_t damping) : fx_rig(metapatch_fx::snare_drum) {
    namespace b = metapatch_fx_snare_drum_param;
    record[b::send] = 127;
    record[b::dry_wet] = 127;
    record[b::tuning] = tuning;
    record[b::buzz] = buzz;
    record[b::damping] = damping;
  }

  dsp_snare_drum& drum() { return as<synth_dsp_fx_snare_drum>().drum; }
};

std::vector<float> noise(size_t n) {
  std::vector<float> x(n);
  for (float& v : x)
    v = voice_test::random_unit() - 0.5f;
  return x;
}

TEST(SnareEffect, DampingSetsTheLowPassCutoffs) {
  // c = damping / 128: low-pass 1 at 2000 + 7000 sqrt(2 min(c, 0.5)) Hz, its coefficient held at
  // 2 pi 7100 / 48000; low-pass 2 at 200 (2 max(c, 0.5) - 1)^2 Hz, 1 Hz at least. A live input
  // holds the gate open.
  const struct {
    uint8_t damping;
    double lp1_hz, lp2_hz;
    float lp1_coefficient, lp2_coefficient;
  } cases[] = {{0, 2000.0, 1.0, 0.2617994f, 1.308997e-4f},
               {32, 6949.747, 1.0, 0.9097198f, 1.308997e-4f},
               {64, 9000.0, 1.0, 0.9293805f, 1.308997e-4f},
               {96, 9000.0, 50.0, 0.9293805f, 0.006544985f},
               {127, 9000.0, 200.0, 0.9293805f, 0.02617994f}};
  for (const auto& c : cases) {
    snare_fx_rig r(64, 25, c.damping);
    r.run(noise(48000));
    EXPECT_NEAR(r.drum().lp1_cutoff * 48000.0, c.lp1_hz, 0.0025 * c.lp1_hz) << int(c.damping);
    EXPECT_NEAR(r.drum().lp2_cutoff * 48000.0, c.lp2_hz, 0.0025 * c.lp2_hz) << int(c.damping);
    EXPECT_NEAR(r.drum().lp1_coefficient, c.lp1_coefficient, 1e-4f * c.lp1_coefficient) << int(c.damping);
    EXPECT_NEAR(r.drum().lp2_coefficient, c.lp2_coefficient, 1e-4f * c.lp2_coefficient) << int(c.damping);
  }
}

TEST(SnareEffect, TuningSetsTheRangeOfTheRattleLine) {
  // Line 0's delay follows 48 (r + 10 a - 0.5) samples, r uniform in 0..1, a = 1 - tuning / 128,
  // held at 1 or more: 456..504 (mean 480) at tuning 0, 1..24 (mean 6.51, half the draws held at 1)
  // at tuning 127.
  const struct {
    uint8_t tuning;
    float lowest, highest;
    double mean;
  } cases[] = {{0, 456.0f, 504.0f, 480.0}, {64, 216.0f, 264.0f, 240.0}, {127, 1.0f, 24.0f, 6.51}};
  for (const auto& c : cases) {
    snare_fx_rig r(c.tuning, 25, 114);
    r.run(noise(block * 100));
    float lowest = 1e9f, highest = 0.0f;
    double sum = 0.0;
    constexpr size_t blocks = 2000;
    for (size_t b = 0; b < blocks; ++b) {
      r.run(noise(block));
      lowest = std::min(lowest, r.drum().delay0);
      highest = std::max(highest, r.drum().delay0);
      sum += r.drum().delay0;
    }
    EXPECT_GE(lowest, c.lowest) << int(c.tuning);
    EXPECT_LE(highest, c.highest) << int(c.tuning);
    EXPECT_NEAR(sum / blocks, c.mean, 0.5) << int(c.tuning);
  }
}

TEST(SnareEffect, ConstantInputRingsOnlyAtItsStep) {
  // The high-passed excitation ignores a constant: the step rings once and dies away, even with
  // the loop gain at its highest (buzz 127).
  const struct {
    float level;
    uint8_t buzz, damping;
  } cases[] = {{0.5f, 25, 114}, {0.5f, 127, 0}, {-1.0f, 127, 0}, {-1.0f, 127, 127}, {-1.0f, 25, 0}};
  for (const auto& c : cases) {
    snare_fx_rig r(64, c.buzz, c.damping);
    const std::vector<float> out = r.run(std::vector<float>(48000 * 4, c.level));
    const float step = rms(std::vector<float>(out.begin(), out.begin() + 48000));
    EXPECT_GT(step, 0.01f) << c.level << " " << int(c.buzz) << " " << int(c.damping);
    EXPECT_LT(rms(out, 48000 * 3), 0.01f * step) << c.level << " " << int(c.buzz) << " " << int(c.damping);
  }
}

struct granular_rig : fx_rig {
  granular_rig(uint8_t position, uint8_t size, uint8_t density, uint8_t pitch)
      : fx_rig(metapatch_fx::granular_processor) {
    namespace b = metapatch_fx_granular_processor_param;
    record[b::send] = 127;
    record[b::dry_wet] = 127;
    record[b::position] = position;
    record[b::size] = size;
    record[b::density] = density;
    record[b::shape] = 127;
    record[b::pitch] = pitch;
  }
};

namespace g = dsp_granular_processor_private;

// The processor alone, without the send and dry/wet stage.
struct granular_core {
  std::vector<float> memory = std::vector<float>(g::GranularProcessor::buffer_bytes / sizeof(float), 1.0f);
  std::unique_ptr<g::GranularProcessor> processor = std::make_unique<g::GranularProcessor>();

  granular_core() {
    dsp_random_seed(0x62A1);
    processor->Init(reinterpret_cast<uint8_t*>(memory.data()));
  }

  std::vector<float> run(const std::vector<float>& in, const g::Parameters& p) {
    std::vector<float> out(in.size());
    for (size_t i = 0; i + block <= in.size(); i += block)
      processor->Process(&in[i], &out[i], p);
    return out;
  }
};

TEST(GranularProcessor, DensityZeroFallsSilentOnceGrainsEnd) {
  granular_core c;
  g::Parameters p{0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.0f, 0, 0};
  c.run(sine(500.0, 0.5, 48000), p);
  p.density = 0.0f;
  const std::vector<float> out = c.run(sine(500.0, 0.5, 48000), p);
  // The longest grain lasts 32768 samples.
  for (size_t i = 32768; i < out.size(); ++i)
    ASSERT_EQ(out[i], 0.0f) << i;
  for (const auto& grain : c.processor->player.grains)
    EXPECT_EQ(grain.active, 0);
}

TEST(GranularProcessor, OutputAndRingStayWithinOne) {
  granular_core c;
  const g::Parameters cases[] = {
      {0.8f, 0.5f, 12.0f, 1.0f, 0.7f, 1.0f, 1.0f, 1, 1},
      {0.0f, 1.0f, -12.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0, 0},
      {1.0f, 0.0f, 0.0f, 1.0f, 0.3f, 1.0f, 0.5f, 0, 1},
  };
  std::vector<float> loud(48000);
  for (float& v : loud)
    v = voice_test::random_unit() * 40.0f - 20.0f;
  for (const g::Parameters& p : cases) {
    const std::vector<float> out = c.run(loud, p);
    for (size_t i = 0; i < out.size(); ++i)
      ASSERT_LE(std::fabs(out[i]), 1.0f) << i;
    const g::AudioBuffer& ring = c.processor->buffer;
    for (int32_t i = 0; i < ring.size + g::AudioBuffer::tail; ++i)
      ASSERT_LE(std::fabs(ring.samples[i]), 1.0f) << i;
  }
}

TEST(GranularProcessor, PitchTopDoublesTheFrequency) {
  granular_rig r(20, 40, 80, 127);
  const std::vector<float> out = r.run(sine(1000.0, 0.5, 48000 * 2));
  // Grains start at unrelated phases, so the doubled tone is spread around 2 kHz: its peak is
  // the strongest component and the 1 kHz input is gone.
  const std::vector<float> tail(out.begin() + 48000, out.end());
  EXPECT_NEAR(peak_hz(tail, 200.0, 5000.0, 10.0), 2000.0, 10.0);
  EXPECT_GT(amplitude_at(tail, 2000.0), 20.0f * amplitude_at(tail, 1000.0));
}

TEST(GranularProcessor, GrainGeometry) {
  namespace g = dsp_granular_processor_private;
  struct grain_case {
    float size, pitch;
    uint8_t reverse;
    int32_t grain_size;
    uint32_t phase;
    int32_t increment;
  };
  const grain_case cases[] = {
      {1.0f, 0.0f, 1, 32768, 0x80000000u, -65536}, // reversed: starts at 2^31, counts down
      {1.0f, 0.0f, 0, 32768, 0u, 65536},
      {1.0f, 12.0f, 0, 5998, 0u, 131072}, // a quarter of the ring over the ratio, made even
      {0.0f, 0.0f, 0, 512, 0u, 65536},
  };
  for (const grain_case& c : cases) {
    g::GranularSamplePlayer player;
    player.Init();
    g::Parameters p{};
    p.size = c.size;
    p.pitch = c.pitch;
    p.reverse = c.reverse;
    p.position = 0.5f;
    g::Grain grain;
    player.ScheduleGrain(grain, p, 5, g::AudioBuffer::capacity, 1000);
    EXPECT_EQ(grain.size, c.grain_size) << c.size << " " << c.pitch;
    EXPECT_EQ(grain.phase, c.phase) << c.size << " " << c.pitch;
    EXPECT_EQ(grain.increment, c.increment) << c.size << " " << c.pitch;
    EXPECT_EQ(grain.pre_delay, 5);
  }
}

TEST(GranularProcessor, ReversedGrainsPlayTheirSegmentBackwards) {
  // A ramp recorded into the ring reads back falling.
  granular_rig r(0, 0, 127, 64);
  r.record[metapatch_fx_granular_processor_param::reverse] = 1;
  r.record[metapatch_fx_granular_processor_param::shape] = 0;
  std::vector<float> ramp(48000 * 2);
  for (size_t i = 0; i < ramp.size(); ++i)
    ramp[i] = 0.5f * static_cast<float>(i % 4800) / 4800.0f;
  r.run(ramp);
  const auto& grains = r.as<synth_dsp_fx_granular_processor>().processor.player.grains;
  int reversed = 0;
  for (const auto& grain : grains)
    reversed += grain.active && grain.increment < 0;
  EXPECT_GT(reversed, 0);
}

// Random patches whose oscillator and effect slots hold the ringing modules, random input and
// notes -50..200 through one voice: finite, normal output and no heap call.
TEST(RingFuzz, RandomPatchesStayHealthy) {
  constexpr size_t blocks = 10000;
  dsp_random_seed(0xF022);
  voice_test::voice_rig r;
  const uint8_t oscs[] = {1, 2, 3, 13, 14};
  const uint8_t fxs[] = {1, 2, 3, 35};
  for (size_t b = 0; b < blocks; ++b) {
    if (b % 100 == 0) {
      voice_test::randomise_patch(r.bytes());
      for (size_t i = 0; i < 3; ++i)
        r.bytes()[128 + 20 * i] = oscs[voice_test::random_below(5)];
      for (size_t i = 0; i < 5; ++i)
        r.bytes()[188 + 20 * i] = fxs[voice_test::random_below(4)];
    }
    if (voice_test::random_below(10) == 0)
      voice_test::randomise_input(r);
    for (size_t i = 0; i < block; ++i)
      r.in_left[i] = r.in_right[i] = voice_test::random_unit() * 2.0f - 1.0f;
    const uint64_t heap = velor_test_heap_calls();
    r.run();
    ASSERT_EQ(velor_test_heap_calls(), heap) << b;
    for (size_t i = 0; i < block; ++i) {
      for (float v : {r.out_left[i], r.out_right[i]})
        ASSERT_TRUE(std::isfinite(v) && std::fpclassify(v) != FP_SUBNORMAL) << "block " << b;
    }
  }
}

} // namespace

#include "engine/dsp/dsp_reverb.h"
#include "engine/fx/reverb/synth_dsp_fx_reverb.h"

#include "patch/dsp_random.h"
#include "tests/support/sound_measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr size_t block = 48;

// From the write at offset 100 of the first input all-pass to the output: the rest of that
// all-pass (49), the three other input all-passes (213 + 318 + 526) and the two loop all-passes
// (2181 + 2689), all plain delays when the diffusion is 0.
constexpr size_t smear_to_output = 5976;
// From the loop delay's read to the output: the two loop all-passes.
constexpr size_t loop_read_to_output = 4870;

struct reverb_fixture {
  std::vector<float> ring = std::vector<float>(dsp_reverb_elements::buffer_floats, 1.0f);
  dsp_reverb_elements reverb;

  reverb_fixture() { reverb.reset(ring.data()); }

  std::vector<float> run(const std::vector<float>& in, float time, float diffusion, float damping) {
    std::vector<float> out(in.size());
    for (size_t i = 0; i + block <= in.size(); i += block)
      reverb.process(&in[i], &out[i], block, time, diffusion, damping);
    return out;
  }
};

TEST(ReverbTest, ResetClearsTheRingAndSilenceStaysExactlySilent) {
  reverb_fixture f; // the ring was filled with ones before the reset
  for (float v : f.ring)
    ASSERT_EQ(v, 0.0f);
  const std::vector<float> out = f.run(std::vector<float>(block * 2000, 0.0f), 1.0f, 1.0f, 0.0f);
  for (float v : out)
    ASSERT_EQ(v, 0.0f);
}

TEST(ReverbTest, FirstBlockRunsAtOneSmoothingStepOfItsTargets) {
  reverb_fixture f;
  std::vector<float> in(block, 0.0f);
  f.run(in, 1.0f, 1.0f, 0.0f);
  EXPECT_NEAR(f.reverb.decay_gain, 0.95f * 0.0272615f, 1e-7);
  EXPECT_NEAR(f.reverb.diffusion_gain, 0.625f * 0.0272615f, 1e-7);
  EXPECT_NEAR(f.reverb.damping_coefficient, 0.0272615f, 1e-7);
}

// The LFOs step every 32 samples (when the write index is a multiple of 32). A cluster spread
// over neighbouring samples by an interpolated read keeps its sum exactly unless a step changes
// the read position between those samples.
bool lfo_steps_at(int32_t start_index, size_t sample) {
  return ((start_index - static_cast<int32_t>(sample) - 1) & 31) == 0;
}

struct impulse_result {
  size_t first = 0;      // first output sample of the direct cluster
  double direct = 0.0;   // sum of the direct cluster
  size_t second = 0;     // first output sample of the cluster that went once round the loop
  double returned = 0.0; // its sum
  bool clean = false;    // no LFO step inside either cluster's interpolated reads
};

impulse_result impulse(float time, size_t warmup_blocks, size_t position) {
  reverb_fixture f;
  // Let the smoothed controls settle: 0.9727385^1000 is about 1e-12.
  f.run(std::vector<float>(block * warmup_blocks, 0.0f), time, 0.0f, 0.0f);
  const int32_t start_index = f.reverb.write_index;
  std::vector<float> in(block * 500, 0.0f);
  in[position] = 1.0f;
  const std::vector<float> out = f.run(in, time, 0.0f, 0.0f);

  impulse_result r;
  size_t k = 0;
  while (k < out.size() && out[k] == 0.0f)
    ++k;
  r.first = k - position;
  for (size_t j = k; j < k + 16 && j < out.size(); ++j)
    r.direct += out[j];
  k += 9000;
  while (k < out.size() && std::fabs(out[k]) < 1e-6f)
    ++k;
  r.second = k - position;
  for (size_t j = k; j < k + 16 && j < out.size(); ++j)
    r.returned += out[j];
  const size_t smear = position + r.first - smear_to_output + 1;
  const size_t loop = position + r.second - loop_read_to_output;
  r.clean = !lfo_steps_at(start_index, smear) && !lfo_steps_at(start_index, loop + 1) &&
            !lfo_steps_at(start_index, loop + 2);
  return r;
}

TEST(ReverbTest, ImpulseArrivesInTheWindowAndDecaysByTheLoopGain) {
  const float times[] = {0.25f, 0.5f, 0.75f, 1.0f};
  int clean_runs = 0;
  for (float time : times) {
    for (size_t shift = 0; shift < 8; ++shift) {
      const impulse_result r = impulse(time, 1000 + 37 * shift, 5 * shift);
      SCOPED_TRACE(testing::Message() << "time " << time << " shift " << shift);
      // The smear reads offsets 50 +- 40 (the LFO swings a hair past +-0.5), then 5976 samples.
      EXPECT_GE(r.first, smear_to_output + 9);
      EXPECT_LE(r.first, smear_to_output + 91);
      // Once round the loop: the loop delay, 6261 +- 50, then the loop all-passes.
      EXPECT_GE(r.second - r.first, 6261u - 51u + loop_read_to_output);
      EXPECT_LE(r.second - r.first, 6261u + 51u + loop_read_to_output);
      if (r.clean) {
        ++clean_runs;
        EXPECT_NEAR(r.direct, 2.0, 1e-3);
        EXPECT_NEAR(r.returned / r.direct, 0.95 * time, 1e-3);
      } else {
        // One LFO step moves a read by at most 40 x 0.0019 (LFO 1) or 50 x 0.0012 (LFO 2).
        EXPECT_NEAR(r.direct, 2.0, 0.16);
        EXPECT_NEAR(r.returned / r.direct, 0.95 * time, 0.07);
      }
    }
  }
  EXPECT_GE(clean_runs, 24);
}

TEST(ReverbTest, ZeroTimeNeverRecirculates) {
  reverb_fixture f;
  f.run(std::vector<float>(block * 1000, 0.0f), 0.0f, 0.0f, 0.0f);
  std::vector<float> in(block * 500, 0.0f);
  in[0] = 1.0f;
  const std::vector<float> out = f.run(in, 0.0f, 0.0f, 0.0f);
  double direct = 0.0;
  for (size_t j = 0; j < 9000; ++j)
    direct += out[j];
  EXPECT_NEAR(direct, 2.0, 0.16);
  for (size_t j = 9000; j < out.size(); ++j)
    ASSERT_EQ(out[j], 0.0f) << j;
}

TEST(ReverbTest, SteadyInputSettlesAtTheLoopGain) {
  // A constant input passes every delay, swept or not, unchanged: the loop settles at
  // y = x / (1 - k), whatever the LFOs do, and the output is 2 y.
  reverb_fixture f;
  const std::vector<float> out = f.run(std::vector<float>(block * 4000, 0.25f), 0.5f, 0.0f, 0.0f);
  EXPECT_NEAR(out.back(), 2.0 * 0.25 / (1.0 - 0.95 * 0.5), 1e-4);
}

TEST(ReverbTest, InPlaceEqualsSeparateBuffers) {
  dsp_random_seed(11);
  std::vector<float> in(block * 3000);
  for (float& x : in)
    x = static_cast<float>(dsp_random()) * 0x1p-31f - 1.0f;
  reverb_fixture a, b;
  std::vector<float> separate(in.size()), inplace = in;
  for (size_t i = 0; i < in.size(); i += block) {
    const float t = (i / block) % 700 < 350 ? 0.9f : 0.3f;
    a.reverb.process(&in[i], &separate[i], block, t, 0.7f, 0.4f);
    b.reverb.process(&inplace[i], &inplace[i], block, t, 0.7f, 0.4f);
  }
  EXPECT_EQ(std::memcmp(separate.data(), inplace.data(), in.size() * sizeof(float)), 0);
  ASSERT_TRUE(sound::all_finite(separate));
}

// Calls of any length give the same samples as whole blocks, across the ring's end: the four
// samples the reverb computes at once are the samples it computes one by one. Compared once the
// smoothed controls have come to rest, since they take one step per call.
TEST(ReverbTest, AnyCallLengthGivesTheSameSamples) {
  reverb_fixture whole;
  reverb_fixture pieces;
  const std::vector<float> quiet(block * 2000, 0.0f);
  whole.run(quiet, 0.7f, 0.8f, 0.3f);
  pieces.run(quiet, 0.7f, 0.8f, 0.3f);
  const float settled = pieces.reverb.decay_gain;
  pieces.run(std::vector<float>(block, 0.0f), 0.7f, 0.8f, 0.3f);
  ASSERT_EQ(pieces.reverb.decay_gain, settled);
  whole.run(std::vector<float>(block, 0.0f), 0.7f, 0.8f, 0.3f);

  dsp_random_seed(5);
  std::vector<float> in(block * 800);
  for (float& x : in)
    x = static_cast<float>(static_cast<double>(dsp_random()) * 0x1p-31 - 1.0);
  const std::vector<float> expected = whole.run(in, 0.7f, 0.8f, 0.3f);
  std::vector<float> out(in.size());
  size_t length = 1;
  for (size_t i = 0; i < in.size(); i += length) {
    length = std::min(in.size() - i, 1 + i % 9);
    pieces.reverb.process(&in[i], &out[i], length, 0.7f, 0.8f, 0.3f);
  }
  EXPECT_EQ(0, std::memcmp(out.data(), expected.data(), out.size() * sizeof(float)));
  EXPECT_GT(sound::peak(out), 0.1f);
}

TEST(ReverbTest, LoudInputAtFullSettingsStaysFinite) {
  dsp_random_seed(12);
  reverb_fixture f;
  std::vector<float> in(block * 20000);
  for (float& x : in)
    x = static_cast<float>(dsp_random()) * 0x1p-31f - 1.0f;
  ASSERT_TRUE(sound::all_finite(f.run(in, 1.0f, 1.0f, 0.0f)));
}

TEST(ReverbTest, ControlsOutsideTheirRangeAreLimited) {
  reverb_fixture f;
  std::vector<float> in(block * 600, 0.0f);
  in[0] = 1.0f;
  ASSERT_TRUE(sound::all_finite(f.run(in, std::nanf(""), -3.0f, 7.0f)));
  EXPECT_EQ(f.reverb.decay_gain, 0.0f);
  EXPECT_EQ(f.reverb.diffusion_gain, 0.0f);
  EXPECT_EQ(f.reverb.damping_coefficient, 0.0f);
  f.run(std::vector<float>(block * 600, 0.0f), 9.0f, 0.5f, 0.5f);
  EXPECT_NEAR(f.reverb.decay_gain, 0.95f, 1e-5);
}

// The reverb effect module on a bus, driven through hand-filled argument records.
struct fx_fixture {
  std::vector<uint8_t> data = std::vector<uint8_t>(synth_dsp_fx_buffer_size, 0xFF);
  alignas(16) uint8_t instance[synth_dsp_fx_instance_size] = {};
  synth_dsp_fx_reverb* fx = nullptr;
  uint8_t record[patch_fx_slot_size] = {34, 0, 127, 64, 38, 64, 64};
  float main_bus[block] = {}, aux_bus[block] = {};
  float scratch[4][block] = {};
  synth_dsp_slot_table_t slots = {};
  synth_dsp_fx_process_param_t param = {};

  fx_fixture() {
    fx = new (instance) synth_dsp_fx_reverb();
    fx->setup(data.data());
    param.main_bus = main_bus;
    param.aux_bus = aux_bus;
    for (int i = 0; i < 4; ++i)
      param.scratch[i] = scratch[i];
    param.record = record;
    param.module_index = synth_dsp_flat_fx1;
    param.slots = &slots;
    param.keyfollow_reference = 0.375f;
  }
  ~fx_fixture() { fx->~synth_dsp_fx_reverb(); }
};

TEST(ReverbEffectTest, BindsAndClearsItsRingInTheSlotData) {
  fx_fixture f;
  EXPECT_EQ(f.fx->reverb.buffer, reinterpret_cast<float*>(f.data.data()));
  for (size_t i = 0; i < dsp_reverb_elements::buffer_bytes; ++i)
    ASSERT_EQ(f.data[i], 0);
}

TEST(ReverbEffectTest, AuxSelectionLeavesMainBitExact) {
  fx_fixture f;
  f.record[1] = 1;
  f.record[3] = 127;
  for (int b = 0; b < 200; ++b) {
    for (size_t i = 0; i < block; ++i) {
      f.main_bus[i] = std::sin(0.01f * static_cast<float>(b * block + i));
      f.aux_bus[i] = f.main_bus[i];
    }
    float before[block];
    std::memcpy(before, f.main_bus, sizeof(before));
    f.fx->process(f.param);
    ASSERT_EQ(std::memcmp(before, f.main_bus, sizeof(before)), 0);
  }
}

TEST(ReverbEffectTest, FreshModuleStartsDryAndGlidesToWet) {
  fx_fixture f;
  f.record[3] = 127; // fully wet
  for (size_t i = 0; i < block; ++i)
    f.main_bus[i] = 0.5f;
  f.fx->process(f.param);
  EXPECT_NEAR(f.main_bus[0], 0.5f, 0.5f * 0.003f);
  EXPECT_GT(f.fx->slot.wet_gain, 0.06f);
  EXPECT_LT(f.fx->slot.wet_gain, 0.07f); // 1 - 0.99856144^48
}

TEST(ReverbEffectTest, ModulatedBytesReadTheirSlotsClamped) {
  fx_fixture f;
  f.record[4] = 0x80 | 3; // time from slot 3
  f.slots.value[3] = 500.0f;
  for (int b = 0; b < 600; ++b) {
    std::memset(f.main_bus, 0, sizeof(f.main_bus));
    f.fx->process(f.param);
  }
  EXPECT_NEAR(f.fx->reverb.decay_gain, 0.95f, 1e-4); // 127 and above mean exactly 1.0
}

} // namespace

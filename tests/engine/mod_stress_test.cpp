// Sixteen modulator slots of random kinds with random bytes (slot references included), random
// event lanes, audio with spikes and bad samples, run for 10^5 blocks: every output stays a
// normal finite number, and the run is the same twice over for the same seed.

#include "patch/dsp_denormals.h"
#include "patch/dsp_random.h"
#include "tests/engine/mod_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace mod_test;

constexpr size_t blocks = 100000; // about a second and a half under AddressSanitizer

struct rng_t {
  uint64_t s;
  uint32_t next() {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(s >> 33);
  }
  uint32_t below(uint32_t n) { return next() % n; }
  float unit() { return static_cast<float>(next() >> 8) * 0x1p-23f; }
};

// All sixteen slots share one voice's arrays, in slot order, as the voice runs them.
struct bank_t {
  struct slot_t {
    alignas(synth_dsp_instance_alignment) uint8_t instance[synth_dsp_mod_instance_size];
    uint8_t record[patch_mod_slot_size];
    synth_dsp_mod* mod;
  };
  std::vector<slot_t> slot = std::vector<slot_t>(patch_mod_slot_count);
  std::vector<uint8_t> data = std::vector<uint8_t>(patch_mod_slot_count * synth_dsp_mod_buffer_size);
  float value_sources[synth_dsp_value_source_count]{};
  uint8_t trigger_lanes[synth_dsp_trigger_lane_count]{};
  uint8_t gate_lanes[synth_dsp_gate_lane_count]{};
  float note_sources[synth_dsp_note_source_count]{};
  synth_dsp_slot_table_t slots{};
  float audio[5][synth_dsp_block_size]{};

  ~bank_t() {
    for (slot_t& s : slot)
      if (s.mod)
        s.mod->~synth_dsp_mod();
  }

  // New random bytes for slot i and a module of `ordinal`, or by default mostly a real kind,
  // sometimes none or an ordinal without a module.
  void randomise(size_t i, rng_t& rng, int ordinal = -1) {
    slot_t& s = slot[i];
    if (s.mod)
      s.mod->~synth_dsp_mod();
    const uint32_t pick = rng.below(60);
    s.record[0] = static_cast<uint8_t>(ordinal >= 0 ? ordinal : pick < 47 ? pick + 1 : rng.below(256));
    for (size_t k = 1; k < patch_mod_slot_size; ++k) {
      const uint32_t kind = rng.below(4);
      s.record[k] = static_cast<uint8_t>(kind == 0 ? 0x80 | rng.below(128) : kind == 1 ? rng.below(16) : rng.below(256));
    }
    s.mod = synth_dsp_make_mod(s.record[0], s.instance, data.data() + i * synth_dsp_mod_buffer_size);
  }

  void run(rng_t& rng) {
    std::memset(trigger_lanes, 0, sizeof(trigger_lanes));
    for (uint8_t lane = 1; lane < 26; ++lane)
      trigger_lanes[lane] = rng.below(lane >= 20 && lane < 24 ? 200 : 12) == 0;
    for (uint8_t lane = 1; lane < 7; ++lane)
      if (rng.below(50) == 0)
        gate_lanes[lane] ^= 1;
    for (size_t k = 0; k < synth_dsp_slot_count; ++k) {
      const uint32_t kind = rng.below(100);
      slots.value[k] = kind == 0   ? std::numeric_limits<float>::quiet_NaN()
                       : kind == 1 ? std::numeric_limits<float>::infinity()
                                   : rng.unit() * 320.0f - 10.0f;
    }
    for (size_t v = 1; v < 12; ++v)
      value_sources[v] = rng.unit() * 2.0f - 1.0f;
    for (size_t v = 28; v < 45; ++v)
      value_sources[v] = rng.unit();
    value_sources[synth_dsp_vs_constant] = 1.0f;
    value_sources[synth_dsp_vs_random] = rng.unit();
    for (size_t a = 1; a < 5; ++a)
      for (size_t k = 0; k < synth_dsp_block_size; ++k)
        audio[a][k] = (rng.unit() * 2.0f - 1.0f) * (a == 3 ? 1.5f : 0.5f);
    if (rng.below(500) == 0)
      audio[1 + rng.below(4)][rng.below(synth_dsp_block_size)] = rng.below(2) ? 1.0e30f : std::numeric_limits<float>::quiet_NaN();

    const synth_dsp_mod_voice_t voice = {.audio = {audio[0], audio[1], audio[2], audio[3], audio[4]},
                                         .value_sources = value_sources,
                                         .trigger_lanes = trigger_lanes,
                                         .gate_lanes = gate_lanes,
                                         .note_sources = note_sources,
                                         .slots = &slots,
                                         .clock = 0};
    for (size_t i = 0; i < patch_mod_slot_count; ++i) {
      slot_t& s = slot[i];
      float out = 0.0f;
      if (s.mod && s.record[0] >= 1 && s.record[0] <= 47) {
        synth_dsp_mod_process_param_t p = synth_dsp_mod_param(voice, s.record, i);
        p.out = std::numeric_limits<float>::quiet_NaN();
        s.mod->process(p);
        out = p.out;
      }
      ASSERT_TRUE(std::isfinite(out)) << "kind " << int(s.record[0]);
      ASSERT_NE(std::fpclassify(out), FP_SUBNORMAL) << "kind " << int(s.record[0]);
      value_sources[synth_dsp_vs_mod1 + i] = out;
    }
  }
};

// Runs the bank and returns a checksum of the outputs.
double run_bank(uint64_t seed) {
  dsp_random_seed(seed);
  rng_t rng{seed};
  bank_t bank;
  for (uint8_t& m : bank.slots.module)
    m = synth_dsp_slot_no_module;
  for (size_t i = 0; i < patch_mod_slot_count; ++i)
    bank.randomise(i, rng);
  double sum = 0.0;
  for (size_t b = 0; b < blocks; ++b) {
    if (rng.below(200) == 0)
      bank.randomise(rng.below(patch_mod_slot_count), rng);
    if (b % 10000 == 9999) // now and then every slot anew, the kinds spread over all 47
      for (size_t i = 0; i < patch_mod_slot_count; ++i)
        bank.randomise(i, rng, static_cast<int>(1 + (b / 10000 + 5 * i) % 47));
    bank.run(rng);
    if (testing::Test::HasFatalFailure())
      return 0.0;
    for (size_t i = 0; i < patch_mod_slot_count; ++i)
      sum += bank.value_sources[synth_dsp_vs_mod1 + i];
  }
  return sum;
}

TEST(ModStress, RandomSlotsStayFiniteAndDeterministic) {
  const dsp_denormal_guard guard;
  const double first = run_bank(20240601);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(run_bank(20240601), first);
}

} // namespace

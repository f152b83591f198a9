// The mapping matrix: shaping, smoothing, slot sharing, order of evaluation and the restore of
// the modulated bytes.

#include "engine/voice/synth_dsp_mapping.h"
#include "engine/voice/synth_dsp_tables.h"
#include "patch/dsp_random.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch_modules.h"
#include "patch/patch_default.h"
#include "tests/support/random_draws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

constexpr uint8_t dest_mix_main = 2;
constexpr uint8_t noise_param = metapatch_general_mix_main_param::noise; // main bus audio input level
// Position of that parameter's byte in the patch, for tests that look at the byte itself.
constexpr size_t byte_noise = synth_dsp_general_byte(metapatch_general::mix_main, noise_param);
// Source numbers index the value array directly; number 0 means no source.
constexpr uint8_t src_ctrl1 = 2;
constexpr uint8_t src_ctrl2 = 3;
constexpr uint8_t src_constant = 45;

// One mapping matrix with everything it works on: the patch, the source values and the state
// carried from block to block. The slot table points into this object's own patch, so a plain copy
// would still refer to the bytes of the original; fresh therefore copies only the patch, sources
// and smoothers.
struct matrix {
  patch_t patch{};
  float vs[synth_dsp_value_source_count]{};
  // Ramp positions that must survive from block to block; fresh copies them because they affect
  // the output.
  synth_dsp_smoother_t smoothers[32]{};
  // Remembered results that may save work but must never change the output, which is why fresh
  // leaves them empty.
  synth_dsp_mapping_memo_t memo[32]{};
  synth_dsp_slot_table_t slots{};
  float outputs[32]{};
  // The count returned by the last run; restore needs it to know how many slots to undo.
  size_t used = 0;

  matrix() { metapatch_init(patch.data); }

  uint8_t* mapping(size_t k) { return patch.data + synth_dsp_slot_offset(patch_section_mappings, k); }

  // A mapping with the catalogue's defaults apart from what is given.
  uint8_t* set(size_t k, uint8_t source, uint8_t dest, uint8_t param, uint8_t amount = 127) {
    uint8_t* m = mapping(k);
    // Bytes in order: source, destination, parameter, amount, range minimum and maximum, curve,
    // smoothing, scale, sidechain source and sidechain amount. For both amounts 64 means zero, so
    // the sidechain has no effect by default.
    const uint8_t defaults[patch_mapping_slot_size] = {source, dest, param, amount, 0, 127, 64, 0, 127, 0, 64};
    std::memcpy(m, defaults, patch_mapping_slot_size);
    return m;
  }

  // Afterwards the modulated patch bytes hold slot references instead of their values, until
  // restore puts the stored bytes back.
  void run() { used = synth_dsp_mapping_process(patch.data, vs, smoothers, memo, slots, outputs); }

  // A matrix on the same patch, sources and smoothers that remembers nothing from earlier blocks.
  matrix fresh() const {
    matrix x;
    x.patch = patch;
    std::memcpy(x.vs, vs, sizeof(vs));
    std::memcpy(x.smoothers, smoothers, sizeof(smoothers));
    return x;
  }

  // Undoes the last run. The reported offsets and values are not needed here and are dropped; a
  // separate test checks them.
  void restore() {
    int16_t offsets[32];
    uint8_t values[32];
    synth_dsp_mapping_restore(patch.data, slots, used, offsets, values);
  }
};

struct shaping_case {
  const char* what;
  float source;
  // Raw patch bytes, written to the mapping as they are.
  uint8_t amount, min, max, curve, scale;
  float expected; // the mapping's output
};

// The exponential curves at half input, with base 10000: 0.99 / 0.9999 = 0.9901 for the concave
// one and 99 / 9999 = 0.0099 for the convex one. They mirror each other and add up to 1.
const double concave_half = (1.0 - std::pow(10000.0, -0.5)) / (1.0 - 1.0 / 10000.0);
const double convex_half = (std::pow(10000.0, 0.5) - 1.0) / (10000.0 - 1.0);

const shaping_case shaping_cases[] = {
    {"default amount 64 is no modulation", 1.0f, 64, 0, 127, 64, 127, 0.0f},
    {"full amount and scale pass a full source", 1.0f, 127, 0, 127, 64, 127, 1.0f},
    {"linear curve passes half", 0.5f, 127, 0, 127, 64, 127, 0.5f},
    {"amount 0 inverts", 1.0f, 0, 0, 127, 64, 127, -1.0f},
    {"scale 64 halves", 1.0f, 127, 0, 127, 64, 64, 0.5f},
    {"min above max inverts: source 0 gives 1", 0.0f, 127, 127, 0, 64, 127, 1.0f},
    {"min above max inverts: source 1 gives 0", 1.0f, 127, 127, 0, 64, 127, 0.0f},
    {"zero-width range: at the bound is 1", 64.0f / 127.0f, 127, 64, 64, 64, 127, 1.0f},
    {"zero-width range: above the bound is 1", 0.9f, 127, 64, 64, 64, 127, 1.0f},
    {"zero-width range: below the bound is 0", 0.5f, 127, 64, 64, 64, 127, 0.0f},
    {"zero-width range at 0: silence counts as reached", 0.0f, 127, 0, 0, 64, 127, 1.0f},
    {"range 32..96 rescales", 0.5f, 127, 32, 96, 64, 127, (63.5f - 32.0f) / 64.0f},
    {"source below the range is 0", 0.1f, 127, 32, 96, 64, 127, 0.0f},
    {"bipolar source keeps its sign", -0.5f, 127, 0, 127, 64, 127, -0.5f},
    {"concave curve", 0.5f, 127, 0, 127, 0, 127, static_cast<float>(concave_half)},
    {"convex curve", 0.5f, 127, 0, 127, 127, 127, static_cast<float>(convex_half)},
    {"curve 32 blends concave and linear", 0.5f, 127, 0, 127, 32, 127, static_cast<float>((concave_half + 0.5) / 2)},
    {"curve 96 blends linear and convex", 0.5f, 127, 0, 127, 96, 127, static_cast<float>((0.5 + convex_half) / 2)},
    {"a non-finite source contributes nothing", NAN, 127, 0, 127, 64, 127, 0.0f},
    {"an infinite source saturates", INFINITY, 127, 0, 127, 64, 127, 1.0f},
};

TEST(MappingMatrix, ShapesTheSource) {
  for (const shaping_case& c : shaping_cases) {
    matrix x;
    uint8_t* m = x.set(0, src_ctrl1, dest_mix_main, noise_param, c.amount);
    m[4] = c.min;
    m[5] = c.max;
    m[6] = c.curve;
    m[8] = c.scale;
    x.vs[src_ctrl1] = c.source;
    x.run();
    EXPECT_NEAR(x.outputs[0], c.expected, 1e-4f) << c.what;
    // The stored byte is 0 here, so the slot value is the output times 127. An output of -1 would
    // give -127 and is clamped to 0.
    const float byte = std::clamp(c.expected * 127.0f, 0.0f, 127.0f);
    EXPECT_NEAR(x.slots.value[0], byte, 0.02f) << c.what;
    EXPECT_TRUE(std::isfinite(x.slots.value[0])) << c.what;
  }
}

TEST(MappingMatrix, SidechainAddsToTheAmountWithinPlusMinusOne) {
  const struct {
    uint8_t amount, sidechain_amount;
    float sidechain, expected;
  } cases[] = {
      {64, 127, 1.0f, 1.0f},   // amount 0 opened fully by the sidechain
      {64, 127, 0.5f, 0.5f},   // half way
      {64, 0, 1.0f, -1.0f},    // negative sidechain amount
      {127, 127, 1.0f, 1.0f},  // 1 + 1 clamps to 1
      {0, 0, 1.0f, -1.0f},     // -1 - 1 clamps to -1
      {64, 64, 1.0f, 0.0f},    // sidechain amount 0
  };
  for (const auto& c : cases) {
    matrix x;
    // A constant source of 1 with the default curve and range makes the output equal to the
    // effective amount.
    uint8_t* m = x.set(0, src_constant, dest_mix_main, noise_param, c.amount);
    m[9] = src_ctrl2;
    m[10] = c.sidechain_amount;
    x.vs[src_constant] = 1.0f;
    x.vs[src_ctrl2] = c.sidechain;
    x.run();
    EXPECT_NEAR(x.outputs[0], c.expected, 1e-6f);
  }
}

TEST(MappingMatrix, SkipsMappingsThatReachNothing) {
  const struct {
    const char* what;
    uint8_t source, dest, param;
  } cases[] = {
      {"source none", 0, dest_mix_main, noise_param},
      {"source above the 46 sources", 47, dest_mix_main, noise_param},
      {"destination above 63", src_ctrl1, 64, noise_param},
      {"target index at the module's target count", src_ctrl1, dest_mix_main, 7},
      {"target index far out", src_ctrl1, dest_mix_main, 200},
      {"empty oscillator slot has no targets", src_ctrl1, 8, 0},
  };
  for (const auto& c : cases) {
    matrix x;
    x.set(0, c.source, c.dest, c.param);
    x.vs[src_ctrl1] = 1.0f;
    x.run();
    // A skipped mapping must leave no trace: output 0, no target byte, and a module number above
    // 63, which marks the slot as unused.
    EXPECT_EQ(x.outputs[0], 0.0f) << c.what;
    EXPECT_EQ(x.slots.target[0], nullptr) << c.what;
    EXPECT_GT(x.slots.module[0], 63) << c.what;
  }
}

TEST(MappingMatrix, SmoothingDurationsFollowTheTable) {
  EXPECT_NEAR(dsp_lut_glide_time[32], 101.18f, 0.01f);
  EXPECT_NEAR(dsp_lut_glide_time[64], 253.94f, 0.01f);
  EXPECT_NEAR(dsp_lut_glide_time[96], 606.30f, 0.01f);
  EXPECT_EQ(dsp_lut_glide_time[127], 5000.0f);
  // The last two entries are equal, so interpolating at position 127 gives exactly 5000.
  EXPECT_EQ(dsp_lut_glide_time[128], 5000.0f);
  // Entry 0 is fixed at 1 and lies outside the reciprocal relation, so the loop starts at 1.
  EXPECT_EQ(synth_dsp_smoothing_reciprocal[0], 1.0f);
  for (size_t i = 1; i < 129; ++i)
    EXPECT_NEAR(synth_dsp_smoothing_reciprocal[i] * dsp_lut_glide_time[i], 1.0f, 1e-6f) << i;
}

// Length in blocks of the ramp that a step of the source from 0 to 1 starts, with smoothing byte
// `smoothing`; checks that the ramp rises steadily and lands on the target exactly afterwards.
uint64_t ramp_blocks(uint8_t smoothing) {
  matrix x;
  x.set(0, src_ctrl1, dest_mix_main, noise_param)[7] = smoothing;
  // A first block with the source at 0 settles the smoother there, so the change that follows is a
  // true step.
  x.run();
  x.restore();
  x.vs[src_ctrl1] = 1.0f;
  x.run();
  x.restore();
  // The block just run has already used one step of the ramp, hence the 1.
  const uint64_t n = x.smoothers[0].blocks_left + 1;
  float previous = x.outputs[0];
  for (uint64_t i = 1; i < n; ++i) {
    x.run();
    x.restore();
    EXPECT_GE(x.outputs[0], previous);
    previous = x.outputs[0];
  }
  // The step is the interpolated reciprocal and the length truncated, so the ramp may stop a
  // little short; the next block lands on the target.
  EXPECT_NEAR(previous, 1.0f, 0.005f);
  // No blocks are left by now, so this run must give the target exactly, whatever rounding error
  // the ramp built up.
  x.run();
  EXPECT_EQ(x.outputs[0], 1.0f);
  return n;
}

TEST(MappingMatrix, SmoothingRampsLinearlyOverItsDuration) {
  matrix immediate;
  immediate.set(0, src_ctrl1, dest_mix_main, noise_param);
  immediate.vs[src_ctrl1] = 1.0f;
  immediate.run();
  EXPECT_EQ(immediate.outputs[0], 1.0f) << "smoothing 0 follows at once";
  // Byte 127 reads position 127 exactly: 5000 blocks. Byte 64 is position 63.5: 250.8 blocks.
  EXPECT_EQ(ramp_blocks(127), 5000u);
  EXPECT_EQ(ramp_blocks(64), 250u);

  matrix x;
  x.set(0, src_ctrl1, dest_mix_main, noise_param)[7] = 127;
  x.vs[src_ctrl1] = 1.0f;
  for (int i = 0; i < 2500; ++i)
    x.run();
  EXPECT_NEAR(x.outputs[0], 0.5f, 1e-3f);
  // Half of the 5000 steps are used up, which agrees with the output of about 0.5.
  EXPECT_EQ(x.smoothers[0].blocks_left, 2500u);
  // A new target restarts the ramp from where it stands: 5000 blocks from 0.5 down to 0.
  x.vs[src_ctrl1] = 0.0f;
  x.run();
  EXPECT_EQ(x.smoothers[0].blocks_left, 4999u);
  EXPECT_NEAR(x.outputs[0], 0.5f - 0.5f / 5000.0f, 1e-4f);
}

TEST(MappingMatrix, HigherMappingModulatesLowerOneInTheSameBlockNotTheReverse) {
  // Mapping 31 opens mapping 0's amount (target index 0 = byte 3 of mapping slot 0).
  matrix x;
  // An amount of 64 alone gives no output, so the result of 1 can only come from mapping 31 having
  // run first.
  x.set(0, src_ctrl1, dest_mix_main, noise_param, 64);
  // Destinations 32 to 63 are the mapping slots themselves: 32 is mapping 0 and 63 is mapping 31.
  x.set(31, src_constant, 32, 0, 127);
  x.vs[src_ctrl1] = 1.0f;
  x.vs[src_constant] = 1.0f;
  x.run();
  EXPECT_FLOAT_EQ(x.outputs[0], 1.0f) << "64 + 127 clamps to 127: amount +1";

  // Mapping 0 trying to open mapping 31's amount changes nothing, block after block.
  matrix y;
  y.set(31, src_ctrl1, dest_mix_main, noise_param, 64);
  y.set(0, src_constant, 63, 0, 127);
  y.vs[src_ctrl1] = 1.0f;
  y.vs[src_constant] = 1.0f;
  // Several blocks are run because an amount left over from one block could otherwise leak into
  // the next without being noticed.
  for (int i = 0; i < 3; ++i) {
    y.run();
    EXPECT_EQ(y.outputs[31], 0.0f);
    y.restore();
  }
}

TEST(MappingMatrix, TwoMappingsToOneByteShareASlotAndClampEachContribution) {
  matrix x;
  // The numbers are chosen to reveal the order. Mapping 5 runs before mapping 4, so the sum clamps
  // at 127 and then falls to 67; the other order would give 100 - 60 + 60 = 100.
  x.patch.data[byte_noise] = 100;
  x.set(5, src_ctrl1, dest_mix_main, noise_param, 127); // +60
  x.set(4, src_ctrl2, dest_mix_main, noise_param, 0);   // -60
  x.vs[src_ctrl1] = 60.0f / 127.0f;
  x.vs[src_ctrl2] = 60.0f / 127.0f;
  x.run();
  EXPECT_EQ(x.slots.target[0], x.patch.data + byte_noise);
  // The slot keeps the original byte, since the patch byte is overwritten and restore needs the
  // value back.
  EXPECT_EQ(x.slots.code[0], 100);
  EXPECT_EQ(x.slots.target[1], nullptr);
  EXPECT_EQ(x.patch.data[byte_noise], 0x80) << "the byte now refers to slot 0";
  // 100 + 60 clamps to 127 first; 127 - 60 = 67.
  EXPECT_NEAR(x.slots.value[0], 67.0f, 1e-3f);
  x.restore();
  EXPECT_EQ(x.patch.data[byte_noise], 100);
}

TEST(MappingMatrix, ExtraTargetsAddUnclampedAndShareTheirSlot) {
  matrix x;
  x.set(3, src_ctrl1, 0, 0); // general expression
  x.set(2, src_ctrl2, 0, 0);
  x.vs[src_ctrl1] = 1.0f;
  x.vs[src_ctrl2] = 0.75f;
  x.run();
  // This target has no patch byte behind it, so the slot is identified by its module and code
  // instead of a pointer.
  EXPECT_EQ(x.slots.target[0], nullptr);
  EXPECT_EQ(x.slots.module[0], 0);
  EXPECT_EQ(x.slots.code[0], 0);
  // 1 + 0.75 stays 1.75: neither the 0..127 byte range nor a limit of 1 applies to such a target.
  EXPECT_NEAR(x.slots.value[0], 1.75f, 1e-6f);
  // The lookup returns a pointer into the slot table itself, or null when no mapping reaches that
  // target.
  const float* g = synth_dsp_slot_extra_target(x.slots, 0, 0);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g, &x.slots.value[0]);
  EXPECT_EQ(synth_dsp_slot_extra_target(x.slots, 8, 0), nullptr);
}

TEST(MappingMatrix, RestoreReportsTheTargetsAndTheirValues) {
  matrix x;
  x.patch.data[34] = 0;
  // Mapping 7 runs before mapping 6, so it takes slot 0 and the extra target takes slot 1.
  x.set(7, src_ctrl1, dest_mix_main, 2); // byte 34
  x.set(6, src_ctrl2, 0, 0);             // an extra target
  x.vs[src_ctrl1] = 80.7f / 127.0f;
  x.run();
  int16_t offsets[32];
  uint8_t values[32];
  synth_dsp_mapping_restore(x.patch.data, x.slots, x.used, offsets, values);
  EXPECT_EQ(offsets[0], 34);
  // The modulated value of 80.7 is reported as a whole byte with the fraction cut off, so 80 and
  // not 81.
  EXPECT_EQ(values[0], 80);
  // -1 says that there is no byte to report, both for the extra target in slot 1 and for the
  // unused slot 2.
  EXPECT_EQ(offsets[1], -1);
  EXPECT_EQ(offsets[2], -1);
  EXPECT_EQ(x.patch.data[34], 0);
}

using random_draws::random_below;
using random_draws::random_param_byte;
using random_draws::random_unit;

TEST(MappingMatrix, PatchBytesAreBitIdenticalAfterEveryBlock) {
  dsp_random_seed(2024);
  for (int trial = 0; trial < 300; ++trial) {
    matrix x;
    // About a quarter of the parameter bytes are replaced, so the patch mixes defaults with
    // arbitrary values.
    for (size_t i = 0; i < patch_param_bytes; ++i) {
      if (random_below(4) == 0)
        x.patch.data[i] = random_param_byte();
    }
    for (size_t k = 0; k < patch_mapping_slot_count; ++k) {
      namespace mp = metapatch_mappings_mapping_param;
      uint8_t* m = x.mapping(k);
      // The ranges deliberately go past the valid ones, sources up to 46 and destinations up to
      // 63, so skipped mappings occur as well.
      m[mp::source] = random_below(48);
      m[mp::destination_module] = random_below(70);
      m[mp::destination_param] = random_below(12);
      for (size_t b = mp::amount; b < patch_mapping_slot_size; ++b)
        m[b] = random_param_byte();
      m[mp::sidechain] = random_below(48);
    }
    // Taken before the first block and never updated, so a byte that drifted by a little in each
    // block would be caught too.
    patch_t stored = x.patch;
    for (int block = 0; block < 4; ++block) {
      for (size_t s = 0; s < 47; ++s)
        x.vs[s] = static_cast<float>(static_cast<double>(dsp_random()) * 0x1p-31 - 1.0);
      x.run();
      for (size_t k = 0; k < 32; ++k)
        ASSERT_TRUE(std::isfinite(x.outputs[k]));
      for (size_t j = 0; j < 32; ++j)
        ASSERT_TRUE(std::isfinite(x.slots.value[j]));
      x.restore();
      // Compared only after restore, since between run and restore the modulated bytes are meant
      // to differ.
      ASSERT_EQ(std::memcmp(stored.data, x.patch.data, patch_param_bytes), 0) << "trial " << trial;
    }
  }
}

// What a mapping keeps from block to block (its target, its shaped value, its output) changes
// nothing: a matrix that remembers gives each block what a matrix that starts knowing nothing
// gives, and leaves the smoothers as it does, while bytes, slot ordinals and sources change under
// it now and then.
TEST(MappingMatrix, RememberedTargetsAndShapesGiveWhatAFreshMatrixGives) {
  namespace mp = metapatch_mappings_mapping_param;
  dsp_random_seed(77);
  matrix remembering;
  for (size_t k = 0; k < patch_mapping_slot_count; ++k) {
    uint8_t* m = remembering.mapping(k);
    // Source 0 is excluded here, so each mapping starts with a real source and has something to
    // remember.
    m[mp::source] = 1 + random_below(46);
    m[mp::destination_module] = random_below(64);
    m[mp::destination_param] = random_below(6);
    for (size_t b = mp::amount; b < patch_mapping_slot_size; ++b)
      m[b] = random_param_byte();
  }
  for (size_t s = 0; s < 47; ++s)
    remembering.vs[s] = random_unit();
  for (int block = 0; block < 2000; ++block) {
    // Now and then one of a mapping's bytes, a module slot's ordinal or a source changes.
    uint8_t* m = remembering.mapping(random_below(patch_mapping_slot_count));
    switch (random_below(4)) {
    case 0:
      m[random_below(patch_mapping_slot_size)] = random_param_byte();
      break;
    case 1:
      // Which targets a module offers depends on what its slot holds, so a remembered target may
      // no longer be valid after this.
      remembering.patch.data[synth_dsp_slot_offset(patch_section_osc + random_below(3), random_below(3))] =
          static_cast<uint8_t>(random_below(64));
      break;
    case 2:
      remembering.vs[random_below(47)] = random_unit();
      break;
    default:
      break;
    }
    // Copied after the change but before either run, so both matrices start from the same stored
    // bytes and smoother positions.
    matrix fresh = remembering.fresh();
    remembering.run();
    fresh.run();
    for (size_t j = 0; j < synth_dsp_slot_count; ++j) {
      const synth_dsp_slot_table_t& a = remembering.slots;
      const synth_dsp_slot_table_t& b = fresh.slots;
      // The bits are compared instead of the floats, so even a difference in the sign of zero
      // fails.
      ASSERT_EQ(std::bit_cast<uint32_t>(a.value[j]), std::bit_cast<uint32_t>(b.value[j])) << "block " << block;
      // The pointers lead into two different patches, so only their offsets can be compared; -1
      // stands for no target.
      ASSERT_EQ(a.target[j] ? a.target[j] - remembering.patch.data : -1, b.target[j] ? b.target[j] - fresh.patch.data : -1);
      ASSERT_EQ(a.code[j], b.code[j]);
      ASSERT_EQ(a.module[j], b.module[j]);
    }
    ASSERT_EQ(std::memcmp(remembering.outputs, fresh.outputs, sizeof(fresh.outputs)), 0) << "block " << block;
    ASSERT_EQ(std::memcmp(remembering.patch.data, fresh.patch.data, patch_param_bytes), 0) << "block " << block;
    ASSERT_EQ(std::memcmp(remembering.smoothers, fresh.smoothers, sizeof(fresh.smoothers)), 0) << "block " << block;
    // Only the remembering matrix goes on to the next block; the fresh one is discarded with its
    // bytes still replaced.
    remembering.restore();
  }
}

// A mapping at rest keeps its output from block to block until one of its inputs changes: each
// change below reaches the output in the very block it is made, as a fresh matrix computes it.
TEST(MappingMatrix, RestingMappingFollowsEachOfItsInputs) {
  namespace mp = metapatch_mappings_mapping_param;
  struct change_t {
    const char* what;
    // A plain function pointer is enough, because the lambdas below capture nothing.
    void (*apply)(matrix&);
  };
  const change_t changes[] = {
      {"source value", [](matrix& x) { x.vs[src_ctrl1] = 0.25f; }},
      {"sidechain value", [](matrix& x) { x.vs[src_ctrl2] = -0.5f; }},
      {"amount byte", [](matrix& x) { x.mapping(0)[mp::amount] = 100; }},
      {"scale byte", [](matrix& x) { x.mapping(0)[mp::scale] = 40; }},
      {"sidechain amount byte", [](matrix& x) { x.mapping(0)[mp::sidechain_amount] = 20; }},
      {"range byte", [](matrix& x) { x.mapping(0)[mp::max] = 90; }},
      {"smoothing byte", [](matrix& x) { x.mapping(0)[mp::smoothing] = 30; }},
  };
  for (const change_t& change : changes) {
    SCOPED_TRACE(change.what);
    matrix x;
    uint8_t* m = x.set(0, src_ctrl1, dest_mix_main, noise_param, 110);
    m[mp::sidechain] = src_ctrl2;
    m[mp::sidechain_amount] = 90;
    // The values are picked so that the changes show. For the range byte, 0.75 x 127 = 95.25 lies
    // inside the default maximum of 127 but above the new one of 90, so the shaped source rises to
    // 1.
    x.vs[src_ctrl1] = 0.75f;
    x.vs[src_ctrl2] = 0.5f;
    // With smoothing 0 the output follows at once, so after three equal blocks the mapping is at
    // rest and its remembered output is in use.
    for (int block = 0; block < 3; ++block) {
      x.run();
      x.restore();
    }
    change.apply(x);
    // The first block shows that the change arrives at once, and the later ones that the newly
    // remembered output is right as well.
    for (int block = 0; block < 3; ++block) {
      matrix fresh = x.fresh();
      x.run();
      fresh.run();
      ASSERT_EQ(std::bit_cast<uint32_t>(x.outputs[0]), std::bit_cast<uint32_t>(fresh.outputs[0])) << block;
      ASSERT_EQ(std::memcmp(x.smoothers, fresh.smoothers, sizeof(fresh.smoothers)), 0) << block;
      x.restore();
    }
  }
}

} // namespace

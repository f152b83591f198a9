#include "patch/dsp_random.h"
#include "patch/metapatch.h"
#include "patch/metapatch_cost.h"
#include "patch/metapatch_modules.h"
#include "patch/patch_default.h"
#include "patch/patch_random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <set>
#include <vector>

// Under the sanitizers (Debug, instrumented) the property tests use fewer seeds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RANDOM_PATCH_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define RANDOM_PATCH_TEST_SANITIZED 1
#endif
#endif

namespace {

#ifdef RANDOM_PATCH_TEST_SANITIZED
constexpr uint32_t seed_count = 2000;
#else
constexpr uint32_t seed_count = 10000;
#endif

namespace mp = metapatch_mappings_mapping_param;
namespace osc = metapatch_osc;
namespace fx = metapatch_fx;
namespace mod = metapatch_mod;

constexpr uint16_t osc_at(uint8_t slot) { return 128 + 20 * slot; }
constexpr uint16_t fx_at(uint8_t slot) { return 188 + 20 * slot; }
constexpr uint16_t mod_at(uint8_t slot) { return 288 + 20 * slot; }
constexpr uint16_t map_at(uint8_t slot) { return 608 + 11 * slot; }
constexpr uint16_t mix_main = 32, macros = 96, macros2 = 112;

constexpr uint8_t source_mod1 = 12, source_mod16 = 27, source_macro1 = 28, source_macro3 = 30,
                  source_macro14 = 41, source_random = 46;
constexpr float cost_limit = 85.0f;
constexpr float cost_scale = 1.0638298f;

// The 14 kinds the further-effect phase draws from.
const std::set<uint8_t> further_kinds = {fx::chorus,         fx::tremolo,         fx::phaser,
                                         fx::delay,          fx::crossfolder,     fx::booster,
                                         fx::rotary_speaker, fx::granular_processor, fx::simple_eq,
                                         fx::pitch_shifter,  fx::modal_resonator, fx::string_resonator,
                                         fx::drive,          fx::rotary_speaker_stereo};

bool is_synth(const uint8_t* data) { return data[fx_at(0)] == fx::filter_svf || data[fx_at(0)] == fx::filter_ladder; }

// A patch whose every byte is some random 7-bit value: unknown kinds, used mappings, leftovers.
patch_t junk_patch(uint32_t seed) {
  std::mt19937 rng(seed);
  patch_t patch{};
  for (uint8_t& b : patch.data)
    b = static_cast<uint8_t>(rng() % 128);
  std::strcpy(patch.name, "Junk");
  return patch;
}

patch_t generate(uint32_t seed) {
  patch_t patch = junk_patch(seed);
  dsp_random_seed(seed);
  metapatch_init_random(patch.data);
  return patch;
}

const std::vector<patch_t>& generated() {
  static const std::vector<patch_t> patches = [] {
    std::vector<patch_t> all;
    all.reserve(seed_count);
    for (uint32_t seed = 0; seed < seed_count; ++seed)
      all.push_back(generate(seed));
    return all;
  }();
  return patches;
}

// The patch as it stood when the effect phase looked at its cost: effect slots from `first_empty`
// on empty, slot `at_defaults` (if any) holding its kind with catalogue defaults, no random
// modulators (slots 1..15), and only the recipe's own mappings (1-3, and 4 in a synthesizer).
patch_t as_in_effect_phase(const patch_t& generated, uint8_t first_empty, int at_defaults = -1) {
  patch_t p = generated;
  for (uint8_t s = first_empty; s < 5; ++s)
    p.data[fx_at(s)] = fx::none;
  if (at_defaults >= 0) {
    const metapatch_module_t& module = metapatch_section_fx_module[p.data[fx_at(static_cast<uint8_t>(at_defaults))]];
    for (uint64_t i = 1; i < module.param_count; ++i)
      p.data[fx_at(static_cast<uint8_t>(at_defaults)) + i] = module.params[i].default_value;
  }
  for (uint8_t s = 1; s < 16; ++s)
    p.data[mod_at(s)] = mod::none;
  for (uint8_t m = is_synth(p.data) ? 4 : 3; m < 32; ++m)
    p.data[map_at(m) + mp::source] = 0;
  return p;
}

// The cost of the oscillators alone.
float oscillator_cost(const patch_t& patch) {
  patch_t bare{};
  const float base = metapatch_cpu_load(bare.data);
  std::memcpy(bare.data + osc_at(0), patch.data + osc_at(0), 60);
  return metapatch_cpu_load(bare.data) - base;
}

TEST(RandomPatch, EveryByteLiesWithinItsType) {
  for (const patch_t& patch : generated()) {
    uint8_t data[patch_param_bytes];
    std::memcpy(data, patch.data, sizeof(data));
    for (uint8_t section = 0; section < patch_section_count; ++section) {
      const metapatch_section_t& sec = metapatch_section[section];
      for (uint8_t slot = 0; slot < sec.slot_count; ++slot) {
        const metapatch_module_t* module = metapatch_module(data, {section, slot});
        ASSERT_NE(module, nullptr) << "section " << int(section) << " slot " << int(slot);
        const uint8_t* bytes = metapatch_module_param(data, {section, slot});
        for (uint64_t i = 0; i < module->param_count; ++i) {
          const metapatch_type_t& type = *module->params[i].type;
          const uint8_t v = bytes[i];
          if (type.representation == metapatch_repr_enumerated) {
            ASSERT_LT(v, type.value_count) << module->key << "." << module->params[i].key;
          } else if (type.representation == metapatch_repr_range) {
            ASSERT_TRUE(v >= type.minimum && v <= type.maximum) << module->key << "." << module->params[i].key;
          } else {
            ASSERT_LE(v, 127) << module->key << "." << module->params[i].key;
          }
        }
      }
    }
    // Every used mapping reaches a parameter of a module that is there.
    for (uint8_t m = 0; m < 32; ++m) {
      const uint8_t* map = data + map_at(m);
      if (map[mp::source] == 0)
        continue;
      ASSERT_LT(map[mp::destination_module], 64);
      const metapatch_slot_ref_t ref = metapatch.destination_slots[map[mp::destination_module]];
      const metapatch_module_t* dest = metapatch_module(data, {ref.section, ref.slot});
      ASSERT_NE(dest, nullptr);
      ASSERT_LT(map[mp::destination_param], dest->target_count) << "mapping " << int(m);
    }
  }
}

TEST(RandomPatch, KeepsTheDefaultMappingsAndAddsOnlyGeneratedOnes) {
  const patch_t defaults = patch_default();
  for (const patch_t& patch : generated()) {
    const uint8_t* data = patch.data;
    ASSERT_EQ(std::memcmp(data + map_at(0), defaults.data + map_at(0), 3 * 11), 0);
    std::set<uint8_t> modulation_sources;
    for (uint8_t m = 3; m < 32; ++m) {
      const uint8_t* map = data + map_at(m);
      const uint8_t source = map[mp::source];
      if (source == 0)
        continue;
      if (source == source_mod1) {
        // The synthesizer's filter envelope: modulator 1 to the cutoff (target 1) of effect 1.
        ASSERT_TRUE(is_synth(data) && m == 3);
        const uint8_t expected[11] = {source_mod1, 11, 1, map[mp::amount], 0, 127, 64, 0, 127, 0, 64};
        ASSERT_EQ(std::memcmp(map, expected, 11), 0);
        ASSERT_TRUE(map[mp::amount] >= 68 && map[mp::amount] <= 126);
      } else if (source <= source_mod16) {
        // A random modulation from its own modulator to an oscillator or an effect.
        ASSERT_TRUE(modulation_sources.insert(source).second);
        const uint8_t number = map[mp::destination_module];
        ASSERT_TRUE(number == 8 || number == 9 || (number >= 11 && number <= 15));
        ASSERT_TRUE(map[mp::amount] >= 64 && map[mp::amount] <= 95);
        ASSERT_TRUE(map[mp::curve] >= 40 && map[mp::curve] <= 87);
        ASSERT_LE(map[mp::min], 15);
        ASSERT_GE(map[mp::max], 112);
        ASSERT_EQ(map[mp::smoothing], 0);
        ASSERT_EQ(map[mp::sidechain], 0);
        ASSERT_EQ(map[mp::sidechain_amount], 64);
        ASSERT_TRUE(map[mp::scale] == 64 || map[mp::scale] == 127);
        ASSERT_EQ(data[mod_at(static_cast<uint8_t>(source - source_mod1))],
                  map[mp::scale] == 127 ? mod::env_simple : mod::lfo_simple);
      } else {
        // A macro; only Chaos carries a sidechain, the random source.
        ASSERT_TRUE(source >= source_macro1 && source <= source_macro14) << "mapping " << int(m) << " source " << int(source);
        if (map[mp::sidechain] != 0) {
          ASSERT_EQ(source, source_macro3);
          ASSERT_EQ(map[mp::sidechain], source_random);
          ASSERT_EQ(map[mp::sidechain_amount], 96);
        }
      }
    }
    // Modulators 2-16 exist only as sources of those mappings.
    for (uint8_t s = 1; s < 16; ++s)
      ASSERT_EQ(data[mod_at(s)] != mod::none, modulation_sources.count(static_cast<uint8_t>(source_mod1 + s)) == 1);
  }
}

TEST(RandomPatch, FollowsTheSynthesizerOrThePhysicalModelRecipe) {
  std::set<uint8_t> synth_kinds;
  std::set<uint8_t> exciters;
  std::set<uint8_t> resonators;
  uint32_t synth_count = 0;
  for (const patch_t& patch : generated()) {
    const uint8_t* data = patch.data;
    const uint8_t* fx1 = data + fx_at(0);
    if (is_synth(data)) {
      ++synth_count;
      for (uint8_t s = 0; s < 2; ++s) {
        const uint8_t kind = data[osc_at(s)];
        ASSERT_TRUE(kind >= osc::tressel_nois && kind <= osc::tressel_wtx4 && kind != osc::tressel_cymb)
            << "oscillator kind " << int(kind);
        synth_kinds.insert(kind);
      }
      ASSERT_EQ(data[mod_at(0)], mod::env_simple);
      ASSERT_GE(data[mod_at(0) + metapatch_mod_env_simple_param::sustain], 64);
      ASSERT_EQ(fx1[metapatch_fx_filter_svf_param::keyfollow], 127);
      ASSERT_EQ(fx1[metapatch_fx_filter_svf_param::dry_wet], 127);
      ASSERT_LE(fx1[metapatch_fx_filter_svf_param::cutoff], 15);
      ASSERT_LE(fx1[metapatch_fx_filter_svf_param::mode], fx1[0] == fx::filter_svf ? 0 : 3);
      ASSERT_EQ(data[mix_main + metapatch_general_mix_main_param::noise], 0);
    } else {
      const uint8_t kind = data[osc_at(0)];
      ASSERT_TRUE(kind == osc::bow || kind == osc::wind || kind == osc::strike) << "exciter " << int(kind);
      ASSERT_EQ(data[osc_at(1)], osc::none);
      ASSERT_TRUE(fx1[0] == fx::modal_resonator || fx1[0] == fx::string_resonator || fx1[0] == fx::snare_drum);
      exciters.insert(kind);
      resonators.insert(fx1[0]);
      if (kind == osc::strike) {
        ASSERT_TRUE(data[osc_at(0) + 1] >= 32 && data[osc_at(0) + 1] <= 63);
        ASSERT_EQ(data[osc_at(0) + metapatch_osc_strike_param::trigger], 0);
      }
      // Send and mix stay in the resonator's upper range, damping in 32..95.
      const uint8_t floor = fx1[0] == fx::modal_resonator ? 64 : 96;
      ASSERT_GE(fx1[metapatch_fx_modal_resonator_param::send], floor);
      ASSERT_GE(fx1[metapatch_fx_modal_resonator_param::dry_wet], floor);
      ASSERT_TRUE(fx1[6] >= 32 && fx1[6] <= 95);
      ASSERT_GE(data[mix_main + metapatch_general_mix_main_param::noise], 32);
      ASSERT_EQ(data[mix_main + metapatch_general_mix_main_param::noise_source], 2);
    }
    ASSERT_EQ(data[osc_at(2)], osc::none);
    ASSERT_EQ(data[80 + metapatch_general_arp_param::enabled], 0);
  }
  // Three in four are synthesizers; every allowed kind, exciter and resonator turns up.
  EXPECT_GT(synth_count, seed_count * 70 / 100);
  EXPECT_LT(synth_count, seed_count * 80 / 100);
  EXPECT_EQ(synth_kinds.size(), 54u);
  EXPECT_EQ(exciters.size(), 3u);
  EXPECT_EQ(resonators.size(), 3u);
}

// The cost rule: the amplifier is placed only while the patch costs below 85 percent, and each
// further effect only while the patch with that effect at its defaults costs below 85. So once the
// effect phase is over the patch costs below 85 + 3.2 x 1.0638298 (the amplifier's own cost, added
// after its check) when the amplifier is the last effect, and below 85 + 1 x 1.0638298 when a
// further effect is (randomising one raises its cost by at most 1, a string resonator's
// structure). The random modulations and macro mappings that follow add their 0.25 and 0.4167 per
// module unchecked, and the synthesizer's two oscillators are not capped at all: two of the
// costliest (69 each) with the filter, sixteen modulators and 32 mappings make the largest possible
// cost, (7.6 + 13 + 138 + 7 + 16 x 0.25 + 32 x 0.4167) x 1.0638298 = 194.6.
TEST(RandomPatch, AddsEffectsOnlyWhileTheCostAllows) {
  uint32_t costly_oscillators = 0;
  uint32_t full_effect_chains = 0;
  for (const patch_t& patch : generated()) {
    const uint8_t* data = patch.data;
    const bool amplifier = data[fx_at(1)] != fx::none;
    const float before_amplifier = metapatch_cpu_load(as_in_effect_phase(patch, 1).data);
    ASSERT_EQ(amplifier, before_amplifier < cost_limit) << "cost before the amplifier " << before_amplifier;
    if (oscillator_cost(patch) >= cost_limit) {
      ++costly_oscillators;
      for (uint8_t s = 1; s < 5; ++s)
        ASSERT_EQ(data[fx_at(s)], fx::none);
    }
    if (amplifier) {
      ASSERT_EQ(data[fx_at(1)], fx::saturating_amplifier);
      ASSERT_EQ(data[fx_at(1) + metapatch_fx_saturating_amplifier_param::dry_wet], 0);
      ASSERT_GE(data[fx_at(1) + metapatch_fx_saturating_amplifier_param::gain], 64);
    }
    std::set<uint8_t> kinds;
    for (uint8_t s = 2; s < 5; ++s) {
      const uint8_t kind = data[fx_at(s)];
      if (kind == fx::none) {
        for (uint8_t t = s; t < 5; ++t)
          ASSERT_EQ(data[fx_at(t)], fx::none);
        break;
      }
      ASSERT_TRUE(amplifier);
      ASSERT_EQ(further_kinds.count(kind), 1u) << "effect kind " << int(kind);
      ASSERT_TRUE(kinds.insert(kind).second) << "effect kind " << int(kind) << " twice";
      const float at_pick = metapatch_cpu_load(as_in_effect_phase(patch, static_cast<uint8_t>(s + 1), s).data);
      ASSERT_LT(at_pick, cost_limit) << "slot " << int(s);
      full_effect_chains += s == 4;
    }
    if (amplifier) {
      const float growth = data[fx_at(2)] == fx::none ? 3.2f : 1.0f;
      ASSERT_LT(metapatch_cpu_load(as_in_effect_phase(patch, 5).data), cost_limit + growth * cost_scale);
    }
    patch_t whole = patch;
    ASSERT_LT(metapatch_cpu_load(whole.data), 194.7f);
  }
  // Both sides of the rule occur among the seeds.
  EXPECT_GT(costly_oscillators, 0u);
  EXPECT_GT(full_effect_chains, 0u);
}

TEST(RandomPatch, WiresTheMacrosWhileMappingSlotsAreFree) {
  for (const patch_t& patch : generated()) {
    const uint8_t* data = patch.data;
    EXPECT_EQ(data[macros + metapatch_general_macros_param::morph], 0);
    bool used[15] = {};
    uint8_t chaos = 0;
    for (uint8_t m = 0; m < 32; ++m) {
      const uint8_t source = data[map_at(m) + mp::source];
      if (source >= source_macro1 && source <= source_macro14)
        used[source - source_macro1 + 1] = true;
      chaos += source == source_macro3;
    }
    ASSERT_LE(chaos, 2);
    // Knobs of unmapped macros stay at 0 in the alternate matrix.
    for (uint8_t n = 1; n <= 14; ++n) {
      if (!used[n]) {
        ASSERT_EQ(data[macros2 + n - 1], 0) << "macro " << int(n);
      }
    }
    if (data[map_at(31) + mp::source] != 0)
      continue; // the macro step may have run out of mapping slots
    // Otherwise Decay and Space are always mapped; Space drives the reverb send at 96.
    ASSERT_TRUE(used[7] && used[11]);
    bool space = false;
    for (uint8_t m = 0; m < 32; ++m) {
      const uint8_t* map = data + map_at(m);
      if (map[mp::source] == source_macro1 + 10)
        space = map[mp::destination_module] == 4 && map[mp::destination_param] == 0 && map[mp::amount] == 96;
    }
    ASSERT_TRUE(space);
  }
}

TEST(RandomPatch, IsDeterministicGivenTheSeed) {
  // Two different starting sounds, the same seed: the same bytes and the same number of draws.
  patch_t a = junk_patch(1);
  patch_t b = patch_default();
  dsp_random_seed(77);
  metapatch_init_random(a.data);
  const uint32_t next_a = dsp_random();
  dsp_random_seed(77);
  metapatch_init_random(b.data);
  const uint32_t next_b = dsp_random();
  EXPECT_EQ(std::memcmp(a.data, b.data, patch_param_bytes), 0);
  EXPECT_EQ(next_a, next_b);
  EXPECT_STREQ(a.name, "Junk");
  EXPECT_STREQ(b.name, "(empty)");

  patch_t c = patch_default();
  dsp_random_seed(78);
  metapatch_init_random(c.data);
  EXPECT_NE(std::memcmp(a.data, c.data, patch_param_bytes), 0);
}

template <uint32_t word>
uint64_t constant_generator() {
  return word;
}

// A generator stuck on one word must not hang the redraw loops: (word >> 16) 1, 31 and 59 are the
// oscillator draws the synthesizer refuses (kinds 2, 32 and 60), and a constant effect draw repeats
// the first further effect for ever.
TEST(RandomPatch, FinishesEvenWithAStuckGenerator) {
  const dsp_random_generator_fn generators[] = {constant_generator<0x00010000>, constant_generator<0x001F0000>,
                                                constant_generator<0x003B0000>, constant_generator<0>};
  for (dsp_random_generator_fn generator : generators) {
    dsp_random_set_generator(generator);
    dsp_random_fill();
    patch_t patch = junk_patch(3);
    metapatch_init_random(patch.data);
    const uint8_t word = static_cast<uint8_t>(generator() >> 16);
    SCOPED_TRACE(testing::Message() << "word " << int(word));
    if (word != 0) {
      ASSERT_TRUE(is_synth(patch.data));
      for (uint8_t s = 0; s < 2; ++s) {
        const uint8_t kind = patch.data[osc_at(s)];
        ASSERT_TRUE(kind >= osc::tressel_nois && kind <= osc::tressel_wtx4 && kind != osc::tressel_cymb);
      }
    }
    EXPECT_NE(patch.data[fx_at(0)], fx::none);
  }
  dsp_random_seed(0);
}

// Scripted pools: one word per draw, in the recipe's order (the values listed are word >> 16). Word
// 0 of a fill is never handed out; after the script every draw is 0.
const uint16_t* script = nullptr;
size_t script_size = 0;
size_t script_position = 0;

uint64_t scripted_generator() {
  const size_t i = script_position++;
  return i < script_size ? uint64_t{script[i]} << 16 : 0;
}

template <size_t n>
patch_t generate_scripted(const uint16_t (&words)[n]) {
  script = words;
  script_size = n;
  script_position = 0;
  dsp_random_set_generator(scripted_generator);
  dsp_random_fill();
  patch_t patch = junk_patch(5);
  metapatch_init_random(patch.data);
  dsp_random_seed(0);
  return patch;
}

struct offset_value {
  uint16_t offset;
  uint8_t value;
};

using mapping_bytes = std::array<uint8_t, 11>;

// Checks the listed bytes, then that mapping slots 4.. hold `mappings` and nothing after them.
template <size_t n, size_t m>
void expect_patch(const patch_t& patch, const offset_value (&bytes)[n], const mapping_bytes (&mappings)[m]) {
  for (const offset_value& e : bytes)
    EXPECT_EQ(patch.data[e.offset], e.value) << "byte " << e.offset;
  for (uint8_t i = 0; i < m; ++i)
    EXPECT_EQ(std::memcmp(patch.data + map_at(3 + i), mappings[i].data(), 11), 0) << "mapping " << 4 + i;
  EXPECT_EQ(patch.data[map_at(static_cast<uint8_t>(3 + m))], 0);
}

TEST(RandomPatch, DrawsAPhysicalModelInTheRecipesOrder) {
  constexpr uint16_t words[] = {
      0,   // (never handed out)
      23,  // colour: 23 % 9 = 5
      4,   // recipe word: bits 16 and 17 clear, a physical model
      2,   // exciter: strike
      7,   // strike timbre: (7 & 31) | 32 = 39
      100, // mallet
      9,   // resonator: 9 is the snare drum
      10,  // tuning
      20,  // buzz: 20 % 119 + 8 = 28
      1,   // damping: (1 & 63) + 32 = 33
      50,  // distance
      3,   // send: (3 % 31) | 96 = 99
      4,   // dry/wet: 100
      5,   // amplifier gain: (5 % 63) | 64 = 69
      10,  // further effects: 10 % 10 = 0 ends the phase
      1,   // arpeggiator repeats: bit 16 set, 2
      0,   // gate: 0 % 96 + 16 = 16
      3,   // swing: 3 % 10 is not 0, so 64
      14,  // mode
      9,   // rate: 9 % 10 + 4 = 13
      1,   // velocity envelope: 1 % 7 is not 0, unchanged
      3,   // glide: bits 16 and 17 set, unchanged
      0,   // audio input level: 0 % 95 + 32 = 32; then no random modulation passes
  };
  const offset_value bytes[] = {
      {1, 5},
      {osc_at(0), osc::strike}, {osc_at(0) + 1, 39}, {osc_at(0) + 2, 100}, {osc_at(0) + 3, 0},
      {osc_at(1), osc::none},
      {fx_at(0), fx::snare_drum}, {fx_at(0) + 1, 0}, {fx_at(0) + 2, 99}, {fx_at(0) + 3, 100},
      {fx_at(0) + 4, 10}, {fx_at(0) + 5, 28}, {fx_at(0) + 6, 33}, {fx_at(0) + 7, 50},
      {fx_at(1), fx::saturating_amplifier}, {fx_at(1) + 2, 0}, {fx_at(1) + 3, 69}, {fx_at(1) + 4, 0},
      {fx_at(2), fx::none},
      {80, 14}, {81, 13}, {82, 16}, {83, 64}, {84, 2}, {87, 0}, // arpeggiator
      {16, 0}, {26, 64},                                        // velocity envelope untouched
      {4, 0}, {5, 1},                                           // glide untouched
      {mix_main + 3, 32}, {mix_main + 7, 2},                    // audio input
      {mod_at(0), mod::lfo_simple}, {mod_at(1), mod::none},
  };
  // Macros in the order of their rows: Timbre, Chaos, Color and a second Chaos on the strike's
  // timbre and mallet (targets 1 and 2 of oscillator 1, module 8); Position, Geometry, Material
  // and Decay on the snare's distance, tuning, buzz and damping (targets 5, 2, 3, 4 of effect 1,
  // module 11); Drive on the closed amplifier's dry/wet (target 0 of effect 2, module 12); Space on
  // the reverb send (module 4). No filter, equaliser, second oscillator or other effect.
  const mapping_bytes mappings[] = {
      {28, 8, 1, 127, 0, 127, 64, 0, 127, 0, 64},  {30, 8, 1, 64, 0, 127, 64, 0, 127, 46, 96},
      {29, 8, 2, 127, 0, 127, 64, 0, 127, 0, 64},  {30, 8, 2, 64, 0, 127, 64, 0, 127, 46, 96},
      {31, 11, 5, 127, 0, 127, 64, 0, 127, 0, 64}, {32, 11, 2, 127, 0, 127, 64, 0, 127, 0, 64},
      {33, 11, 3, 127, 0, 127, 64, 0, 127, 0, 64}, {34, 11, 4, 0, 0, 127, 64, 0, 127, 0, 64},
      {36, 12, 0, 127, 0, 127, 64, 0, 127, 0, 64}, {38, 4, 0, 96, 0, 127, 64, 0, 127, 0, 64},
  };
  expect_patch(generate_scripted(words), bytes, mappings);
}

TEST(RandomPatch, DrawsASynthesizerInTheRecipesOrder) {
  constexpr uint16_t words[] = {
      0,   // (never handed out)
      8,   // colour 8
      1,   // recipe word: bit 16 set, a synthesizer
      2,   // oscillator 1: kind 3 (strike) refused
      31,  //   kind 32 (tressel_cymb) refused
      38,  //   kind 39, tressel_sub
      200, //   pwm: 200 % 127 = 73
      5,   //   sub
      3,   //   waveform: 3 % 2 = 1
      36,  // oscillator 2: kind 37, sawtooth (nothing to randomise)
      31,  // main mix osc2: 31 & 15 = 15
      33,  // envelope attack: 33 & 31 = 1
      2,   //   decay
      63,  //   sustain: 63 ^ 127 = 64
      4,   //   release
      1,   // filter: bit 16 set, ladder
      6,   //   mode: 6 & 3 = 2
      9,   //   cutoff
      100, //   resonance: 100 % 96 = 4
      10,  // envelope amount: 10 % 59 + 68 = 78
      70,  // amplifier gain: (70 % 63) | 64 = 71
      1,   // first further effect: 1 % 10 is not 0
      0,   //   chorus
      10,  //   dry/wet (not randomisable, class 19): 10 + 32 = 42
      130, //   time: 130 % 127 = 3
      25,  //   feedback
      127, //   modulation rate: 0
      50,  //   modulation amount
      4,   // second further effect: 4 % 9 is not 0
      14,  //   chorus again: refused
      5,   //   booster
      101, //   sensitivity: (101 % 127) x 0.5 = 50
      1,   //   boost (bipolar): (1 - 32) x 0.5 + 64 = 48
      0,   // third further effect: 0 % 8 ends the phase
      0,   // arpeggiator repeats: 1
      95,  //   gate: 95 % 96 + 16 = 111
      0,   //   swing: 0 % 10 is 0, so
      40,  //     (40 & 31) + 48 = 56
      16,  //   mode: 16 % 15 = 1
      21,  //   rate: 21 % 10 + 4 = 5
      14,  // velocity envelope: 14 % 7 is 0
      127, //   shape: 0
      31,  //   attack_min
      17,  //   sustain_min: 1
      2,   //   attack_max
      15,  //   sustain_max: 15 ^ 127 = 112
      3,   //   release_max
      64,  //   release_min: 0
      4,   // glide: bits 16 and 17 clear
      7,   //   time
      0,   //   type
      1,   // modulation pass 1 entered
      3,   //   g: 3 % 3 is 0, scale 127
      10,  //   y: 10 % 10 is 0, an oscillator
      0,   //   a
      1,   //   oscillator 2 (sawtooth): nothing randomisable in its 4 parameters,
      0, 1, 2, 3, // so the 4 tries find nothing and the pass adds nothing
      2,   // modulation pass 2 entered
      1,   //   g: scale 64
      1,   //   y: an effect
      21,  //   a: amount (21 & 31) | 64 = 85
      6,   //   effect 6 % 4 = 2, the chorus
      1,   //   try: bus, not randomisable
      4,   //   try: time, accepted (target 2)
      50,  //   curve: 50 % 48 + 40 = 42
      18,  //   min: 2
      1,   //   max: 1 ^ 127 = 126
      100, //   modulator 2, an LFO: rate 100 % 96 + 8 = 12
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // passes 3 to 15 not entered
      1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, // alternate matrix knobs of the mapped macros
  };
  const offset_value bytes[] = {
      {1, 8},
      {osc_at(0), osc::tressel_sub}, {osc_at(0) + 4, 73}, {osc_at(0) + 5, 5}, {osc_at(0) + 6, 1},
      {osc_at(1), osc::sawtooth}, {osc_at(2), osc::none},
      {mix_main, 127}, {mix_main + 1, 15},
      {mod_at(0), mod::env_simple}, {mod_at(0) + 1, 1}, {mod_at(0) + 2, 2}, {mod_at(0) + 3, 64}, {mod_at(0) + 4, 4},
      {fx_at(0), fx::filter_ladder}, {fx_at(0) + 2, 127}, {fx_at(0) + 3, 2}, {fx_at(0) + 4, 9}, {fx_at(0) + 5, 4},
      {fx_at(0) + 6, 127},
      {fx_at(1), fx::saturating_amplifier}, {fx_at(1) + 2, 0}, {fx_at(1) + 3, 71},
      {fx_at(2), fx::chorus}, {fx_at(2) + 1, 0}, {fx_at(2) + 2, 127}, {fx_at(2) + 3, 42}, {fx_at(2) + 4, 3},
      {fx_at(2) + 5, 25}, {fx_at(2) + 6, 0}, {fx_at(2) + 7, 50},
      {fx_at(3), fx::booster}, {fx_at(3) + 1, 0}, {fx_at(3) + 2, 50}, {fx_at(3) + 3, 48},
      {fx_at(4), fx::none},
      {80, 1}, {81, 5}, {82, 111}, {83, 56}, {84, 1},                   // arpeggiator
      {26, 0}, {20, 31}, {22, 1}, {16, 2}, {18, 112}, {19, 3}, {23, 0}, // velocity envelope
      {4, 7}, {5, 0},                                                   // glide
      {mix_main + 3, 0},
      {mod_at(1), mod::lfo_simple}, {mod_at(1) + 1, 12}, {mod_at(2), mod::none},
      {macros + 11, 0},
      {112, 1}, {113, 2}, {114, 3}, {115, 0}, {116, 4}, {117, 5}, {118, 6}, {119, 7}, {120, 8}, {121, 9},
      {122, 10}, {123, 11}, {124, 12}, {125, 13},
  };
  // The filter envelope, the chorus time modulation, then the macros: Timbre, Chaos, Color and the
  // second Chaos on the SUB's pwm and sub (targets 3, 4); no resonator, so Geometry, Material and
  // Decay take the reverb's time, diffusion and damping (targets 2, 3, 4 of module 4); Resonate and
  // Body on the ladder's resonance and dry/wet (targets 2, 0 of module 11); Drive on the closed
  // amplifier (module 12); Space; Source 2 on the main mix osc2 (target 1 of module 2); FX 1 and
  // FX 2 on the chorus's dry/wet and the booster's boost (target 1 of modules 13 and 14).
  const mapping_bytes mappings[] = {
      {12, 11, 1, 78, 0, 127, 64, 0, 127, 0, 64},  {13, 13, 2, 85, 2, 126, 42, 0, 64, 0, 64},
      {28, 8, 3, 127, 0, 127, 64, 0, 127, 0, 64},  {30, 8, 3, 64, 0, 127, 64, 0, 127, 46, 96},
      {29, 8, 4, 127, 0, 127, 64, 0, 127, 0, 64},  {30, 8, 4, 64, 0, 127, 64, 0, 127, 46, 96},
      {32, 4, 2, 127, 0, 127, 64, 0, 127, 0, 64},  {33, 4, 3, 127, 0, 127, 64, 0, 127, 0, 64},
      {34, 4, 4, 0, 0, 127, 64, 0, 127, 0, 64},    {35, 11, 2, 127, 0, 127, 64, 0, 127, 0, 64},
      {36, 12, 0, 127, 0, 127, 64, 0, 127, 0, 64}, {37, 11, 0, 0, 0, 127, 64, 0, 127, 0, 64},
      {38, 4, 0, 96, 0, 127, 64, 0, 127, 0, 64},   {39, 2, 1, 127, 0, 127, 64, 0, 127, 0, 64},
      {40, 13, 1, 127, 0, 127, 64, 0, 127, 0, 64}, {41, 14, 1, 127, 0, 127, 64, 0, 127, 0, 64},
  };
  expect_patch(generate_scripted(words), bytes, mappings);
}

// metapatch_add_mapping on the default patch, whose first free mapping slot is slot 4 (index 3).
struct add_mapping_case {
  const char* name;
  metapatch_param_coords_t dest;
  uint8_t source, amount, sidechain, sidechain_amount;
  bool expect_written;
  std::array<uint8_t, 11> expected; // mapping slot 4 after the call
};

TEST(RandomPatch, AddMappingWritesTheFirstFreeSlot) {
  const add_mapping_case cases[] = {
      // Filter cutoff: parameter 4, target position 1 of effect 1 (destination module 11).
      {"effect parameter", {patch_section_fx, 0, 4}, source_mod1, 100, 0, 0, true,
       {source_mod1, 11, 1, 100, 0, 127, 64, 0, 127, 0, 64}},
      // The sine's fine pitch (parameter 3) is its third target; the sidechain is taken.
      {"with sidechain", {patch_section_osc, 0, 3}, source_macro3, 64, source_random, 96, true,
       {source_macro3, 8, 2, 64, 0, 127, 64, 0, 127, source_random, 96}},
      // An extra target: the patch's expression, target 0 of `general`.
      {"extra target", {patch_section_general, 0, 32}, 29, 127, 0, 0, true, {29, 0, 0, 127, 0, 127, 64, 0, 127, 0, 64}},
      // The reverb send in general slot 4: destination module 4, target 0.
      {"general module", {patch_section_general, 4, 1}, 38, 96, 0, 0, true, {38, 4, 0, 96, 0, 127, 64, 0, 127, 0, 64}},
      {"empty slot", {patch_section_osc, 1, 1}, 28, 127, 0, 0, false, {}},
      {"parameter not a target", {patch_section_general, 0, 1}, 28, 127, 0, 0, false, {}},
      {"macros2 has no targets", {patch_section_general, 7, 0}, 28, 127, 0, 0, false, {}},
      {"slot out of range", {patch_section_osc, 3, 1}, 28, 127, 0, 0, false, {}},
  };
  for (const add_mapping_case& c : cases) {
    SCOPED_TRACE(c.name);
    patch_t patch = patch_default();
    patch.data[fx_at(0)] = fx::filter_svf;
    const patch_t before = patch;
    uint8_t* target = patch.data;
    EXPECT_TRUE(metapatch_add_mapping(patch.data, c.source, &c.dest, c.amount, &target, c.sidechain,
                                      c.sidechain_amount));
    if (c.expect_written) {
      EXPECT_EQ(std::memcmp(patch.data + map_at(3), c.expected.data(), 11), 0);
      EXPECT_EQ(std::memcmp(patch.data, before.data, map_at(3)), 0);
      EXPECT_EQ(std::memcmp(patch.data + map_at(4), before.data + map_at(4), 28 * 11), 0);
    } else {
      EXPECT_EQ(std::memcmp(patch.data, before.data, patch_param_bytes), 0);
    }
  }
}

TEST(RandomPatch, AddMappingRefusesWhenEveryMappingSlotIsUsed) {
  patch_t patch = patch_default();
  for (uint8_t m = 0; m < 32; ++m)
    patch.data[map_at(m) + mp::source] = 45;
  const patch_t before = patch;
  const metapatch_param_coords_t dest{patch_section_general, 0, 2};
  EXPECT_FALSE(metapatch_add_mapping(patch.data, 28, &dest, 127, nullptr, 0, 0));
  EXPECT_EQ(std::memcmp(patch.data, before.data, patch_param_bytes), 0);
  EXPECT_FALSE(metapatch_add_mapping(nullptr, 28, &dest, 127, nullptr, 0, 0));
}

TEST(RandomPatch, AddMappingWritesThroughTheTargetPointer) {
  patch_t patch = patch_default();
  const metapatch_param_coords_t dest{patch_section_general, 0, 2}; // semitone: target 2
  uint8_t* target = nullptr;
  EXPECT_TRUE(metapatch_add_mapping(patch.data, 28, &dest, 127, &target, 0, 0));
  EXPECT_EQ(patch.data[map_at(3) + mp::source], 28);
  EXPECT_EQ(patch.data[map_at(3) + mp::destination_param], 2);
  EXPECT_TRUE(metapatch_add_mapping(patch.data, 29, &dest, 127, nullptr, 0, 0));
  EXPECT_EQ(patch.data[map_at(4) + mp::source], 29);
}

} // namespace

// The committed factory bank as data: what the recipes make, byte for byte; whole records that read
// back unchanged; every byte within its type; names, categories, colours, polyphony, mappings,
// macros and cost as the bank promises them; and which kinds of module it plays.

#include "tests/factory_bank/bank_fixture.h"

#include "patch/heatshrink.h"
#include "patch/metapatch.h"
#include "patch/metapatch_cost.h"
#include "patch/metapatch_modules.h"
#include "patch/patch_default.h"
#include "patch/patch_record.h"
#include "tools/factory_bank/build_patch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

using namespace bank_test;

const uint8_t* slot_bytes(const patch_t& patch, metapatch_module_coords_t c) {
  return metapatch_module_param(const_cast<uint8_t*>(patch.data), c);
}

uint8_t general_byte(const patch_t& patch, uint8_t module, uint8_t param) {
  return slot_bytes(patch, {patch_section_general, module})[param];
}

uint8_t enumerated(uint8_t section, uint8_t module, uint8_t param, const char* key) {
  const metapatch_type_t& type = *metapatch_section[section].modules[module].params[param].type;
  for (uint64_t v = 0; v < type.value_count; ++v)
    if (std::strcmp(type.values[v].key, key) == 0)
      return static_cast<uint8_t>(v);
  ADD_FAILURE() << "no value " << key << " in " << type.key;
  return 0xFF;
}

// The regeneration renders every designed patch two or three times, the slowest test of the bank:
// one category at a time, each patch's record as its recipe makes it, byte for byte (bytes past a
// module's parameters, which a record does not store, left aside).
class FactoryBankRecipes : public testing::TestWithParam<int> {};

TEST_P(FactoryBankRecipes, MakeTheCommittedPatches) {
  const std::vector<size_t> slots = designed_slots(GetParam());
  if (slots.empty())
    GTEST_SKIP() << "no recipes in this category yet";
  ASSERT_EQ(factory_patches().size(), bank_size);
  const std::vector<bank_entry_t> made = make_bank(plan_slots(plan(), slots.front(), slots.back()));
  for (const size_t i : slots) {
    uint8_t made_record[patch_record_size], committed_record[patch_record_size];
    ASSERT_EQ(patch_write(made[i].patch, made_record), patch_record_size) << slot_label(i);
    ASSERT_EQ(patch_write(factory_patches()[i], committed_record), patch_record_size) << slot_label(i);
    EXPECT_EQ(std::memcmp(made_record, committed_record, patch_record_size), 0)
        << slot_label(i) << ": regenerate: cmake --build <build> --target factory_bank";
  }
}

INSTANTIATE_TEST_SUITE_P(Categories, FactoryBankRecipes, testing::ValuesIn(category_indices()), category_name());

// The image is the committed patches as the writer encodes them (so, with the test above, what the
// recipes make).
TEST(FactoryBankImage, EncodesTheCommittedPatches) {
  const std::vector<uint8_t> image = bank_image(factory_patches());
  ASSERT_EQ(image.size(), factory_bank_data_size) << "regenerate: cmake --build <build> --target factory_bank";
  EXPECT_EQ(std::memcmp(image.data(), factory_bank_data, image.size()), 0)
      << "regenerate: cmake --build <build> --target factory_bank";
}

TEST(FactoryBankImage, EveryEntryDecompressesToAWholeRecord) {
  ASSERT_GE(factory_bank_data_size, 2u);
  EXPECT_EQ(factory_bank_data[0], 'b');
  EXPECT_EQ(factory_bank_data[1], 1);
  size_t position = 2;
  uint8_t record[patch_bank_entry_max];
  for (size_t i = 0; i < bank_size; ++i) {
    ASSERT_LE(position + 2, factory_bank_data_size) << "entry " << i;
    const size_t length = factory_bank_data[position] | (factory_bank_data[position + 1] << 8);
    ASSERT_GT(length, 0u) << "entry " << i;
    ASSERT_LE(position + 2 + length, factory_bank_data_size) << "entry " << i;
    ASSERT_EQ(heatshrink_decode(factory_bank_data + position + 2, length, record, sizeof(record)), patch_record_size)
        << "entry " << i;
    EXPECT_EQ(record[0], 'P') << "entry " << i;
    EXPECT_EQ(record[1], 1) << "entry " << i;
    position += 2 + length;
  }
  // The image ends after its 200 entries; only the zero bytes follow.
  EXPECT_EQ(position + factory_bank_padding, factory_bank_data_size);
  for (size_t i = position; i < factory_bank_data_size; ++i)
    EXPECT_EQ(factory_bank_data[i], 0) << "byte " << i;
}

TEST(FactoryBankImage, ReadsAsTwoHundredPatchesThatSurviveWriteAndRead) {
  ASSERT_EQ(factory_patches().size(), bank_size);
  for (size_t i = 0; i < bank_size; ++i) {
    const patch_t& p = factory_patches()[i];
    uint8_t record[patch_record_size];
    ASSERT_EQ(patch_write(p, record), patch_record_size);
    patch_t back = patch_default();
    ASSERT_TRUE(patch_read(back, record, sizeof(record))) << slot_label(i);
    EXPECT_EQ(std::memcmp(back.data, p.data, patch_param_bytes), 0) << slot_label(i);
    EXPECT_STREQ(back.name, p.name) << slot_label(i);
  }
}

// factory_bank_copy replaces an entry that still is the default patch: no designed one is.
TEST(FactoryBankPatches, NoneCountsAsEmpty) {
  for (size_t i = 0; i < bank_size; ++i)
    EXPECT_EQ(patch_is_empty(factory_patches()[i]), plan().slots[i].recipe == nullptr) << slot_label(i);
}

TEST(FactoryBankPatches, EveryByteLiesWithinItsType) {
  for (const size_t i : designed_slots()) {
    const patch_t& p = factory_patches()[i];
    for (uint8_t section = 0; section < patch_section_count; ++section) {
      const metapatch_section_t& s = metapatch_section[section];
      for (uint8_t slot = 0; slot < s.slot_count; ++slot) {
        const metapatch_module_t* module = metapatch_module(p.data, {section, slot});
        ASSERT_NE(module, nullptr) << slot_label(i) << " " << s.key << " " << int(slot);
        const uint8_t* bytes = slot_bytes(p, {section, slot});
        for (uint64_t k = 0; k < module->param_count; ++k) {
          const metapatch_type_t& type = *module->params[k].type;
          const uint8_t v = bytes[k];
          uint8_t lo = 0, hi = 127;
          if (type.representation == metapatch_repr_enumerated)
            hi = static_cast<uint8_t>(type.value_count - 1);
          else if (type.representation == metapatch_repr_range)
            lo = type.minimum, hi = type.maximum;
          EXPECT_TRUE(v >= lo && v <= hi) << slot_label(i) << " " << module->key << "." << module->params[k].key
                                          << " = " << int(v);
        }
      }
    }
  }
}

TEST(FactoryBankPatches, NamesAreOurOwnUniqueAndShort) {
  std::set<std::string> names;
  for (const size_t i : designed_slots()) {
    const std::string name = factory_patches()[i].name;
    EXPECT_GE(name.size(), 2u) << slot_label(i);
    EXPECT_LE(name.size(), name_max) << slot_label(i);
    EXPECT_NE(name, "(empty)");
    EXPECT_NE(name, "(random)");
    EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
  }
}

TEST(FactoryBankPatches, CategoriesAreContiguousBlocksOfOneColourAndMode) {
  namespace general_param = metapatch_general_general_param;
  namespace arp_param = metapatch_general_arp_param;
  // The designed patches fill the first slots; each category's patches follow one another.
  const std::vector<size_t> designed = designed_slots();
  for (size_t k = 0; k < designed.size(); ++k)
    ASSERT_EQ(designed[k], k) << "a padding slot before " << slot_label(designed[k]);
  int previous = -1;
  std::set<int> seen;
  for (const size_t i : designed) {
    const int c = plan().slots[i].category;
    if (c != previous) {
      EXPECT_TRUE(seen.insert(c).second) << "category " << categories()[size_t(c)].key << " split at " << slot_label(i);
      previous = c;
    }
    const category_t& category = category_of(i);
    const patch_t& p = factory_patches()[i];
    const uint8_t g = metapatch_general::general;
    EXPECT_EQ(general_byte(p, g, general_param::color), enumerated(0, g, general_param::color, category.color))
        << slot_label(i);
    const uint8_t mode = general_byte(p, g, general_param::polyphony_mode);
    // Never the global mode (mono in a new instance); polyphonic categories polyphonic; a patch that
    // glides monophonic.
    EXPECT_NE(mode, enumerated(0, g, general_param::polyphony_mode, "global")) << slot_label(i);
    if (is_polyphonic(category)) {
      EXPECT_EQ(mode, enumerated(0, g, general_param::polyphony_mode, "poly")) << slot_label(i);
    }
    if (general_byte(p, g, general_param::glide_time) > 0) {
      EXPECT_EQ(mode, enumerated(0, g, general_param::polyphony_mode, "mono")) << slot_label(i) << " glides";
    }
    if (std::strcmp(category.key, "arpeggios") == 0) {
      EXPECT_EQ(general_byte(p, metapatch_general::arp, arp_param::enabled),
                enumerated(0, metapatch_general::arp, arp_param::enabled, "yes"))
          << slot_label(i);
    }
  }
  std::set<std::string> colours;
  for (const category_t& c : categories())
    colours.insert(c.color);
  EXPECT_EQ(colours.size(), category_count);
}

TEST(FactoryBankPatches, HoldsEveryCategoryWithSixteenPatchesOrMore) {
  std::vector<size_t> count(category_count, 0);
  for (const size_t i : designed_slots())
    ++count[size_t(plan().slots[i].category)];
  for (size_t c = 0; c < category_count; ++c) {
    if (!every_category_designed && count[c] == 0)
      continue; // a category still to be designed
    EXPECT_GE(count[c], category_min_patches) << categories()[c].key;
  }
  if (every_category_designed) {
    EXPECT_EQ(designed_slots().size(), bank_size);
  }
}

// The default patch's expression and Morph mappings stay where they were; six or more macros are
// wired, each with a knob in the alternate matrix so that Morph moves the sound.
TEST(FactoryBankPatches, KeepExpressionAndMorphAndWireSixMacros) {
  const patch_t defaults = patch_default();
  for (const size_t i : designed_slots()) {
    const patch_t& p = factory_patches()[i];
    for (uint8_t m = 0; m < 2; ++m)
      EXPECT_EQ(std::memcmp(slot_bytes(p, {patch_section_mappings, m}), slot_bytes(defaults, {patch_section_mappings, m}),
                            patch_mapping_slot_size),
                0)
          << slot_label(i) << " mapping " << m + 1;
    const std::vector<int> wired = wired_macros(p);
    for (const int n : wired)
      EXPECT_GT(general_byte(p, metapatch_general::macros2, uint8_t(n - 1)), 0) << slot_label(i) << " macro " << n;
    EXPECT_GE(wired.size(), 6u) << slot_label(i);
  }
}

// A recipe that leaves the played note (an interval, a range, no pitch) says why, keeps its range
// around C4 (where its level is measured) and its interval within two octaves.
TEST(FactoryBankPatches, SayWhyTheyLeaveThePlayedNote) {
  const pitch_plan_t plain;
  for (const size_t i : designed_slots()) {
    const pitch_plan_t& pitch = plan().slots[i].recipe->pitch;
    const bool departs = pitch.interval != plain.interval || pitch.lowest != plain.lowest ||
                         pitch.highest != plain.highest || pitch.pitched != plain.pitched;
    if (!departs)
      continue;
    EXPECT_TRUE(pitch.reason && std::strlen(pitch.reason) > 0) << slot_label(i);
    EXPECT_TRUE(pitch.lowest <= 60 && pitch.highest >= 60) << slot_label(i);
    EXPECT_LE(std::abs(pitch.interval), 24) << slot_label(i);
  }
}

// A recipe that ignores velocity says why.
TEST(FactoryBankPatches, SayWhyTheyIgnoreTheTouch) {
  for (const size_t i : designed_slots()) {
    const char* reason = plan().slots[i].recipe->touchless_reason;
    EXPECT_TRUE(!reason || std::strlen(reason) > 0) << slot_label(i);
  }
}

TEST(FactoryBankPatches, CostAtMostTheBudget) {
  for (const size_t i : designed_slots()) {
    patch_t p = factory_patches()[i];
    EXPECT_LE(metapatch_cpu_load(p.data), 100.0f) << slot_label(i);
  }
}

// Oscillator, effect and modulator kinds and the slots that play them: printed, and every kind
// played by some patch. Until every category is designed, the kinds the designed ones promise.
TEST(FactoryBankCoverage, PlaysEveryKindOfModule) {
  const coverage_t c = coverage(factory_patches());
  std::printf("%s", coverage_table(c).c_str());
  auto used = [](const std::vector<std::vector<size_t>>& table) {
    size_t n = 0;
    for (size_t kind = 1; kind < table.size(); ++kind)
      n += table[kind].empty() ? 0 : 1;
    return n;
  };
  if (every_category_designed) {
    for (size_t kind = 1; kind < c.osc.size(); ++kind)
      EXPECT_FALSE(c.osc[kind].empty()) << "oscillator " << metapatch_section_osc_module[kind].key;
    for (size_t kind = 1; kind < c.fx.size(); ++kind)
      EXPECT_FALSE(c.fx[kind].empty()) << "effect " << metapatch_section_fx_module[kind].key;
    EXPECT_GE(used(c.mod), 30u);
    return;
  }
  // Basses, leads, pads and keys: the tone generators of synthesis, the organ and the toy, the
  // filters, dynamics, modulation effects, delays and reverb, and the LFOs, envelopes and transforms.
  const std::vector<size_t> osc = {8, 11, 25, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45,
                                   46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60};
  const std::vector<size_t> fx = {7, 8, 9, 10, 11, 13, 14, 17, 18, 19, 25, 26, 28, 30, 31, 32, 33, 34};
  const std::vector<size_t> mod = {1, 2, 3, 4, 5, 6, 7, 14, 15, 16, 17, 18, 39, 40, 45, 46};
  for (const size_t kind : osc)
    EXPECT_FALSE(c.osc[kind].empty()) << "oscillator " << metapatch_section_osc_module[kind].key;
  for (const size_t kind : fx)
    EXPECT_FALSE(c.fx[kind].empty()) << "effect " << metapatch_section_fx_module[kind].key;
  for (const size_t kind : mod)
    EXPECT_FALSE(c.mod[kind].empty()) << "modulator " << metapatch_section_mod_module[kind].key;
}

} // namespace

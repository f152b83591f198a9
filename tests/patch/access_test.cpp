/*
 * Checks how a raw patch, a flat byte array, is resolved to addresses, modules, bus numbers and
 * slot numbers. The fixture hands each test a zeroed patch, so a test writes just the bytes it
 * needs and then asks the lookups what they see there. Literal offsets follow the section layout:
 * general at 0, oscillators at 128, effects at 188, modulators at 288, mappings at 608. The last
 * two tests need no patch: they check that the numbering tables invert each other and that the
 * section sizes add up to those offsets.
 */
#include "patch/metapatch.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class AccessTest : public testing::Test {
protected:
  patch_t patch{};
  uint8_t* data() { return patch.data; }
};

// Byte 0 of a typed slot selects its module, and kind 0 has that one parameter, so parameter 1 has
// no address. Oscillator slot 1 starts at 128 + 20 * 1 = 148.
TEST_F(AccessTest, EmptyOscillatorSlotHasOnlyItsKindByte) {
  const metapatch_param_coords_t kind{patch_section_osc, 1, 0}, first{patch_section_osc, 1, 1};
  EXPECT_EQ(patch_param(data(), kind), data() + 148);
  EXPECT_EQ(patch_param(data(), first), nullptr);
  ASSERT_NE(metapatch_param(data(), kind), nullptr);
  EXPECT_STREQ(metapatch_param(data(), kind)->key, "type");
}

TEST_F(AccessTest, UnknownKindMakesTheSlotEmpty) {
  data()[188] = patch_absent_value;
  // Spans the whole 20-byte slot: with an unknown kind even parameter 0, the kind byte itself, is
  // not addressable.
  for (uint8_t p = 0; p < 20; ++p) {
    EXPECT_EQ(patch_param(data(), {patch_section_fx, 0, p}), nullptr);
    EXPECT_EQ(metapatch_param(data(), {patch_section_fx, 0, p}), nullptr);
  }
  EXPECT_EQ(metapatch_module(data(), {patch_section_fx, 0}), nullptr);
}

TEST_F(AccessTest, ModuleParamPointsAtTheSlotStart) {
  // Offsets are section start plus slot times slot size: {2, 4} is 188 + 20 * 4 = 268, {4, 31} is
  // 608 + 11 * 31 = 949.
  struct Case {
    uint8_t section, slot;
    ptrdiff_t offset;
  } cases[] = {{0, 0, 0}, {0, 7, 112}, {1, 2, 168}, {2, 4, 268}, {3, 15, 588}, {4, 0, 608}, {4, 31, 949}};
  for (const auto& c : cases)
    EXPECT_EQ(metapatch_module_param(data(), {c.section, c.slot}) - data(), c.offset)
        << int(c.section) << "/" << int(c.slot);
}

TEST_F(AccessTest, UntypedSectionsAreGovernedBySlotOrTheSingleModule) {
  for (uint8_t slot = 0; slot < 8; ++slot) {
    const metapatch_module_t* module = metapatch_module(data(), {patch_section_general, slot});
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module, &metapatch_section_general_module[slot]);
  }
  // Overwrites the 32 mapping slots of 11 bytes. The module must stay the same, since byte 0 of a
  // mapping is not a kind.
  std::memset(data() + 608, 0x7F, 352);
  EXPECT_EQ(metapatch_module(data(), {patch_section_mappings, 31}), &metapatch_section_mappings_module[0]);
  EXPECT_EQ(patch_param(data(), {patch_section_mappings, 31, 10}), data() + 959);
}

TEST_F(AccessTest, FirstUnassignedMappingSlot) {
  EXPECT_EQ(metapatch_first_unassigned_mapping_slot(data()), 0u);
  for (int i = 0; i < 32; ++i)
    data()[608 + 11 * i] = 1;
  // With no free slot the result is 32, one past the last index, so it must be tested before it is
  // used as a slot.
  EXPECT_EQ(metapatch_first_unassigned_mapping_slot(data()), 32u);
  data()[608 + 11 * 17] = 0;
  EXPECT_EQ(metapatch_first_unassigned_mapping_slot(data()), 17u);
}

TEST_F(AccessTest, EffectBusInOneScale) {
  constexpr uint8_t chorus = 25, rotary_speaker_stereo = 17;
  ASSERT_STREQ(metapatch_section_fx_module[chorus].key, "chorus");
  ASSERT_STREQ(metapatch_section_fx_module[rotary_speaker_stereo].key, "rotary_speaker_stereo");
  // Results share one scale, 0 both, 1 main, 2 aux, 3 none, while the raw byte differs by module:
  // raw 0 is main for chorus but both for the rotary speaker.
  struct Case {
    uint8_t kind, byte1;
    int bus;
  } cases[] = {
      {0, 0, 3},                     // empty slot
      {chorus, 0, 1},                // main
      {chorus, 1, 2},                // aux
      {chorus, 0x80, 3},             // unknown bus value selects nothing
      {rotary_speaker_stereo, 0, 0}, // both
      {rotary_speaker_stereo, 2, 2},
      {36, 0, 3}, // beyond the catalogue
  };
  for (const auto& c : cases) {
    data()[188 + 20 * 2] = c.kind;
    data()[188 + 20 * 2 + 1] = c.byte1;
    // The extra bit 0x100 must not change which slot is read: it is still slot 2.
    EXPECT_EQ(metapatch_fx_universal_bus_type(data(), 0x100 | 2), c.bus) << int(c.kind) << " " << int(c.byte1);
  }
  for (uint8_t k = 1; k < 36; ++k) {
    // The 14-character prefix also matches the synced variant.
    if (std::strncmp(metapatch_section_fx_module[k].key, "pingpong_delay", 14) == 0) {
      data()[188] = k;
      EXPECT_EQ(metapatch_fx_universal_bus_type(data(), 0), 0) << metapatch_section_fx_module[k].key;
    }
  }
}

TEST(SlotNumbering, FlatIndexDestinationNumbersAndPages) {
  for (uint8_t flat = 0; flat < 64; ++flat) {
    const metapatch_slot_ref_t ref = metapatch.flat_slots[flat];
    // section * 32 + slot is a sparse key; 32 is the largest slot count, so sections cannot
    // collide.
    EXPECT_EQ(metapatch.flat_index[ref.section * 32 + ref.slot], flat);
    const uint8_t number = metapatch.destination_number[ref.section * 32 + ref.slot];
    EXPECT_EQ(metapatch.destination_slots[number].section, ref.section);
    EXPECT_EQ(metapatch.destination_slots[number].slot, ref.slot);
    const metapatch_page_position_t page = metapatch.page_position[ref.section * 32 + ref.slot];
    EXPECT_EQ(metapatch.pages[page.page].slots[page.position].section, ref.section);
    EXPECT_EQ(metapatch.pages[page.page].slots[page.position].slot, ref.slot);
  }
  EXPECT_EQ(metapatch.flat_index[3 * 32 + 0], 16);
  EXPECT_EQ(metapatch.flat_index[4 * 32 + 31], 63);
  // The arpeggiator is shown after the two matrices.
  EXPECT_EQ(metapatch.destination_number[5], 7);
  EXPECT_EQ(metapatch.destination_number[6], 5);
  EXPECT_EQ(metapatch.destination_number[7], 6);
  EXPECT_EQ(metapatch.destination_number[1 * 32 + 0], 8);
  EXPECT_STREQ(metapatch.module_list_values[5].key, "general_macros");
  EXPECT_EQ(metapatch.version, 1u);
  EXPECT_STREQ(metapatch.pages[1].name, "Oscillators / Effects");
}

TEST(SectionTable, SizesMatchThePatchLayout) {
  size_t offset = 0;
  for (uint8_t s = 0; s < patch_section_count; ++s) {
    EXPECT_EQ(patch_section_offset[s], offset);
    offset += metapatch_section[s].slot_count * metapatch_section[s].slot_size;
  }
  EXPECT_EQ(offset, patch_param_bytes);
}

} // namespace

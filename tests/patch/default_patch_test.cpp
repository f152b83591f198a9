#include "patch/metapatch.h"
#include "patch/metapatch_modules.h"
#include "patch/patch_default.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

TEST(DefaultPatch, HoldsTheListedBytes) {
  const patch_t p = patch_default();
  struct byte_value {
    uint16_t offset;
    uint8_t value;
  };
  const byte_value listed[] = {
      // General module defaults: volume, colour, semitone, fine, glide type.
      {0, 127}, {1, 0}, {2, 64}, {3, 64}, {5, 1},
      // Velocity envelope sustain levels, reverb send / dry-wet / time, arpeggiator rate / repeats / distance.
      {16 + 2, 127}, {16 + 6, 1}, {64 + 1, 13}, {64 + 2, 32}, {64 + 3, 38}, {80 + 1, 6}, {80 + 4, 1}, {80 + 5, 76},
      // Oscillator 1: sine on the controller's pitch; oscillators 2 and 3 and every effect empty.
      {128, 34}, {129, 1}, {130, 64}, {131, 64}, {132, 0}, {148, 0}, {168, 0},
      {188, 0}, {208, 0}, {228, 0}, {248, 0}, {268, 0},
      // Modulator 1: simple LFO at rate 64; modulator 2 empty.
      {288, 1}, {289, 64}, {290, 0}, {308, 0},
      // Mapping 1: expression to the patch's expression.
      {608, 1}, {609, 0}, {610, 0}, {611, 127}, {612, 0}, {613, 127}, {614, 64}, {615, 0}, {616, 127}, {617, 0},
      {618, 64},
      // Mapping 2: control A to the matrix morph.
      {619, 2}, {620, 5}, {621, 0}, {622, 127},
      // Mapping 3: control B to fine pitch, the LFO as sidechain.
      {630, 3}, {631, 0}, {632, 3}, {633, 64}, {639, 12}, {640, 70},
      // Mapping 4 free, with the mapping defaults.
      {641, 0}, {642, 0}, {643, 0}, {644, 127}, {645, 0}, {646, 127}, {647, 64}, {648, 0}, {649, 127}, {650, 0},
      {651, 64},
  };
  for (const byte_value& b : listed)
    EXPECT_EQ(p.data[b.offset], b.value) << "byte " << b.offset;
  EXPECT_STREQ(p.name, "(empty)");
  EXPECT_EQ(p.reserved, 0);
  for (size_t i = 7; i < patch_name_size; ++i)
    EXPECT_EQ(p.name[i], 0);
  EXPECT_EQ(metapatch_first_unassigned_mapping_slot(patch_default().data), 3u);
}

TEST(DefaultPatch, IsEmptyOnlyWhileItsIdentifyingBytesAreDefault) {
  struct identity_case {
    const char* what;
    std::function<void(patch_t&)> change;
    bool empty;
  };
  const identity_case cases[] = {
      {"the default patch", [](patch_t&) {}, true},
      {"volume changed", [](patch_t& p) { p.data[0] = 40; }, true},
      {"modulator 1 removed", [](patch_t& p) { p.data[288] = 0; }, true},
      {"mapping 2 without source", [](patch_t& p) { p.data[619] = 0; }, true},
      {"mapping 2 on control B", [](patch_t& p) { p.data[619] = 3; }, true},
      {"colour changed", [](patch_t& p) { p.data[1] = 3; }, false},
      {"named", [](patch_t& p) { std::strcpy(p.name, "Lead"); }, false},
      {"name extended", [](patch_t& p) { std::strcpy(p.name, "(empty)2"); }, false},
      {"an effect added", [](patch_t& p) { p.data[188] = 1; }, false},
      {"oscillator 1 changed", [](patch_t& p) { p.data[128] = metapatch_osc::triangle; }, false},
      {"oscillator 2 added", [](patch_t& p) { p.data[148] = metapatch_osc::sine; }, false},
      {"modulator 1 changed", [](patch_t& p) { p.data[288] = metapatch_mod::lfo; }, false},
      {"modulator 2 added", [](patch_t& p) { p.data[308] = 1; }, false},
      {"mapping 2 on another source", [](patch_t& p) { p.data[619] = 4; }, false},
      {"mapping 4 used", [](patch_t& p) { p.data[641] = 1; }, false},
  };
  for (const identity_case& c : cases) {
    patch_t p = patch_default();
    c.change(p);
    EXPECT_EQ(patch_is_empty(p), c.empty) << c.what;
  }
}

TEST(MetapatchInit, EmptiesTypedSlotsAndKeepsTheirOtherBytes) {
  patch_t p = patch_default();
  p.data[148] = metapatch_osc::sine;
  for (uint8_t i = 1; i < 20; ++i)
    p.data[148 + i] = i;
  p.data[168] = patch_absent_value; // oscillator 3 of a kind this catalogue does not list
  for (uint8_t i = 1; i < 20; ++i)
    p.data[168 + i] = 100 + i;
  p.data[0] = 3;

  metapatch_init(p.data);

  EXPECT_EQ(p.data[128], 0);
  EXPECT_EQ(p.data[129], 1); // bytes beyond `none` keep what they held
  EXPECT_EQ(p.data[148], 0);
  for (uint8_t i = 1; i < 20; ++i)
    EXPECT_EQ(p.data[148 + i], i);
  EXPECT_EQ(p.data[168], patch_absent_value);
  for (uint8_t i = 1; i < 20; ++i)
    EXPECT_EQ(p.data[168 + i], 100 + i);
  EXPECT_EQ(p.data[0], 127);
  EXPECT_EQ(p.data[288], 0);
  EXPECT_EQ(p.data[608], 0);
  EXPECT_EQ(p.data[611], 127);
}

TEST(PatchMetadata, GivesNameAndColour) {
  patch_t p = patch_default();
  std::memcpy(p.name, "ABCDEFGHIJKLMNOP", 17);
  p.data[1] = 6;
  patch_metadata_t m = patch_metadata(p);
  EXPECT_STREQ(m.name, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(m.color, 6);

  std::memcpy(p.name, "Bass\0XYZ", 8);
  m = patch_metadata(p);
  EXPECT_STREQ(m.name, "Bass");
  EXPECT_EQ(m.name[5], 0); // nothing after the first zero is copied

  std::memset(p.name, 'x', sizeof(p.name)); // an unterminated name field
  m = patch_metadata(p);
  EXPECT_EQ(std::strlen(m.name), 16u);
}

} // namespace

/*
 * Checks what a reset VelorState_t holds, which out-of-range values make a state invalid, and how
 * names are filtered, trimmed and copied. The fixture resets a fresh state before its tests, which
 * then compare that state with literal values, the identity tuning table and the factory bank read
 * independently. The validity test works the other way round, spoiling one field at a time. The
 * name tests need no state and work on raw bytes, so that multi-byte characters cut short are
 * covered.
 */
#include "processor/VelorState.h"

#include "patch/factory_bank.h"
#include "patch/patch_bank.h"
#include "patch/patch_default.h"
#include "processor/VelorTuning.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Compares raw bytes, so whatever follows a name's terminator must match as well as the visible
// text.
bool samePatch(const patch_t& a, const patch_t& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

class StateDefault : public testing::Test {
protected:
  void SetUp() override { VelorStateResetToDefault(*state); }
  std::unique_ptr<VelorState_t> state = std::make_unique<VelorState_t>();
};

TEST_F(StateDefault, Switches) {
  EXPECT_EQ(state->bankIndex, 0u);
  EXPECT_EQ(state->globalTuningIndex, 0u);
  EXPECT_EQ(state->internalClockTempo, 120);
  EXPECT_FALSE(state->polyphonic); // mono unless the patch asks for poly
  EXPECT_FALSE(state->mpe);
  EXPECT_EQ(state->polyphony, 16);
  EXPECT_FALSE(state->forceInternalClock);
  EXPECT_EQ(state->masterVolume, 160);
  EXPECT_EQ(state->internalClock, 0.0);
  EXPECT_FALSE(state->inAdvancedView);
  EXPECT_FALSE(state->simpleMatrixIsAlternate);
  EXPECT_FALSE(state->mtsESPClient);
  // The validity cases rest on this: a spoiled field proves something only if the state was valid
  // before.
  EXPECT_TRUE(VelorStateIsValid(*state));
}

TEST_F(StateDefault, MidiMapping) {
  const synth_mapping_t& m = state->midiMapping;
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ((std::vector<int>{m.expression[0], m.expression[1], m.expression[2]}), (std::vector<int>{2, 11, 129}));
  EXPECT_EQ((std::vector<int>{m.controls[0][0], m.controls[0][1], m.controls[1][0], m.controls[1][1],
                              m.controls[2][0], m.controls[2][1], m.controls[3][0], m.controls[3][1]}),
            (std::vector<int>{1, 129, 75, 74, 76, 128, 12, 84}));
  EXPECT_EQ(m.volume, 7);
  EXPECT_EQ(m.hold_pedal, 64);
  EXPECT_EQ(m.bend_range, 2);
  EXPECT_EQ(m.channel, 16);
  EXPECT_EQ(m.mpe_bend_range, 48);
  EXPECT_EQ(m.mpe_pressure, 1);
  EXPECT_EQ(m.mpe_slide, 3);
}

TEST_F(StateDefault, TuningsAreUnnamedIdentities) {
  for (const VelorTuning_t& tuning : state->tunings) {
    EXPECT_TRUE(VelorTuningIsIdentity(tuning));
    // Compared byte for byte as well, so the result does not hang on the identity predicate alone.
    EXPECT_EQ(std::memcmp(&tuning.table, &tuning_table_equal, sizeof(tuning_table_t)), 0);
    EXPECT_STREQ(tuning.name, "");
  }
}

TEST_F(StateDefault, BankIsTheFactoryBankWithEmptyEntriesReplaced) {
  EXPECT_TRUE(samePatch(state->currentPatch, state->bank[0]));
  const patch_t empty = patch_default();
  std::vector<patch_t> image(VelorBankSize);
  // Fatal on failure, because the loop below compares every entry of the image.
  ASSERT_EQ(patch_bank_read(image.data(), factory_bank_data, factory_bank_data_size), VelorBankSize);
  for (size_t i = 0; i < VelorBankSize; ++i) {
    SCOPED_TRACE(i);
    // An entry the patch model calls empty is replaced whole, name included.
    EXPECT_TRUE(samePatch(state->bank[i], patch_is_empty(image[i]) ? empty : image[i]));
  }
  EXPECT_NE(std::string(state->bank[0].name), "");
}

TEST_F(StateDefault, ValidityCatchesEveryOutOfRangeField) {
  struct Case {
    const char* name;
    std::function<void(VelorState_t&)> spoil;
  };
  // Each case breaks one field. The flag is written with memset because assigning 2 to a bool
  // would store true. The unterminated names are filled with 'a' over their terminator, and the
  // cut character is a UTF-8 lead byte, C2, with no byte after it.
  const std::vector<Case> cases = {
      {"bankIndex", [](VelorState_t& s) { s.bankIndex = 200; }},
      {"globalTuningIndex", [](VelorState_t& s) { s.globalTuningIndex = 8; }},
      {"tempo low", [](VelorState_t& s) { s.internalClockTempo = 4; }},
      {"tempo high", [](VelorState_t& s) { s.internalClockTempo = 501; }},
      {"polyphony 0", [](VelorState_t& s) { s.polyphony = 0; }},
      {"polyphony 17", [](VelorState_t& s) { s.polyphony = 17; }},
      {"internalClock", [](VelorState_t& s) { s.internalClock = std::numeric_limits<double>::infinity(); }},
      {"flag", [](VelorState_t& s) { std::memset(&s.mpe, 2, 1); }},
      {"channel", [](VelorState_t& s) { s.midiMapping.channel = 17; }},
      {"controller", [](VelorState_t& s) { s.midiMapping.controls[3][1] = 130; }},
      {"hold pedal 0", [](VelorState_t& s) { s.midiMapping.hold_pedal = 0; }},
      {"bend range", [](VelorState_t& s) { s.midiMapping.bend_range = 128; }},
      {"mpe bend range", [](VelorState_t& s) { s.midiMapping.mpe_bend_range = 128; }},
      {"mpe pressure", [](VelorState_t& s) { s.midiMapping.mpe_pressure = -1; }},
      {"mpe slide", [](VelorState_t& s) { s.midiMapping.mpe_slide = 6; }},
      {"tuning note", [](VelorState_t& s) { s.tunings[7].table.semitone[127] = 128; }},
      {"tuning fraction", [](VelorState_t& s) { s.tunings[0].table.fraction[0] = 16384; }},
      {"tuning name unterminated", [](VelorState_t& s) { std::memset(s.tunings[1].name, 'a', 16); }},
      {"tuning name cut character", [](VelorState_t& s) { std::strcpy(s.tunings[1].name, "ab\xC2"); }},
      {"bank name unterminated", [](VelorState_t& s) { std::memset(s.bank[199].name, 'a', 17); }},
      {"current name unterminated", [](VelorState_t& s) { std::memset(s.currentPatch.name, 'a', 17); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the previous case; otherwise its bad value would keep the state invalid and hide a
    // check that is missing.
    SetUp();
    c.spoil(*state);
    EXPECT_FALSE(VelorStateIsValid(*state));
  }
}

TEST(StateNames, FilterTrimAndCopy) {
  EXPECT_EQ(VelorNameFiltered("a\tb\nc<d>e~\x01"), "abcde");
  // The explicit length keeps the zero byte inside the view; the filter drops it and goes on to b.
  EXPECT_EQ(VelorNameFiltered(std::string_view("a\0b", 3)), "ab");
  // C2 B0 stays, C2 B1 goes as a whole, and so do the stray continuation byte B0 and the final
  // lone C2.
  EXPECT_EQ(VelorNameFiltered("\xC2\xB0\xC2\xB1\xB0\xC2"), "\xC2\xB0");
  EXPECT_EQ(VelorNameTrimmed("  a b  "), "a b");
  EXPECT_EQ(VelorNameTrimmed("   "), "");

  // Room for four bytes and the terminator. The text abc followed by C2 B0 needs five, so the copy
  // stops at abc rather than keep half a character; ab with the same character fits exactly.
  char field[5];
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c : {Case{"abcdef", "abcd"}, Case{"abc\xC2\xB0", "abc"}, Case{"ab\xC2\xB0", "ab\xC2\xB0"},
                        Case{"a\xFF", "a"}, Case{"", ""}}) {
    // Filled with x so that a terminator the copy fails to write shows up.
    std::memset(field, 'x', sizeof(field));
    VelorNameCopy(field, sizeof(field), c.in);
    EXPECT_STREQ(field, c.out);
    // The last byte must be zero for short texts too, which the string comparison cannot see.
    EXPECT_EQ(field[4], 0);
  }
}

} // namespace

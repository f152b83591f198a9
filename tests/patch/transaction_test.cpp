/*
 * Runs lists of patch transactions on the default patch and compares the outcome with a table.
 * patch_transaction_process changes the parameter bytes and records in a patch_update_t, per flat
 * slot, what was touched. Each table row states only the differences, and the test fills in the
 * rest, so an unexpected change in a byte or code fails as well. A separate test covers how two
 * update codes merge and how an update is reset.
 */
#include "patch/metapatch_modules.h"
#include "patch/patch_default.h"
#include "patch/patch_transaction.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Byte offsets of slots in the 960 parameter bytes.
constexpr uint16_t osc(uint8_t slot) { return 128 + 20 * slot; }
// Modulators have 16 slots of 20 bytes, so they end at 288 + 320 = 608, where the mappings begin.
constexpr uint16_t mod(uint8_t slot) { return 288 + 20 * slot; }
// From 608 to 960 there is room for 32 mappings of 11 bytes. In each, byte 0 is the source, byte 1
// the destination module, byte 2 the destination parameter and byte 3 the amount; byte 9 takes a
// value source too.
constexpr uint16_t map(uint8_t slot) { return 608 + 11 * slot; }

// Flat slot indices of update codes.
constexpr uint8_t flat_osc(uint8_t slot) { return 8 + slot; }
constexpr uint8_t flat_mod(uint8_t slot) { return 16 + slot; }
// A mapping's destination module is stored as the same flat index: 8 means oscillator slot 0, 16
// modulator slot 0 and 34 mapping slot 2.
constexpr uint8_t flat_map(uint8_t slot) { return 32 + slot; }

namespace mp = metapatch_mappings_mapping_param;
constexpr uint8_t general = patch_section_general, section_osc = patch_section_osc, section_mod = patch_section_mod,
                  mappings = patch_section_mappings;
// A modulator therefore has two numbers. Slot 0 is 12 where it is read as a source and 16 where it
// is a mapping's destination, and a move has to renumber both.
constexpr uint8_t mod1 = 12, mod2 = 13, mod3 = 14, mod4 = 15; // value sources of modulator slots 0..3

// Used both for bytes written before the transactions and for bytes expected after them; the
// offset counts from the start of the patch's parameter bytes.
struct byte_value {
  uint16_t offset;
  uint8_t value;
};

// A code is the index of the single parameter that changed, or one of two special values: 32 for
// an unchanged slot and 33 for a slot to be taken as a whole.
struct slot_code {
  uint8_t flat;
  patch_update_module_t code;
};

// One row of the table. `changed` is relative to the patch after `setup`, so a setup byte that the
// transactions leave alone is not listed again.
struct transaction_case {
  const char* name;
  std::vector<byte_value> setup; // written into the default patch before the transactions
  std::vector<patch_transaction_t> transactions;
  std::vector<byte_value> changed; // every byte that differs afterwards
  // Codes and bytes can differ in what they report. Setting 200 where 127 is stored clamps to 127
  // and changes no byte, yet records the parameter. A mapping aimed at a slot whose kind changes
  // is marked 33 even if its own bytes stay the same.
  std::vector<slot_code> codes;    // every code that is not `others` afterwards
  // Rows that replace the whole patch turn this to whole-slot, as every slot is then marked, even
  // when the new bytes equal the old.
  patch_update_module_t others = patch_update_unchanged;
};

// GoogleTest finds this overload through the type's namespace and prints the row's name instead of
// a dump of its bytes.
void PrintTo(const transaction_case& c, std::ostream* os) { *os << c.name; }

// Kept at namespace scope because the table is built before the tests run, and the replace-all
// rows need these bytes when their transactions are processed.
const patch_t base = patch_default();
// Differs from `base` in byte 0 alone, 5 instead of the default 127, which tells a real copy from
// slots merely being marked.
const patch_t base_with_quiet_volume = [] {
  patch_t p = patch_default();
  p.data[0] = 5;
  return p;
}();

patch_transaction_t set(uint8_t section, uint8_t slot, uint8_t param, uint8_t value) {
  return patch_transaction_set({section, slot, param}, value);
}

// Moving modulator 0 to 2 sends slots 0, 1, 2 to 2, 0, 1. Sources 12, 13, 14 become 14, 12, 13 and
// destinations 16, 17 become 18, 16, while source 15 and destination 19 lie outside the moved
// range and stay. The moved slots and the mappings that refer to them get 33, but modulator 5 only
// has its parameter 1 rewritten and gets code 1. A swap renumbers just its two slots: for 0 and 3,
// source 12 becomes 15 and 15 becomes 12.
const std::vector<transaction_case> cases = {
    // Set and reset: clamping and codes.
    {"set_records_the_parameter", {}, {set(general, 0, 0, 40)}, {{0, 40}}, {{0, 0}}},
    {"set_above_127_stores_127_and_records", {}, {set(general, 0, 0, 200)}, {}, {{0, 0}}},
    {"set_to_current_value_touches_nothing", {}, {set(general, 0, 0, 127)}, {}, {}},
    {"enumeration_of_3_values_set_to_9_stores_2", {}, {set(general, 0, 7, 9)}, {{7, 2}}, {{0, 7}}},
    {"range_1_to_8_set_to_0_stores_1", {{84, 5}}, {set(general, 5, 4, 0)}, {{84, 1}}, {{5, 4}}},
    {"set_beyond_the_module_parameters_is_ignored", {}, {set(section_osc, 1, 1, 5)}, {}, {}},
    {"set_beyond_the_section_or_sections_is_ignored", {}, {set(section_osc, 3, 0, 1), set(5, 0, 0, 1)}, {}, {}},
    {"reset_writes_the_default", {{0, 10}}, {patch_transaction_reset({general, 0, 0})}, {{0, 127}}, {{0, 0}}},
    {"reset_of_a_default_value_touches_nothing", {}, {patch_transaction_reset({general, 0, 0})}, {}, {}},
    {"repeated_parameter_keeps_its_index", {}, {set(general, 0, 0, 40), set(general, 0, 0, 50)}, {{0, 50}}, {{0, 0}}},
    {"second_parameter_makes_the_slot_33", {}, {set(general, 0, 0, 40), set(general, 0, 1, 2)}, {{0, 40}, {1, 2}},
     {{0, 33}}},
    {"mapping_amount_records_its_index", {}, {set(mappings, 0, mp::amount, 10)}, {{map(0) + 3, 10}},
     {{flat_map(0), 3}}},

    // Module-kind changes.
    {"sine_to_triangle_keeps_like_typed_bytes_and_retargets",
     {{osc(0) + 1, 5}, {osc(0) + 2, 70}, {osc(0) + 3, 80}, {osc(0) + 4, 99}, // byte 4 lies beyond both modules
      {map(3), 4}, {map(3) + 1, 8}, {map(3) + 2, 2},                          // aimed at `fine`
      {map(4), 4}, {map(4) + 1, 8}, {map(4) + 2, 5},                          // beyond both target lists
      {map(5) + 1, 8}, {map(5) + 2, 1},                                       // a free mapping
      {map(6), 4}, {map(6) + 1, 8}},                                          // the extra target `expression`
     {set(section_osc, 0, 0, metapatch_osc::triangle)},
     {{osc(0), metapatch_osc::triangle}, {map(4) + 2, metapatch_no_target}},
     {{flat_osc(0), 33}, {flat_map(3), 33}, {flat_map(4), 33}, {flat_map(6), 33}}},
    {"sine_to_none_leaves_mappings_no_target",
     {{map(3), 4}, {map(3) + 1, 8}, {map(3) + 2, 0}, // the extra target `expression`
      {map(4), 4}, {map(4) + 1, 8}, {map(4) + 2, 1}}, // `semitone`
     {set(section_osc, 0, 0, metapatch_osc::none)},
     {{osc(0), 0}, {map(3) + 2, metapatch_no_target}, {map(4) + 2, metapatch_no_target}},
     {{flat_osc(0), 33}, {flat_map(3), 33}, {flat_map(4), 33}}},
    {"lfo_to_xform_takes_defaults_for_other_types",
     {{mod(0) + 2, 99}, {mod(0) + 3, 99}, {mod(0) + 8, 99}, {map(3), 4}, {map(3) + 1, 16}},
     {set(section_mod, 0, 0, metapatch_mod::xform)},
     {{mod(0), metapatch_mod::xform}, {mod(0) + 1, 0}, {mod(0) + 2, 0}, {mod(0) + 3, 127}, {mod(0) + 4, 64}},
     {{flat_mod(0), 33}, {flat_map(3), 33}}},
    {"kind_of_a_slot_of_unknown_kind_can_be_set",
     {{osc(1), patch_absent_value}},
     {set(section_osc, 1, 1, 3), set(section_osc, 1, 0, metapatch_osc::triangle)},
     {{osc(1), metapatch_osc::triangle}, {osc(1) + 1, 1}, {osc(1) + 2, 64}, {osc(1) + 3, 64}},
     {{flat_osc(1), 33}}},

    // Mapping destinations.
    {"destination_to_an_empty_oscillator_sets_param_0", {}, {set(mappings, 2, mp::destination_module, 9)},
     {{map(2) + 1, 9}, {map(2) + 2, 0}}, {{flat_map(2), 33}}},
    {"destination_param_beyond_targets_takes_the_last", {}, {set(mappings, 2, mp::destination_param, 50)},
     {{map(2) + 2, 4}}, {{flat_map(2), 33}}},
    {"destination_module_beyond_the_table_resets_the_destination", {{map(2) + 1, 100}},
     {set(mappings, 2, mp::destination_param, 1)}, {{map(2) + 1, 0}, {map(2) + 2, 0}}, {{flat_map(2), 33}}},
    {"destination_in_a_slot_of_unknown_kind_resets_the_destination", {{osc(1), patch_absent_value}},
     {set(mappings, 2, mp::destination_module, 9)}, {{map(2) + 2, 0}}, {{flat_map(2), 33}}},
    {"mapping_source_marks_the_mapping", {}, {set(mappings, 3, mp::source, 5)}, {{map(3), 5}}, {{flat_map(3), 33}}},

    // Moves and swaps.
    {"move_modulator_0_to_2_renumbers_every_reference",
     {{mod(1), metapatch_mod::xform}, {mod(1) + 1, mod1},
      {mod(2), metapatch_mod::lerp}, {mod(2) + 1, mod1}, {mod(2) + 2, mod2}, {mod(2) + 3, mod3},
      {mod(5), metapatch_mod::xform}, {mod(5) + 1, mod2},
      {map(3), mod1}, {map(3) + 9, mod2}, {map(4), mod2}, {map(4) + 9, mod3},
      {map(5), mod4}, {map(5) + 1, 16}, {map(6), 1}, {map(6) + 1, 17}, {map(7), 1}, {map(7) + 1, 19}},
     {patch_transaction_move(section_mod, 0, 2)},
     {{mod(0), metapatch_mod::xform}, {mod(0) + 1, mod3},
      {mod(1), metapatch_mod::lerp}, {mod(1) + 1, mod3}, {mod(1) + 2, mod1}, {mod(1) + 3, mod2},
      {mod(2), metapatch_mod::lfo_simple}, {mod(2) + 1, 64}, {mod(2) + 2, 0}, {mod(2) + 3, 0},
      {mod(5) + 1, mod1}, {map(2) + 9, mod3},
      {map(3), mod3}, {map(3) + 9, mod1}, {map(4), mod1}, {map(4) + 9, mod2}, {map(5) + 1, 18}, {map(6) + 1, 16}},
     {{flat_mod(0), 33}, {flat_mod(1), 33}, {flat_mod(2), 33}, {flat_mod(5), 1},
      {flat_map(2), 33}, {flat_map(3), 33}, {flat_map(4), 33}, {flat_map(5), 33}, {flat_map(6), 33}}},
    {"move_modulator_2_to_0_shifts_the_others_up",
     {{mod(2), metapatch_mod::xform}, {map(3), mod1}, {map(3) + 9, mod3}},
     {patch_transaction_move(section_mod, 2, 0)},
     {{mod(0), metapatch_mod::xform}, {mod(0) + 1, 0}, {mod(1), metapatch_mod::lfo_simple}, {mod(1) + 1, 64},
      {mod(2), 0}, {map(2) + 9, mod2}, {map(3), mod2}, {map(3) + 9, mod1}},
     {{flat_mod(0), 33}, {flat_mod(1), 33}, {flat_mod(2), 33}, {flat_map(2), 33}, {flat_map(3), 33}}},
    {"swap_modulators_0_and_3",
     {{mod(3), metapatch_mod::xform}, {mod(3) + 1, mod1}, {map(3), mod4}, {map(3) + 1, 16}, {map(4), 1},
      {map(4) + 1, 19}},
     {patch_transaction_swap(section_mod, 0, 3)},
     {{mod(0), metapatch_mod::xform}, {mod(0) + 1, mod4}, {mod(3), metapatch_mod::lfo_simple}, {mod(3) + 1, 64},
      {map(2) + 9, mod4}, {map(3), mod1}, {map(3) + 1, 19}, {map(4) + 1, 16}},
     {{flat_mod(0), 33}, {flat_mod(3), 33}, {flat_map(2), 33}, {flat_map(3), 33}, {flat_map(4), 33}}},
    {"swap_oscillators_renumbers_destinations_only",
     {{map(3), mod1}, {map(3) + 1, 8}, {map(3) + 2, 1}},
     {patch_transaction_swap(section_osc, 0, 2)},
     {{osc(0), 0}, {osc(0) + 1, 0}, {osc(0) + 2, 0}, {osc(0) + 3, 0},
      {osc(2), metapatch_osc::sine}, {osc(2) + 1, 1}, {osc(2) + 2, 64}, {osc(2) + 3, 64}, {map(3) + 1, 10}},
     {{flat_osc(0), 33}, {flat_osc(2), 33}, {flat_map(3), 33}}},
    {"move_mapping_0_to_2_renumbers_mapping_destinations",
     {{map(5), 1}, {map(5) + 1, 32}},
     {patch_transaction_move(mappings, 0, 2)},
     {{map(0), 2}, {map(0) + 1, 5},
      {map(1), 3}, {map(1) + 1, 0}, {map(1) + 2, 3}, {map(1) + 3, 64}, {map(1) + 9, mod1}, {map(1) + 10, 70},
      {map(2), 1}, {map(2) + 2, 0}, {map(2) + 3, 127}, {map(2) + 9, 0}, {map(2) + 10, 64}, {map(5) + 1, 34}},
     {{flat_map(0), 33}, {flat_map(1), 33}, {flat_map(2), 33}, {flat_map(5), 33}}},

    // Transactions that do not apply.
    {"move_from_equal_to", {}, {patch_transaction_move(section_mod, 1, 1)}, {}, {}},
    {"move_in_the_general_section", {}, {patch_transaction_move(general, 1, 2)}, {}, {}},
    {"move_beyond_the_section", {}, {patch_transaction_move(section_mod, 0, 16)}, {}, {}},
    {"move_in_a_section_that_does_not_exist", {}, {patch_transaction_move(7, 0, 1)}, {}, {}},
    {"swap_with_itself", {}, {patch_transaction_swap(section_mod, 2, 2)}, {}, {}},
    {"swap_beyond_the_section", {}, {patch_transaction_swap(section_osc, 0, 3)}, {}, {}},
    {"unknown_kinds", {}, {patch_transaction_t{0, 0, 0, 0, 9, nullptr}, patch_transaction_t{6, 3, 0, 1, 0, nullptr}},
     {}, {}},
    {"replace_all_without_source", {}, {patch_transaction_replace_all(nullptr)}, {}, {}},

    // Replace all.
    {"replace_all_with_equal_bytes_marks_every_slot", {}, {patch_transaction_replace_all(base.data)}, {}, {},
     patch_update_whole_slot},
    {"replace_all_copies_the_bytes", {}, {patch_transaction_replace_all(base_with_quiet_volume.data)}, {{0, 5}}, {},
     patch_update_whole_slot},
    {"set_after_replace_all_stays_33", {}, {patch_transaction_replace_all(base.data), set(general, 0, 0, 40)},
     {{0, 40}}, {}, patch_update_whole_slot},
};

class TransactionTest : public testing::TestWithParam<transaction_case> {};

// Setup, expectation, run and comparison follow in that order, once for each row of the table.
TEST_P(TransactionTest, ChangesTheBytesAndCodesItShould) {
  const transaction_case& c = GetParam();
  patch_t patch = patch_default();
  for (const byte_value& b : c.setup)
    patch.data[b.offset] = b.value;
  uint8_t expected[patch_param_bytes];
  // Copied after the setup and before the transactions, so the expectation starts from exactly the
  // bytes that they will see.
  std::memcpy(expected, patch.data, patch_param_bytes);
  for (const byte_value& b : c.changed)
    expected[b.offset] = b.value;

  patch_update_t update;
  // The whole list goes through one call and one update, so codes build up across it. Setting
  // parameter 0 twice leaves code 0, while setting parameters 0 and 1 of the same slot turns the
  // code into 33.
  patch_transaction_process(patch.data, c.transactions.data(), c.transactions.size(), update);

  // Compares every byte, not just the listed ones, so a stray write into another slot shows up
  // with its offset.
  for (size_t i = 0; i < patch_param_bytes; ++i)
    EXPECT_EQ(patch.data[i], expected[i]) << "byte " << i;
  patch_update_module_t codes[patch_flat_slot_count];
  // memset fills byte by byte, so this relies on a code being one byte wide. The listed codes must
  // be written after it, or they would be overwritten.
  std::memset(codes, c.others, sizeof(codes));
  for (const slot_code& s : c.codes)
    codes[s.flat] = s.code;
  for (size_t i = 0; i < patch_flat_slot_count; ++i)
    EXPECT_EQ(update.code[i], codes[i]) << "flat slot " << i;
}

// The row's name becomes part of the test's name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TransactionTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<transaction_case>& info) { return info.param.name; });

// Covers the update type on its own: its initial state, the merge rule for one code, the merge of
// two whole updates, and the reset.
TEST(PatchUpdate, StartsUnchangedAndMergesCodes) {
  patch_update_t update;
  for (patch_update_module_t code : update.code)
    EXPECT_EQ(code, patch_update_unchanged);

  struct merge_case {
    patch_update_module_t code, change, merged;
  };
  // 32 is neutral and gives way to the other code, so 32 + 5 and 5 + 32 both give 5. The same
  // index twice stays, as 5 + 5 gives 5, but two different ones, 5 + 6, widen to 33. Once 33 is on
  // either side, the result is 33.
  const merge_case merges[] = {
      {32, 5, 5}, {5, 5, 5}, {5, 6, 33}, {33, 5, 33}, {5, 32, 5}, {32, 33, 33}, {5, 33, 33}, {32, 32, 32},
  };
  for (const merge_case& m : merges) {
    EXPECT_EQ(patch_update_merge_code(m.code, m.change), m.merged) << int(m.code) << " + " << int(m.change);
    patch_update_t pending, local;
    // One slot of each update is set and the others keep their initial code, so the same merge
    // also shows what happens to slots nobody touched.
    pending.code[7] = m.code;
    local.code[7] = m.change;
    patch_update_merge(pending, local);
    // The result lands in the first argument, `pending`, and must agree with the single-code merge
    // above.
    EXPECT_EQ(pending.code[7], m.merged);
    // The neighbouring slot was unchanged on both sides and has to stay so: the merge works slot
    // by slot.
    EXPECT_EQ(pending.code[6], patch_update_unchanged);
  }

  // Spoils one code first, so the check after patch_update_init proves that a used update is
  // cleared and not merely that a new one starts out unchanged.
  update.code[3] = 33;
  patch_update_init(update);
  EXPECT_EQ(update.code[3], patch_update_unchanged);
}

} // namespace

// The cost model: every hook's figures, the patch sum and the replicant rule.

#include "patch/metapatch_cost.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// A hook, the bytes it should react to and the price expected for them. catalogue_test.cpp has a
// different type of this name; the unnamed namespaces keep the two apart when both are linked into
// one program.
struct hook_case {
  const char* row;
  metapatch_cost_hook_fn hook;
  // An initializer_list does not own its elements. The table has static storage, so the lists stay
  // valid throughout the run; a hook_case returned from a function would be left with a dangling
  // list.
  std::initializer_list<std::pair<int, uint8_t>> bytes; // (byte index, value) set in a zeroed slot
  float cost;
};

// One case per row and column of the cost table, plus the bytes outside their types.
const hook_case hook_cases[] = {
    {"reverb on", metapatch_section_general_module_reverb_cpu_load, {{0, 0}}, 13.0f},
    {"reverb bypassed", metapatch_section_general_module_reverb_cpu_load, {{0, 1}}, 0.0f},
    {"mapping free", metapatch_section_mappings_module_mapping_cpu_load, {{0, 0}}, 0.0f},
    {"mapping used", metapatch_section_mappings_module_mapping_cpu_load, {{0, 5}}, 0.4167f},
    {"x3 square", metapatch_section_osc_module_tressel_x3_cpu_load, {{6, 0}}, 8.34f},
    {"x3 saw", metapatch_section_osc_module_tressel_x3_cpu_load, {{6, 1}}, 6.5f},
    {"x3 triangle", metapatch_section_osc_module_tressel_x3_cpu_load, {{6, 2}}, 6.5f},
    {"x3 sine", metapatch_section_osc_module_tressel_x3_cpu_load, {{6, 3}}, 6.5f},
    {"x3 ring", metapatch_section_osc_module_tressel_x3_cpu_load, {{6, 4}}, 4.0f},
    {"x3 above ring", metapatch_section_osc_module_tressel_x3_cpu_load, {{6, 5}}, 8.34f},
    {"osc string 1 voice", metapatch_section_osc_module_string_resonator_cpu_load, {{8, 1}, {4, 9}}, 18.0f},
    {"osc string 1 voice, structure 0", metapatch_section_osc_module_string_resonator_cpu_load, {{8, 1}}, 17.0f},
    {"osc string 2 voices", metapatch_section_osc_module_string_resonator_cpu_load, {{8, 2}, {4, 9}}, 29.0f},
    {"osc string 2 voices, structure 0", metapatch_section_osc_module_string_resonator_cpu_load, {{8, 2}}, 28.0f},
    {"osc string 3 voices", metapatch_section_osc_module_string_resonator_cpu_load, {{8, 3}, {4, 9}}, 40.0f},
    {"osc string 3 voices, structure 0", metapatch_section_osc_module_string_resonator_cpu_load, {{8, 3}}, 39.0f},
    {"osc string 0 voices", metapatch_section_osc_module_string_resonator_cpu_load, {{8, 0}}, 17.0f},
    {"osc string 9 voices", metapatch_section_osc_module_string_resonator_cpu_load, {{8, 9}, {4, 1}}, 18.0f},
    {"fx string 1 voice", metapatch_section_fx_module_string_resonator_cpu_load, {{8, 1}, {4, 9}}, 19.0f},
    {"fx string 1 voice, structure 0", metapatch_section_fx_module_string_resonator_cpu_load, {{8, 1}}, 18.0f},
    {"fx string 2 voices", metapatch_section_fx_module_string_resonator_cpu_load, {{8, 2}, {4, 9}}, 30.0f},
    {"fx string 2 voices, structure 0", metapatch_section_fx_module_string_resonator_cpu_load, {{8, 2}}, 29.0f},
    {"fx string 3 voices", metapatch_section_fx_module_string_resonator_cpu_load, {{8, 3}, {4, 9}}, 41.0f},
    {"fx string 3 voices, structure 0", metapatch_section_fx_module_string_resonator_cpu_load, {{8, 3}}, 39.0f},
    {"granular density 0", metapatch_section_fx_module_granular_processor_cpu_load, {{6, 0}}, 13.0f},
    {"granular density 0.195", metapatch_section_fx_module_granular_processor_cpu_load, {{6, 25}}, 13.0f},
    {"granular density 0.203", metapatch_section_fx_module_granular_processor_cpu_load, {{6, 26}}, 15.0f},
    {"granular density 0.398", metapatch_section_fx_module_granular_processor_cpu_load, {{6, 51}}, 15.0f},
    {"granular density 0.5", metapatch_section_fx_module_granular_processor_cpu_load, {{6, 64}}, 18.566425f},
    {"granular density 1", metapatch_section_fx_module_granular_processor_cpu_load, {{6, 127}}, 48.1958f},
    {"fm operator 1x", metapatch_section_fx_module_fm_operator_cpu_load, {{11, 0}}, 10.8f},
    {"fm operator 2x", metapatch_section_fx_module_fm_operator_cpu_load, {{11, 1}}, 34.5f},
    {"fm operator 4x", metapatch_section_fx_module_fm_operator_cpu_load, {{11, 2}}, 52.0f},
    {"fm operator 3", metapatch_section_fx_module_fm_operator_cpu_load, {{11, 3}}, 10.8f},
    {"crossfolder 1x", metapatch_section_fx_module_crossfolder_cpu_load, {{6, 0}}, 5.8f},
    {"crossfolder 2x", metapatch_section_fx_module_crossfolder_cpu_load, {{6, 1}}, 29.66667f},
    {"crossfolder 4x", metapatch_section_fx_module_crossfolder_cpu_load, {{6, 2}}, 36.5f},
    {"ringmod 1x", metapatch_section_fx_module_ringmod_cpu_load, {{7, 0}}, 7.2f},
    {"ringmod 2x", metapatch_section_fx_module_ringmod_cpu_load, {{7, 1}}, 32.5f},
    {"ringmod 4x", metapatch_section_fx_module_ringmod_cpu_load, {{7, 2}}, 42.0f},
    {"xormod 1x", metapatch_section_fx_module_xormod_cpu_load, {{6, 0}}, 6.2f},
    {"xormod 2x", metapatch_section_fx_module_xormod_cpu_load, {{6, 1}}, 30.5f},
    {"xormod 4x", metapatch_section_fx_module_xormod_cpu_load, {{6, 2}}, 38.0f},
    {"cmpmod 1x", metapatch_section_fx_module_cmpmod_cpu_load, {{6, 0}}, 6.2f},
    {"cmpmod 2x", metapatch_section_fx_module_cmpmod_cpu_load, {{6, 1}}, 32.0f},
    {"cmpmod 4x", metapatch_section_fx_module_cmpmod_cpu_load, {{6, 2}}, 38.0f},
    {"crossfader drive 1x", metapatch_section_fx_module_crossfader_drive_cpu_load, {{6, 0}}, 5.6f},
    {"crossfader drive 2x", metapatch_section_fx_module_crossfader_drive_cpu_load, {{6, 1}}, 29.3333f},
    {"crossfader drive 4x", metapatch_section_fx_module_crossfader_drive_cpu_load, {{6, 2}}, 36.5f},
    {"amplifier 1x", metapatch_section_fx_module_saturating_amplifier_cpu_load, {{4, 0}}, 3.2f},
    {"amplifier 2x", metapatch_section_fx_module_saturating_amplifier_cpu_load, {{4, 1}}, 18.0f},
    {"amplifier 4x", metapatch_section_fx_module_saturating_amplifier_cpu_load, {{4, 2}}, 20.5f},
    {"amplifier 127", metapatch_section_fx_module_saturating_amplifier_cpu_load, {{4, 127}}, 3.2f},
    {"drive 1x", metapatch_section_fx_module_drive_cpu_load, {{4, 0}}, 2.0f},
    {"drive 2x", metapatch_section_fx_module_drive_cpu_load, {{4, 1}}, 16.0f},
    {"drive 4x", metapatch_section_fx_module_drive_cpu_load, {{4, 2}}, 17.0f},
    {"compressor no lookahead", metapatch_section_fx_module_compressor_cpu_load, {{10, 0}}, 6.0f},
    {"compressor 1 ms", metapatch_section_fx_module_compressor_cpu_load, {{10, 1}}, 8.2f},
    {"compressor 10 ms", metapatch_section_fx_module_compressor_cpu_load, {{10, 2}}, 8.2f},
    {"noise gate", metapatch_section_fx_module_noise_gate_cpu_load, {{10, 0}}, 5.4f},
    {"noise gate inverted", metapatch_section_fx_module_noise_gate_cpu_load, {{10, 1}}, 7.6f},
    // The hardware's figure follows byte 10 (`inverted`), not the gate's lookahead in byte 11.
    {"noise gate lookahead", metapatch_section_fx_module_noise_gate_cpu_load, {{11, 2}}, 5.4f},
    {"free reed", metapatch_section_osc_module_melodica_cpu_load, {{6, 0}}, 5.67f},
    {"free reed oversampled", metapatch_section_osc_module_melodica_cpu_load, {{6, 1}}, 17.34f},
};

// Prices a single slot outside any patch. Bytes not listed stay 0, and some rows rely on that:
// "osc string 1 voice, structure 0" leaves out byte 4 and expects 17, while the row with byte 4
// set to 9 expects 18.
float hook_cost(metapatch_cost_hook_fn hook, std::initializer_list<std::pair<int, uint8_t>> bytes) {
  // 20 bytes is the oscillator and effect slot size; general and mapping slots are shorter, so the
  // buffer holds any slot priced here. Indices are not checked and must stay below 20.
  uint8_t slot[20] = {};
  for (const auto& [index, value] : bytes)
    slot[index] = value;
  // The second argument is null throughout, so a hook must get its figure from the slot bytes
  // alone.
  return hook(slot, nullptr);
}

// Uses a tolerance of a few float steps instead of equality, as a figure may be computed rather
// than looked up. Rows with bytes outside the type fix the fallback: x3 waveform 5 costs 8.34 like
// 0, and oversampling 3 in the fm operator costs 10.8 like 0. A structure of 0 usually saves 1,
// but 2 for the effect string resonator with 3 voices (41 to 39).
TEST(CostModel, HookRows) {
  for (const hook_case& c : hook_cases)
    EXPECT_FLOAT_EQ(hook_cost(c.hook, c.bytes), c.cost) << c.row;
}

// Runs all 15 combinations of 5 qualities and 3 voice counts for both resonators, then a few bytes
// outside those ranges.
TEST(CostModel, ResonatorGrids) {
  // Rows: quality lowest .. highest; columns: 1, 2, 3 voices.
  const float osc[5][3] = {{12, 18, 23}, {15, 24, 32}, {18, 29, 41}, {21, 35, 49}, {27, 47, 67}};
  // Not the oscillator grid plus a constant: the first row is higher by 2, 1 and 1, the second by
  // 1, 0 and 0. Neither grid can be derived from the other.
  const float fx[5][3] = {{14, 19, 24}, {16, 24, 32}, {19, 30, 41}, {22, 36, 50}, {28, 48, 68}};
  for (uint8_t quality = 0; quality < 5; ++quality) {
    for (uint8_t voices = 1; voices <= 3; ++voices) {
      // Voices are in byte 8 for both resonators, but quality is in byte 9 for the oscillator and
      // byte 12 for the effect. Whole numbers of this size are exact in a float, so plain equality
      // works. Quality 2 with 3 voices reads osc[2][2], 41.
      EXPECT_EQ(hook_cost(metapatch_section_osc_module_modal_resonator_cpu_load, {{9, quality}, {8, voices}}),
                osc[quality][voices - 1]);
      EXPECT_EQ(hook_cost(metapatch_section_fx_module_modal_resonator_cpu_load, {{12, quality}, {8, voices}}),
                fx[quality][voices - 1]);
    }
  }
  // Voice counts other than 2 and 3 are one voice; qualities above highest are lowest.
  EXPECT_EQ(hook_cost(metapatch_section_osc_module_modal_resonator_cpu_load, {{9, 4}, {8, 0}}), 27.0f);
  // Quality 5 falls back to the lowest row while the 3 voices still count: osc[0][2] is 23.
  EXPECT_EQ(hook_cost(metapatch_section_osc_module_modal_resonator_cpu_load, {{9, 5}, {8, 3}}), 23.0f);
  // Both bytes are out of range, so both fall back: fx[0][0] is 14.
  EXPECT_EQ(hook_cost(metapatch_section_fx_module_modal_resonator_cpu_load, {{12, 200}, {8, 4}}), 14.0f);
}

// HookRows calls the hooks directly, so it would pass even if no module used them. This test
// closes the gap by checking the catalogue's own pointers.
TEST(CostModel, CatalogueModulesUseTheHooks) {
  // The ordinals are plain numbers, so reordering the catalogue shows up here even when the named
  // constants move along with it. The number has to lie inside the module array, since it is used
  // as an index unchecked.
  struct wiring {
    const metapatch_module_t* modules;
    int ordinal;
    metapatch_cost_hook_fn hook;
  };
  const wiring wirings[] = {
      {metapatch_section_general_module, 4, metapatch_section_general_module_reverb_cpu_load},
      {metapatch_section_mappings_module, 0, metapatch_section_mappings_module_mapping_cpu_load},
      {metapatch_section_osc_module, 13, metapatch_section_osc_module_modal_resonator_cpu_load},
      {metapatch_section_osc_module, 14, metapatch_section_osc_module_string_resonator_cpu_load},
      {metapatch_section_osc_module, 26, metapatch_section_osc_module_melodica_cpu_load},
      {metapatch_section_osc_module, 45, metapatch_section_osc_module_tressel_x3_cpu_load},
      {metapatch_section_fx_module, 1, metapatch_section_fx_module_modal_resonator_cpu_load},
      {metapatch_section_fx_module, 2, metapatch_section_fx_module_string_resonator_cpu_load},
      {metapatch_section_fx_module, 12, metapatch_section_fx_module_noise_gate_cpu_load},
      {metapatch_section_fx_module, 13, metapatch_section_fx_module_compressor_cpu_load},
      {metapatch_section_fx_module, 16, metapatch_section_fx_module_crossfader_drive_cpu_load},
      {metapatch_section_fx_module, 18, metapatch_section_fx_module_saturating_amplifier_cpu_load},
      {metapatch_section_fx_module, 19, metapatch_section_fx_module_drive_cpu_load},
      {metapatch_section_fx_module, 21, metapatch_section_fx_module_crossfolder_cpu_load},
      {metapatch_section_fx_module, 22, metapatch_section_fx_module_ringmod_cpu_load},
      {metapatch_section_fx_module, 23, metapatch_section_fx_module_xormod_cpu_load},
      {metapatch_section_fx_module, 24, metapatch_section_fx_module_cmpmod_cpu_load},
      {metapatch_section_fx_module, 29, metapatch_section_fx_module_fm_operator_cpu_load},
      {metapatch_section_fx_module, 35, metapatch_section_fx_module_granular_processor_cpu_load},
  };
  // Checks the listed modules and nothing else; a hook on some other module is not noticed here.
  for (const wiring& w : wirings)
    EXPECT_EQ(w.modules[w.ordinal].cost_hook, w.hook) << w.modules[w.ordinal].key;
}

// --- Whole patches ------------------------------------------------------------------------

constexpr uint8_t osc_sine = 34, osc_tressel_x3 = 45, osc_replicant = 60, mod_lfo_simple = 1;
// The patch sum is multiplied by this factor after the slot costs have been added up. For a zeroed
// patch that is (7.6 + 13.0) * 1.0638298 = 21.914894. Hook and module costs are unscaled, so an
// expected patch load must include it.
constexpr float scale = 1.0638298f;

// Returns a reference to byte 0 of the slot, so it can be assigned to, and its address can be
// indexed to reach the slot's other bytes. The slot is not checked and must be 0 to 2: slot 3
// would give 128 + 60 = 188, the first effect slot.
uint8_t& osc_kind(patch_t& patch, int slot) {
  return patch.data[patch_section_offset[patch_section_osc] + patch_osc_slot_size * slot];
}

// The bytes of the default patch that its cost depends on: reverb on (general slot 4 byte 0 is 0),
// a sine in oscillator 1, a simple LFO in modulator 1 and three used mappings.
patch_t default_patch_for_cost() {
  // Zeroing also sets the reverb's bypass byte to 0, which means the reverb is running and costs
  // 13.
  patch_t patch{};
  osc_kind(patch, 0) = osc_sine;
  patch.data[patch_section_offset[patch_section_mod]] = mod_lfo_simple;
  // A mapping costs 0.4167 when its byte 0 is not zero. The + 1 keeps the first of the three from
  // counting as free.
  for (int m = 0; m < 3; ++m)
    patch.data[patch_section_offset[patch_section_mappings] + patch_mapping_slot_size * m] = static_cast<uint8_t>(m + 1);
  return patch;
}

// States the load twice on purpose: once as a finished figure, once built from its parts. The
// parts add up to 24.7701, and times the scale that gives about 26.351. If one slot cost changes,
// both lines have to follow.
TEST(CostModel, DefaultPatch) {
  patch_t patch = default_patch_for_cost();
  EXPECT_NEAR(metapatch_cpu_load(patch.data), 26.351f, 1e-3f);
  EXPECT_FLOAT_EQ(metapatch_cpu_load(patch.data), (7.6f + 13.0f + 2.67f + 0.25f + 3 * 0.4167f) * scale);
}

// Oscillator, effect and modulator slots of kind 0 cost nothing, and so do mappings whose byte 0
// is 0. What remains is 7.6 plus 13.0. Setting the bypass byte removes the reverb's share and
// leaves 7.6 * scale, about 8.085.
TEST(CostModel, ZeroPatchIsTheGeneralModuleAndTheReverb) {
  patch_t patch{};
  EXPECT_FLOAT_EQ(metapatch_cpu_load(patch.data), 21.914894f);
  patch.data[patch_section_offset[patch_section_general] + patch_general_slot_size * 4] = 1; // bypass the reverb
  EXPECT_FLOAT_EQ(metapatch_cpu_load(patch.data), 7.6f * scale);
}

// A missing patch reports the fixed value 100, not 0, and the scale is not applied to it.
TEST(CostModel, NullPatchIsFullLoad) { EXPECT_EQ(metapatch_cpu_load(nullptr), 100.0f); }

TEST(CostModel, ReplicantsCostWhatTheyRepeat) {
  // The temporary patch lives until the end of the full expression, so its pointer is valid for
  // the duration of the call but must not be kept.
  const float base = metapatch_cpu_load(patch_t{}.data);
  // Kinds for the three oscillator slots and the load they should add to a zeroed patch.
  struct replicant_case {
    uint8_t kinds[3];
    uint8_t x3_waveform; // byte 6 of every slot
    float extra;         // cost above the zero patch, before scaling
  };
  // A replicant costs as much as the slot right before it. A chain passes the cost on, so a sine
  // with two replicants counts 3 * 2.67. An empty slot in between breaks it: in {sine, 0,
  // replicant} the last slot repeats the empty one and adds nothing. Replicants with no source, or
  // after an unknown kind, are free as well.
  const replicant_case cases[] = {
      {{osc_replicant, osc_replicant, osc_replicant}, 0, 0.0f},
      {{osc_sine, osc_replicant, osc_replicant}, 0, 3 * 2.67f},
      {{osc_sine, 0, osc_replicant}, 0, 2.67f},
      {{patch_absent_value, osc_replicant, 0}, 0, 0.0f},
      {{osc_tressel_x3, osc_replicant, 0}, 4, 2 * 4.0f}, // the ring waveform's hook cost, repeated
  };
  for (const replicant_case& c : cases) {
    patch_t patch{};
    for (int slot = 0; slot < 3; ++slot) {
      osc_kind(patch, slot) = c.kinds[slot];
      (&osc_kind(patch, slot))[6] = c.x3_waveform;
    }
    // Subtracting the base removes the general module and the reverb, leaving the oscillators. The
    // tolerance absorbs the rounding of that subtraction. `extra` is unscaled, so it is multiplied
    // here.
    EXPECT_NEAR(metapatch_cpu_load(patch.data) - base, c.extra * scale, 1e-4f)
        << int(c.kinds[0]) << " " << int(c.kinds[1]) << " " << int(c.kinds[2]);
  }
}

// Covers two sorts of unknown kind, the absent marker in each effect slot and a number just past
// the end of a catalogue in a modulator slot.
TEST(CostModel, SlotsWithUnknownKindsCostNothing) {
  patch_t patch{};
  const float base = metapatch_cpu_load(patch.data);
  for (int slot = 0; slot < patch_fx_slot_count; ++slot)
    patch.data[patch_section_offset[patch_section_fx] + patch_fx_slot_size * slot] = patch_absent_value;
  // The modulator catalogue has 48 entries with ordinals 0 to 47, so 48 is the first value without
  // a module and must not be used as an index.
  patch.data[patch_section_offset[patch_section_mod]] = 48;
  // Exact equality holds because the unknown slots must add nothing at all, not merely a
  // negligible amount.
  EXPECT_EQ(metapatch_cpu_load(patch.data), base);
}

} // namespace

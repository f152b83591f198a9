// Invariants that hold across the whole module catalogue: counts, parameter records, panel layouts,
// modulation targets, stable ids, costs and the bus selectors of the effects.

#include "patch/metapatch.h"
#include "patch/metapatch_cost.h"
#include "patch/metapatch_modules.h"
#include "patch/metapatch_types.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// One row per patch section, so that a test can walk the catalogue without knowing the five module
// arrays by name. An index into `modules` is the module's ordinal, and in typed sections also the
// kind value stored in byte 0 of a slot.
struct section_case {
  const char* name;
  uint8_t section;
  const metapatch_module_t* modules;
  size_t count;
  uint8_t slot_size;
  const metapatch_type_t* module_type; // the kind enumeration of a typed section, null otherwise
};

// The counts come from the arrays themselves, so a module added to a section is covered by the
// generic tests at once; the fixed totals further down then have to be raised by hand.
const section_case sections[] = {
    {"general", patch_section_general, metapatch_section_general_module, std::size(metapatch_section_general_module),
     patch_general_slot_size, nullptr},
    {"osc", patch_section_osc, metapatch_section_osc_module, std::size(metapatch_section_osc_module),
     patch_osc_slot_size, &metapatch_type_osc_type},
    {"fx", patch_section_fx, metapatch_section_fx_module, std::size(metapatch_section_fx_module), patch_fx_slot_size,
     &metapatch_type_fx_type},
    {"mod", patch_section_mod, metapatch_section_mod_module, std::size(metapatch_section_mod_module),
     patch_mod_slot_size, &metapatch_type_mod_type},
    {"mappings", patch_section_mappings, metapatch_section_mappings_module,
     std::size(metapatch_section_mappings_module), patch_mapping_slot_size, nullptr},
};

// Builds the trace label. It runs before the key has been asserted, and constructing a std::string
// from a null pointer is undefined, hence the "?" fallback.
std::string where(const section_case& s, const metapatch_module_t& m) {
  return std::string(s.name) + "/" + (m.key ? m.key : "?");
}

// Calls f(section, module) for every module of the catalogue.
template <class F> void for_each_module(F f) {
  // Callbacks return void, so an ASSERT inside one ends the check of that module alone and the
  // walk goes on with the next.
  for (const section_case& s : sections)
    for (size_t i = 0; i < s.count; ++i)
      f(s, s.modules[i]);
}

// Compares by content, because equal texts may live at different addresses. Two nulls are equal,
// one null against a text is not, and strcmp is never reached with a null.
bool same_text(const char* a, const char* b) {
  return a == b || (a && b && std::strcmp(a, b) == 0);
}

// A null short name counts as a failure, not as an empty text. The limit is 8 bytes without the
// terminator.
bool short_enough(const char* s) {
  return s && std::strlen(s) <= 8;
}

TEST(Catalogue, CountsModulesAndParameters) {
  EXPECT_EQ(std::size(metapatch_section_general_module), 8u);
  EXPECT_EQ(std::size(metapatch_section_osc_module), 61u);
  EXPECT_EQ(std::size(metapatch_section_fx_module), 36u);
  EXPECT_EQ(std::size(metapatch_section_mod_module), 48u);
  EXPECT_EQ(std::size(metapatch_section_mappings_module), 1u);
  uint64_t params = 0;
  // Sums over all 154 modules. The kind byte of a typed module is a parameter too, so even the
  // "none" modules contribute 1 each.
  for_each_module([&](const section_case&, const metapatch_module_t& m) { params += m.param_count; });
  EXPECT_EQ(params, 1060u);
}

// Checks the fields in which a record repeats its own position. Other code can go from a bare
// module or parameter pointer back to section, ordinal and byte index only while these agree with
// the arrays.
TEST(Catalogue, ModuleRecordsKnowTheirPlace) {
  for (const section_case& s : sections) {
    for (size_t i = 0; i < s.count; ++i) {
      const metapatch_module_t& m = s.modules[i];
      SCOPED_TRACE(where(s, m));
      ASSERT_NE(m.key, nullptr);
      EXPECT_NE(m.name, nullptr);
      EXPECT_TRUE(short_enough(m.short_name));
      EXPECT_EQ(m.section, s.section);
      EXPECT_EQ(m.ordinal, i);
      EXPECT_EQ(m.reserved, 0);
      // Typed sections have ids that fit in 7 bits. Sections without a kind byte must carry the
      // sentinel instead.
      if (s.module_type)
        EXPECT_LE(m.stable_id, 127);
      else
        EXPECT_EQ(m.stable_id, metapatch_no_stable_id);
      ASSERT_NE(m.params, nullptr);
      EXPECT_GE(m.param_count, 1u);
      // A parameter occupies one byte of the slot and its index is the byte offset, so a module
      // cannot have more parameters than its slot has bytes.
      EXPECT_LE(m.param_count, s.slot_size);
      std::set<std::string> keys;
      for (uint64_t k = 0; k < m.param_count; ++k) {
        const metapatch_param_t& p = m.params[k];
        // Must stop here on null: the set below builds a std::string from the key.
        ASSERT_NE(p.key, nullptr);
        SCOPED_TRACE(p.key);
        // insert().second is false when the key is already present. Keys need to be unique within
        // a module only; "type", for one, recurs throughout the typed sections.
        EXPECT_TRUE(keys.insert(p.key).second) << "duplicate key";
        EXPECT_NE(p.name, nullptr);
        EXPECT_TRUE(short_enough(p.short_name));
        EXPECT_NE(p.type, nullptr);
        // The ordinal counts within the section, so it identifies a module only together with the
        // section.
        EXPECT_EQ(p.module, m.ordinal);
        EXPECT_EQ(p.index, k);
        EXPECT_LE(p.randomisable, 1);
      }
    }
  }
}

// Pins byte 0 of typed slots as the selector. Its default of 0 is the "none" kind, and
// randomisable 0 marks the kind as not to be randomised.
TEST(Catalogue, TypedSlotsStartWithTheirKindEnumeration) {
  for_each_module([](const section_case& s, const metapatch_module_t& m) {
    if (!s.module_type)
      return;
    SCOPED_TRACE(where(s, m));
    const metapatch_param_t& type = m.params[0];
    EXPECT_STREQ(type.key, "type");
    EXPECT_EQ(type.type, s.module_type);
    EXPECT_EQ(type.default_value, 0);
    EXPECT_EQ(type.position, 0);
    EXPECT_EQ(type.randomisable, 0);
    // No later byte may have a kind enumeration as its type, which leaves byte 0 as the sole
    // selector of the slot.
    for (uint64_t k = 1; k < m.param_count; ++k)
      EXPECT_NE(m.params[k].type->type_class, metapatch_class_module_type) << m.params[k].key;
  });
}

// The kind enumeration and the module array describe the same list twice, so they are compared
// entry by entry. The ids are also followed in both directions: the oscillator modal_resonator has
// ordinal 13 and id 1, so stable_id_inverse[1] must be 13.
TEST(Catalogue, StableIdsMatchTheKindEnumerations) {
  for (const section_case& s : sections) {
    if (!s.module_type)
      continue;
    SCOPED_TRACE(s.name);
    const metapatch_type_t& type = *s.module_type;
    // An ASSERT, because the loop below indexes `values` up to the module count and would run past
    // a shorter enumeration.
    ASSERT_EQ(type.value_count, s.count);
    ASSERT_NE(type.stable_id_inverse, nullptr);
    std::set<uint8_t> ids;
    for (size_t i = 0; i < s.count; ++i) {
      const metapatch_module_t& m = s.modules[i];
      const metapatch_type_ordinal_value_t& v = type.values[i];
      SCOPED_TRACE(m.key);
      // Two modules sharing an id could not both be recovered through the inverse table. The set
      // is created per section, so different sections may use the same id.
      EXPECT_TRUE(ids.insert(m.stable_id).second) << "stable id used twice";
      EXPECT_EQ(v.ordinal, i);
      EXPECT_EQ(v.stable_id, m.stable_id);
      EXPECT_EQ(type.stable_id_inverse[m.stable_id], i);
      // The flag belongs to ordinal 0 alone.
      EXPECT_EQ(v.none_module, i == 0 ? 1 : 0);
      EXPECT_TRUE(same_text(v.key, m.key));
      EXPECT_TRUE(same_text(v.name, m.name));
      EXPECT_TRUE(same_text(v.short_name, m.short_name));
      EXPECT_TRUE(same_text(v.description, m.description));
    }
  }
}

// What counts as in range depends on how the type represents its value, so each representation
// gets its own bound.
TEST(Catalogue, DefaultsLieInTheirTypesRange) {
  for_each_module([](const section_case& s, const metapatch_module_t& m) {
    for (uint64_t k = 0; k < m.param_count; ++k) {
      const metapatch_param_t& p = m.params[k];
      const metapatch_type_t& t = *p.type;
      SCOPED_TRACE(where(s, m) + "/" + p.key);
      switch (t.representation) {
      case metapatch_repr_enumerated:
        // An enumerated value is an index, so the count itself is already too large: with 61
        // values the highest legal default is 60.
        EXPECT_LT(p.default_value, t.value_count);
        break;
      case metapatch_repr_range:
        // Both ends of a range are legal values, hence the inclusive comparisons.
        EXPECT_GE(p.default_value, t.minimum);
        EXPECT_LE(p.default_value, t.maximum);
        break;
      default:
        // An unknown representation also lands here and fails on this check rather than passing
        // unnoticed.
        EXPECT_EQ(t.representation, metapatch_repr_continuous);
        EXPECT_LE(p.default_value, 127);
      }
    }
  });
}

// `position` maps a parameter to a display cell and `layout` maps a cell back to a parameter. The
// first loop follows parameter to cell, the second cell to parameter, so a stale entry on either
// side is found.
TEST(Catalogue, LayoutIsTheInverseOfTheDisplayPositions) {
  for_each_module([](const section_case& s, const metapatch_module_t& m) {
    SCOPED_TRACE(where(s, m));
    ASSERT_NE(m.layout, nullptr);
    std::set<uint8_t> positions;
    for (uint64_t k = 0; k < m.param_count; ++k) {
      const metapatch_param_t& p = m.params[k];
      // `position` indexes the 32-cell layout two lines down, so a larger value has to end the
      // check first.
      ASSERT_LT(p.position, 32) << p.key;
      EXPECT_TRUE(positions.insert(p.position).second) << p.key << " shares its display cell";
      EXPECT_EQ(m.layout[p.position], k) << p.key;
    }
    uint64_t filled = 0;
    for (int cell = 0; cell < 32; ++cell) {
      if (m.layout[cell] == metapatch_empty_cell)
        continue;
      // Counts occupied cells; the total must equal the parameter count, which leaves no parameter
      // without a cell and no cell without a parameter.
      ++filled;
      ASSERT_LT(m.layout[cell], m.param_count) << "cell " << cell;
      EXPECT_EQ(m.params[m.layout[cell]].position, cell);
    }
    EXPECT_EQ(filled, m.param_count);
  });
}

TEST(Catalogue, GroupsLieOnThePanel) {
  for_each_module([](const section_case& s, const metapatch_module_t& m) {
    SCOPED_TRACE(where(s, m));
    // Pointer and count must agree: a null pointer with a count would be dereferenced, and a
    // pointer with count 0 would be ignored.
    EXPECT_EQ(m.groups == nullptr, m.group_count == 0);
    for (uint64_t g = 0; g < m.group_count; ++g) {
      EXPECT_NE(m.groups[g].name, nullptr);
      EXPECT_GT(m.groups[g].count, 0);
      // A group covers cells first up to, but not including, first + count. A group of 4 starting
      // at cell 28 ends at 32 and fits; one of 5 would not.
      EXPECT_LE(m.groups[g].first + m.groups[g].count, 32);
    }
  });
}

// A target byte has two meanings. Below metapatch_extra_target_base it is a parameter index; from
// the base upward it is the base plus an index into extra_targets. Either way it must land inside
// the array it refers to.
TEST(Catalogue, TargetEntriesAreValid) {
  for_each_module([](const section_case& s, const metapatch_module_t& m) {
    SCOPED_TRACE(where(s, m));
    EXPECT_EQ(m.targets == nullptr, m.target_count == 0);
    EXPECT_EQ(m.extra_targets == nullptr, m.extra_target_count == 0);
    std::set<uint8_t> seen;
    for (uint64_t t = 0; t < m.target_count; ++t) {
      const uint8_t entry = m.targets[t];
      EXPECT_TRUE(seen.insert(entry).second) << "target " << int(entry) << " listed twice";
      if (entry < metapatch_extra_target_base)
        EXPECT_LT(entry, m.param_count);
      else
        EXPECT_LT(entry - metapatch_extra_target_base, m.extra_target_count);
    }
    // Extra targets have no parameter record behind them, so they must bring their own key, names
    // and type.
    for (uint64_t k = 0; k < m.extra_target_count; ++k) {
      const metapatch_extra_target_t& e = m.extra_targets[k];
      EXPECT_NE(e.key, nullptr);
      EXPECT_NE(e.name, nullptr);
      EXPECT_TRUE(short_enough(e.short_name));
      EXPECT_NE(e.type, nullptr);
    }
  });
}

// A module's menu of targets: its extra targets, then every modulatable parameter in byte order.
// The matrix lists its CC outputs after `morph` instead.
TEST(Catalogue, TargetsAreExtrasThenModulatableParameters) {
  for_each_module([](const section_case& s, const metapatch_module_t& m) {
    SCOPED_TRACE(where(s, m));
    // The expected menu is rebuilt from the parameter types, so changing a type's `modulatable`
    // flag also requires changing the target list of each module that uses it.
    std::vector<uint8_t> extras, params;
    for (uint64_t k = 0; k < m.extra_target_count; ++k)
      extras.push_back(uint8_t(metapatch_extra_target_base + k));
    for (uint64_t k = 0; k < m.param_count; ++k)
      if (m.params[k].type->modulatable)
        params.push_back(uint8_t(k));
    // Picks out the one module whose extra targets come last.
    const bool extras_last = s.section == patch_section_general && m.ordinal == metapatch_general::macros;
    std::vector<uint8_t> expected = extras_last ? params : extras;
    // Both operands are lvalues of the same type, so the conditional yields the vector itself and
    // not a copy; begin() and end() therefore belong to the same container.
    expected.insert(expected.end(), (extras_last ? extras : params).begin(), (extras_last ? extras : params).end());
    // Compares length and order as well as content. A module with no targets gives an empty
    // vector, so it must have no extras and no modulatable parameter.
    EXPECT_EQ(std::vector<uint8_t>(m.targets, m.targets + m.target_count), expected);
  });
}

// Of the 35 real effects 32 use the plain bus type. The other three are the rotary speaker, whose
// type adds a "both" choice, and the two ping-pong delays, whose byte 1 is "send". Code reading a
// bus from byte 1 must tell these apart.
TEST(Catalogue, EffectByteOneSelectsTheBus) {
  int bus = 0;
  for (size_t i = 1; i < std::size(metapatch_section_fx_module); ++i) {
    const metapatch_module_t& m = metapatch_section_fx_module[i];
    ASSERT_GE(m.param_count, 2u) << m.key;
    // Compares addresses: a type is identified by its one shared record, not by its contents.
    if (m.params[1].type == &metapatch_type_bus) {
      EXPECT_STREQ(m.params[1].key, "bus");
      ++bus;
    }
  }
  EXPECT_EQ(bus, 32);
  EXPECT_EQ(metapatch_section_fx_module[metapatch_fx::none].param_count, 1u);
  const metapatch_module_t& rotary = metapatch_section_fx_module[metapatch_fx::rotary_speaker_stereo];
  EXPECT_EQ(rotary.params[metapatch_fx_rotary_speaker_stereo_param::input_bus].type, &metapatch_type_bus_with_both);
  for (uint8_t pingpong : {metapatch_fx::pingpong_delay, metapatch_fx::pingpong_delay_sync})
    EXPECT_STREQ(metapatch_section_fx_module[pingpong].params[1].key, "send");
}

// The expected modules are a contiguous, inclusive run of ordinals. A modulator inserted between
// the two ends is therefore expected to carry the flag as well.
TEST(Catalogue, FlagMarksTheLfoAndEnvelopeModulators) {
  for_each_module([](const section_case& s, const metapatch_module_t& m) {
    const bool lfo_or_envelope = s.section == patch_section_mod && m.ordinal >= metapatch_mod::lfo_simple &&
                                 m.ordinal <= metapatch_mod::slow_env;
    EXPECT_EQ(m.flag, lfo_or_envelope ? 1 : 0) << where(s, m);
  });
}

// Names a module by section and ordinal, because ordinals repeat across sections, and gives the
// hook it must carry.
struct hook_case {
  uint8_t section;
  uint8_t ordinal;
  metapatch_cost_hook_fn hook;
};

const hook_case hooks[] = {
    {patch_section_general, metapatch_general::reverb, metapatch_section_general_module_reverb_cpu_load},
    {patch_section_mappings, metapatch_mappings::mapping, metapatch_section_mappings_module_mapping_cpu_load},
    {patch_section_osc, metapatch_osc::tressel_x3, metapatch_section_osc_module_tressel_x3_cpu_load},
    {patch_section_osc, metapatch_osc::modal_resonator, metapatch_section_osc_module_modal_resonator_cpu_load},
    {patch_section_osc, metapatch_osc::string_resonator, metapatch_section_osc_module_string_resonator_cpu_load},
    {patch_section_osc, metapatch_osc::melodica, metapatch_section_osc_module_melodica_cpu_load},
    {patch_section_fx, metapatch_fx::modal_resonator, metapatch_section_fx_module_modal_resonator_cpu_load},
    {patch_section_fx, metapatch_fx::string_resonator, metapatch_section_fx_module_string_resonator_cpu_load},
    {patch_section_fx, metapatch_fx::granular_processor, metapatch_section_fx_module_granular_processor_cpu_load},
    {patch_section_fx, metapatch_fx::fm_operator, metapatch_section_fx_module_fm_operator_cpu_load},
    {patch_section_fx, metapatch_fx::crossfolder, metapatch_section_fx_module_crossfolder_cpu_load},
    {patch_section_fx, metapatch_fx::ringmod, metapatch_section_fx_module_ringmod_cpu_load},
    {patch_section_fx, metapatch_fx::xormod, metapatch_section_fx_module_xormod_cpu_load},
    {patch_section_fx, metapatch_fx::cmpmod, metapatch_section_fx_module_cmpmod_cpu_load},
    {patch_section_fx, metapatch_fx::crossfader_drive, metapatch_section_fx_module_crossfader_drive_cpu_load},
    {patch_section_fx, metapatch_fx::saturating_amplifier,
     metapatch_section_fx_module_saturating_amplifier_cpu_load},
    {patch_section_fx, metapatch_fx::drive, metapatch_section_fx_module_drive_cpu_load},
    {patch_section_fx, metapatch_fx::compressor, metapatch_section_fx_module_compressor_cpu_load},
    {patch_section_fx, metapatch_fx::noise_gate, metapatch_section_fx_module_noise_gate_cpu_load},
};

// Hooked modules carry a fixed cost of 0; the hook alone prices them.
TEST(Catalogue, CostHooksSitOnTheirModulesOnly) {
  int hooked = 0;
  for_each_module([&](const section_case& s, const metapatch_module_t& m) {
    SCOPED_TRACE(where(s, m));
    metapatch_cost_hook_fn expected = nullptr;
    // A module without a row keeps the null expectation, so a hook on an unlisted module fails
    // just like a missing one.
    for (const hook_case& h : hooks)
      if (h.section == s.section && h.ordinal == m.ordinal)
        expected = h.hook;
    EXPECT_EQ(m.cost_hook, expected);
    // Infinity would pass the comparison below, so it is ruled out here.
    EXPECT_TRUE(std::isfinite(m.cost));
    EXPECT_GE(m.cost, 0.0f);
    if (m.cost_hook) {
      ++hooked;
      EXPECT_EQ(m.cost, 0.0f);
    }
  });
  // Equals the number of rows in `hooks`. A row that matched no module would go unnoticed in the
  // loop above but shows up here; a new hook needs both a row and a higher count.
  EXPECT_EQ(hooked, 19);
}

// A sample of the fixed costs, with the module addressed directly so that a failure can print its
// key.
struct cost_case {
  const metapatch_module_t* module;
  float cost;
};

TEST(Catalogue, FixedCostsAsListed) {
  const cost_case cases[] = {
      {&metapatch_section_general_module[metapatch_general::general], 7.6f},
      {&metapatch_section_general_module[metapatch_general::arp], 0.0f},
      {&metapatch_section_osc_module[metapatch_osc::none], 0.0f},
      {&metapatch_section_osc_module[metapatch_osc::sine], 2.67f},
      {&metapatch_section_osc_module[metapatch_osc::va], 6.66667f},
      {&metapatch_section_osc_module[metapatch_osc::cylysax], 69.0f},
      {&metapatch_section_osc_module[metapatch_osc::replicant], 0.0f},
      {&metapatch_section_fx_module[metapatch_fx::reverb], 13.0f},
      {&metapatch_section_fx_module[metapatch_fx::vca], 0.4f},
      {&metapatch_section_mod_module[metapatch_mod::lfo_simple], 0.25f},
      {&metapatch_section_mod_module[metapatch_mod::euclidean_sequencer], 0.01f},
      {&metapatch_section_mod_module[metapatch_mod::gate2trig], 0.0625f},
      {&metapatch_section_mod_module[metapatch_mod::drum_trigger], 8.091f},
  };
  // Exact float comparison: the catalogue must hold the very same value. A cost written as 20.0f /
  // 3 would not equal 6.66667f.
  for (const cost_case& c : cases)
    EXPECT_EQ(c.module->cost, c.cost) << c.module->key;
}

// Ordinals follow catalogue order while ids do not, so the two must not be interchanged. The
// oscillator sine, for example, has ordinal 34 but id 14. Ids are per section: both
// modal_resonator modules have 1.
TEST(Catalogue, StableIdsAreNotOrdinals) {
  EXPECT_EQ(metapatch_section_osc_module[metapatch_osc::bow].stable_id, 30);
  EXPECT_EQ(metapatch_section_osc_module[metapatch_osc::modal_resonator].stable_id, 1);
  EXPECT_EQ(metapatch_section_osc_module[metapatch_osc::sine].stable_id, 14);
  EXPECT_EQ(metapatch_section_fx_module[metapatch_fx::modal_resonator].stable_id, 1);
  EXPECT_EQ(metapatch_section_mod_module[metapatch_mod::slow_env].stable_id, 47);
}

// In the main matrix `morph` takes byte 11, so from macro12 on each macro lies one byte later than
// in the alternate matrix: macro14 is byte 14 there and byte 13 here. Bytes 11 and up cannot be
// copied between the two at equal offsets.
TEST(Catalogue, MatrixBytesAroundMorph) {
  const metapatch_module_t& macros = metapatch_section_general_module[metapatch_general::macros];
  const metapatch_module_t& macros2 = metapatch_section_general_module[metapatch_general::macros2];
  EXPECT_STREQ(macros.params[11].key, "morph");
  EXPECT_STREQ(macros.params[12].key, "macro12");
  EXPECT_STREQ(macros2.params[11].key, "macro12");
  EXPECT_EQ(metapatch_general_macros_param::macro14, 14);
  EXPECT_EQ(metapatch_general_macros2_param::macro14, 13);
  // The alternate matrix is reached only through `morph` of the main one.
  EXPECT_EQ(macros2.target_count, 0u);
}

TEST(Catalogue, MappingTargetsReachAnotherMappingsShape) {
  const metapatch_module_t& mapping = metapatch_section_mappings_module[0];
  // Byte indices within the 11-byte mapping slot. Bytes 0, 1, 2 and 9 are left out, so a mapping
  // cannot aim at those of another mapping.
  const std::vector<uint8_t> expected = {3, 4, 5, 6, 7, 8, 10};
  EXPECT_EQ(std::vector<uint8_t>(mapping.targets, mapping.targets + mapping.target_count), expected);
  EXPECT_EQ(mapping.param_count, patch_mapping_slot_size);
}

// Ordinal 0 is skipped because the "none" oscillator has no targets. For the others the single
// extra target has index 0, so its entry equals the base value.
TEST(Catalogue, ExpressionIsTheFirstTargetOfEveryOscillator) {
  for (size_t i = 1; i < std::size(metapatch_section_osc_module); ++i) {
    const metapatch_module_t& m = metapatch_section_osc_module[i];
    ASSERT_EQ(m.extra_target_count, 1u) << m.key;
    EXPECT_STREQ(m.extra_targets[0].key, "expression");
    ASSERT_GE(m.target_count, 1u);
    EXPECT_EQ(m.targets[0], metapatch_extra_target_base);
  }
  // Among the effects fm_operator alone has an extra target; here the loop starts at 0, so "none"
  // is checked too.
  for (size_t i = 0; i < std::size(metapatch_section_fx_module); ++i)
    EXPECT_EQ(metapatch_section_fx_module[i].extra_target_count, i == metapatch_fx::fm_operator ? 1u : 0u);
}

// Typed sections put "none" at ordinal 0, the kind a zeroed slot selects. It has to be free of
// cost and targets so that an empty slot does nothing.
TEST(Catalogue, NoneModulesHoldOnlyTheirKind) {
  for (const section_case& s : sections) {
    if (!s.module_type)
      continue;
    const metapatch_module_t& none = s.modules[0];
    EXPECT_STREQ(none.key, "none");
    EXPECT_EQ(none.param_count, 1u);
    EXPECT_EQ(none.target_count, 0u);
    EXPECT_EQ(none.cost, 0.0f);
  }
}

TEST(Catalogue, ModulatorsNoMappingCanAimAt) {
  std::set<std::string> untargeted;
  // "none" has no targets either, but it is an empty slot and not a modulator, so it is left out.
  for (const metapatch_module_t& m : metapatch_section_mod_module)
    if (m.target_count == 0 && m.ordinal != metapatch_mod::none)
      untargeted.insert(m.key);
  const std::set<std::string> expected = {"polarize", "gate_combinator", "trigger_combinator", "gate2trig", "latch",
                                          "min",      "max",             "lerp",               "calculate"};
  // Set equality works both ways: it fails when a listed modulator gains a target and when another
  // one loses its last. The sets are sorted, so the order of the list does not matter.
  EXPECT_EQ(untargeted, expected);
}

// Ties a pair of named constants, module ordinal and byte index, to the keys that the catalogue
// holds at that place.
struct name_case {
  const metapatch_module_t* modules;
  uint8_t ordinal;
  uint8_t param;
  const char* module_key;
  const char* param_key;
};

TEST(Catalogue, NamedBytesPointAtTheirParameters) {
  const name_case cases[] = {
      {metapatch_section_general_module, metapatch_general::reverb, metapatch_general_reverb_param::bypass, "reverb",
       "bypass"},
      {metapatch_section_mappings_module, metapatch_mappings::mapping,
       metapatch_mappings_mapping_param::sidechain_amount, "mapping", "sidechain_amount"},
      {metapatch_section_osc_module, metapatch_osc::tressel_x3, metapatch_osc_tressel_x3_param::waveform,
       "tressel_x3", "waveform"},
      {metapatch_section_osc_module, metapatch_osc::tonewheel_organ, metapatch_osc_tonewheel_organ_param::drawbar8,
       "tonewheel_organ", "drawbar8"},
      {metapatch_section_fx_module, metapatch_fx::chorus, metapatch_fx_chorus_param::feedback, "chorus", "feedback"},
      {metapatch_section_fx_module, metapatch_fx::granular_processor,
       metapatch_fx_granular_processor_param::density, "granular_processor", "density"},
      {metapatch_section_mod_module, metapatch_mod::env, metapatch_mod_env_param::trig_out, "env", "trig_out"},
      {metapatch_section_mod_module, metapatch_mod::calculate, metapatch_mod_calculate_param::input4, "calculate",
       "input4"},
  };
  // The constants and the records are separate definitions. If a parameter is inserted in a module
  // without updating its constants, the names after it point at a neighbouring byte, which the key
  // comparison reveals.
  for (const name_case& c : cases) {
    const metapatch_module_t& m = c.modules[c.ordinal];
    EXPECT_STREQ(m.key, c.module_key);
    // Must stop before the next line would index past the parameter array.
    ASSERT_LT(c.param, m.param_count) << c.module_key;
    EXPECT_STREQ(m.params[c.param].key, c.param_key);
  }
}

} // namespace

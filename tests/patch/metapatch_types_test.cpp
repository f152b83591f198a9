// The value types and their enumerated values: counts, ranges, neutral values, stable ids and the
// anchors that patch records, the mapping matrix and the engine's source arrays rely on.

#include "patch/metapatch_types.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Pairs a type record with the key it must carry. The key is written out here and not read from
// the record, so a renamed key shows up as a failure.
struct named_type {
  const metapatch_type_t* type;
  const char* key;
};

// The loops over types walk this table, so a new type is checked by them only once it is listed
// here. Adding one also changes the totals in the counting test. The order does not matter, since
// the tests look types up by address or visit them all.
const named_type all_types[] = {
    {&metapatch_type_default, "default"}, {&metapatch_type_macro, "macro"}, {&metapatch_type_osc_type, "osc_type"},
    {&metapatch_type_fx_type, "fx_type"}, {&metapatch_type_mod_type, "mod_type"}, {&metapatch_type_param, "param"},
    {&metapatch_type_module_list, "module_list"}, {&metapatch_type_pitch_source, "pitch_source"},
    {&metapatch_type_gate_source, "gate_source"}, {&metapatch_type_trigger_source, "trigger_source"},
    {&metapatch_type_value_source, "value_source"}, {&metapatch_type_volume, "volume"},
    {&metapatch_type_25percent, "25percent"}, {&metapatch_type_bidirectional, "bidirectional"},
    {&metapatch_type_pan, "pan"}, {&metapatch_type_pitch_semitone, "pitch_semitone"},
    {&metapatch_type_pitch_fine, "pitch_fine"}, {&metapatch_type_pitch_octave, "pitch_octave"},
    {&metapatch_type_filter_cutoff, "filter_cutoff"}, {&metapatch_type_counter_steps, "counter_steps"},
    {&metapatch_type_boolean, "boolean"}, {&metapatch_type_envelope_time, "envelope_time"},
    {&metapatch_type_slow_envelope_time, "slow_envelope_time"}, {&metapatch_type_delay_time, "delay_time"},
    {&metapatch_type_chorus_time, "chorus_time"}, {&metapatch_type_chorus_rate, "chorus_rate"},
    {&metapatch_type_pitch_shifter_time, "pitch_shifter_time"}, {&metapatch_type_glide_type, "glide_type"},
    {&metapatch_type_smooth_shape, "smooth_shape"}, {&metapatch_type_glide_time, "glide_time"},
    {&metapatch_type_gain, "gain"}, {&metapatch_type_keyfollow, "keyfollow"},
    {&metapatch_type_curve_type, "curve_type"}, {&metapatch_type_lfo_shape, "lfo_shape"},
    {&metapatch_type_lfo_rate, "lfo_rate"}, {&metapatch_type_slow_lfo_period, "slow_lfo_period"},
    {&metapatch_type_mapping_amount, "mapping_amount"}, {&metapatch_type_bus, "bus"},
    {&metapatch_type_bus_with_both, "bus_with_both"}, {&metapatch_type_filter_svf_mode, "filter_svf_mode"},
    {&metapatch_type_filter_ladder_mode, "filter_ladder_mode"}, {&metapatch_type_color, "color"},
    {&metapatch_type_modal_resonator_voice_count, "modal_resonator_voice_count"},
    {&metapatch_type_string_resonator_voice_count, "string_resonator_voice_count"},
    {&metapatch_type_modal_resonator_quality, "modal_resonator_quality"},
    {&metapatch_type_tressel_sub_waveform, "tressel_sub_waveform"},
    {&metapatch_type_tressel_sync_waveform, "tressel_sync_waveform"},
    {&metapatch_type_tressel_x3_waveform, "tressel_x3_waveform"},
    {&metapatch_type_tressel_zpdf_mode, "tressel_zpdf_mode"},
    {&metapatch_type_tressel_fm_topology, "tressel_fm_topology"}, {&metapatch_type_envelope_shape, "envelope_shape"},
    {&metapatch_type_lfo_fade, "lfo_fade"}, {&metapatch_type_curve_amount, "curve_amount"},
    {&metapatch_type_calculate_operation, "calculate_operation"},
    {&metapatch_type_trigger_operation, "trigger_operation"},
    {&metapatch_type_logical_operation, "logical_operation"},
    {&metapatch_type_tressel_wtbl_wavetable, "tressel_wtbl_wavetable"},
    {&metapatch_type_windora_preset, "windora_preset"}, {&metapatch_type_audio_source, "audio_source"},
    {&metapatch_type_overflow_behavior, "overflow_behavior"}, {&metapatch_type_noise_source, "noise_source"},
    {&metapatch_type_velenv_follow, "velenv_follow"}, {&metapatch_type_trigger_output, "trigger_output"},
    {&metapatch_type_gate_output, "gate_output"}, {&metapatch_type_tuning, "tuning"},
    {&metapatch_type_arpeggiator_mode, "arpeggiator_mode"},
    {&metapatch_type_arpeggiator_offset, "arpeggiator_offset"},
    {&metapatch_type_arpeggiator_repeats, "arpeggiator_repeats"},
    {&metapatch_type_arpeggiator_swing, "arpeggiator_swing"}, {&metapatch_type_arpeggiator_gate, "arpeggiator_gate"},
    {&metapatch_type_arpeggiator_time, "arpeggiator_time"}, {&metapatch_type_time_sync, "time_sync"},
    {&metapatch_type_arpeggiator_enabled, "arpeggiator_enabled"}, {&metapatch_type_va_waveform, "va_waveform"},
    {&metapatch_type_fm_operator_scale, "fm_operator_scale"}, {&metapatch_type_oversampling, "oversampling"},
    {&metapatch_type_booster_amount, "booster_amount"},
    {&metapatch_type_compressor_threshold, "compressor_threshold"},
    {&metapatch_type_compressor_ratio, "compressor_ratio"},
    {&metapatch_type_compressor_knee_width, "compressor_knee_width"},
    {&metapatch_type_compressor_makeup_gain, "compressor_makeup_gain"},
    {&metapatch_type_compressor_lookahead, "compressor_lookahead"},
    {&metapatch_type_compressor_attack_time, "compressor_attack_time"},
    {&metapatch_type_compressor_release_time, "compressor_release_time"},
    {&metapatch_type_noise_gate_hysteresis, "noise_gate_hysteresis"},
    {&metapatch_type_noise_gate_attack_time, "noise_gate_attack_time"},
    {&metapatch_type_noise_gate_hold_time, "noise_gate_hold_time"},
    {&metapatch_type_noise_gate_release_time, "noise_gate_release_time"},
    {&metapatch_type_noise_gate_lookahead, "noise_gate_lookahead"},
    {&metapatch_type_tonewheel_organ_drawbar, "tonewheel_organ_drawbar"},
    {&metapatch_type_sequencer_steps, "sequencer_steps"}, {&metapatch_type_fx_dry_wet, "fx_dry_wet"},
    {&metapatch_type_logistic_map_r, "logistic_map_r"}, {&metapatch_type_polarity_change, "polarity_change"},
    {&metapatch_type_tent_map_mu, "tent_map_mu"}, {&metapatch_type_chaotic_map_equation, "chaotic_map_equation"},
    {&metapatch_type_cellular_automaton_rule, "cellular_automaton_rule"},
    {&metapatch_type_cellular_automaton_initial_state, "cellular_automaton_initial_state"},
    {&metapatch_type_cellular_automaton_cell, "cellular_automaton_cell"},
    {&metapatch_type_euclidean_sequencer_steps, "euclidean_sequencer_steps"},
    {&metapatch_type_euclidean_sequencer_proportion, "euclidean_sequencer_proportion"},
    {&metapatch_type_hexadecimal_sequencer_digit, "hexadecimal_sequencer_digit"},
    {&metapatch_type_bouncing_ball_initial_height, "bouncing_ball_initial_height"},
    {&metapatch_type_bitcrusher_depth, "bitcrusher_depth"},
    {&metapatch_type_bitcrusher_reduction, "bitcrusher_reduction"}, {&metapatch_type_bus_balance, "bus_balance"},
    {&metapatch_type_tressel_x3_detune, "tressel_x3_detune"}, {&metapatch_type_polyphony_mode, "polyphony_mode"},
};

bool is_enumerated(const metapatch_type_t& t) { return t.representation == metapatch_repr_enumerated; }

// Searches linearly by key and returns a reference into the type's own table. A missing key
// records a failure without stopping the test, and value 0 is returned so that the caller still
// has a valid reference. The type must therefore have at least one value.
const metapatch_type_ordinal_value_t& value_named(const metapatch_type_t& t, const char* key) {
  for (uint64_t i = 0; i < t.value_count; ++i) {
    if (std::strcmp(t.values[i].key, key) == 0) {
      return t.values[i];
    }
  }
  ADD_FAILURE() << t.key << " has no value " << key;
  return t.values[0];
}

// Copies the counted array into a vector so that a comparison covers length, order and contents at
// once. Two pointers cannot be read as a list of bytes, so the braces select the iterator-range
// constructor.
std::vector<uint8_t> members(const metapatch_category_t& c) {
  return {c.members, c.members + c.member_count};
}

// Builds the inclusive run first..last, so ordinals(42, 44) is 42, 43, 44. The counter is wider
// than a byte because a uint8_t counter could never pass a last of 255 and the loop would not end.
std::vector<uint8_t> ordinals(uint8_t first, uint8_t last) {
  std::vector<uint8_t> v;
  for (unsigned i = first; i <= last; ++i) {
    v.push_back(static_cast<uint8_t>(i));
  }
  return v;
}

TEST(MetapatchTypes, CountsOfTypesValuesAndCategories) {
  // Operator[] creates missing entries as 0, so a representation that no type uses would be
  // reported as a wrong count. The three expected counts add up to 59 + 5 + 44 = 108, which leaves
  // no room for a type with another representation.
  std::map<uint8_t, int> by_representation;
  uint64_t values = 0;
  uint64_t categories = 0;
  for (const auto& [type, key] : all_types) {
    ++by_representation[type->representation];
    values += type->value_count;
    categories += type->category_count;
  }
  EXPECT_EQ(std::size(all_types), 108u);
  EXPECT_EQ(by_representation[metapatch_repr_continuous], 59);
  EXPECT_EQ(by_representation[metapatch_repr_range], 5);
  EXPECT_EQ(by_representation[metapatch_repr_enumerated], 44);
  // Only enumerated types contribute here, since the others have no values. Adding or removing a
  // single value anywhere must change this total, which makes an accidental edit visible even
  // where no other test names the value.
  EXPECT_EQ(values, 488u);
  // 20 sub-menus of module_list and the source types, 27 menu groups of the module kinds (8 + 8 + 11).
  EXPECT_EQ(categories, 47u);
  EXPECT_EQ(metapatch_type_osc_type.category_count, 8u);
  EXPECT_EQ(metapatch_type_fx_type.category_count, 8u);
  EXPECT_EQ(metapatch_type_mod_type.category_count, 11u);
}

TEST(MetapatchTypes, RecordShapeFollowsRepresentation) {
  for (const auto& [type, key] : all_types) {
    const metapatch_type_t& t = *type;
    SCOPED_TRACE(key);
    EXPECT_STREQ(t.key, key);
    // Comparing two booleans states the rule in both directions: value_source must have an ordinal
    // format, and no other type may have one.
    EXPECT_EQ(t.ordinal_format != nullptr, &t == &metapatch_type_value_source);
    switch (t.representation) {
    case metapatch_repr_continuous:
      EXPECT_NE(t.format, nullptr);
      EXPECT_EQ(t.minimum, 0);
      // Continuous types share the full 7-bit range and are shown through a format, so they carry
      // neither a value table nor categories nor an inverse table.
      EXPECT_EQ(t.maximum, 127);
      EXPECT_EQ(t.values, nullptr);
      EXPECT_EQ(t.category_count, 0u);
      EXPECT_EQ(t.stable_id_inverse, nullptr);
      break;
    case metapatch_repr_range:
      EXPECT_EQ(t.format, nullptr);
      // Equal bounds would be allowed here. The exact bounds of each range type are checked in the
      // next test.
      EXPECT_LE(t.minimum, t.maximum);
      EXPECT_EQ(t.value_count, 0u);
      EXPECT_FALSE(t.modulatable);
      break;
    case metapatch_repr_enumerated:
      EXPECT_EQ(t.format, nullptr);
      // The ASSERT forms leave the whole test, so the types after a failing one go unchecked. The
      // count must be known to be at least 2 before 1 is subtracted from it below.
      ASSERT_NE(t.values, nullptr);
      ASSERT_GE(t.value_count, 2u);
      EXPECT_EQ(t.minimum, 0);
      // The maximum is the last ordinal and not the count: module_list has 64 values and a maximum
      // of 63.
      EXPECT_EQ(t.maximum, t.value_count - 1);
      EXPECT_FALSE(t.modulatable);
      EXPECT_FALSE(t.bipolar);
      // Only module_list may lack the inverse table. Its stable ids equal its ordinals, which the
      // stable id test checks, so no translation is needed.
      EXPECT_EQ(t.stable_id_inverse == nullptr, &t == &metapatch_type_module_list);
      break;
    default:
      ADD_FAILURE() << "representation " << int(t.representation);
    }
  }
}

TEST(MetapatchTypes, RangesOfRangeTypes) {
  struct range_case {
    const metapatch_type_t* type;
    uint8_t minimum, maximum;
  };
  // These five are the whole set of range types that the counting test expects. The bounds are
  // inclusive, so param with 0 to 64 has 65 settings. A new range type has to be added here by
  // hand, because this list is not derived from the full table.
  const range_case cases[] = {{&metapatch_type_param, 0, 64},
                              {&metapatch_type_modal_resonator_voice_count, 1, 3},
                              {&metapatch_type_string_resonator_voice_count, 1, 3},
                              {&metapatch_type_arpeggiator_repeats, 1, 8},
                              {&metapatch_type_sequencer_steps, 1, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type->key);
    EXPECT_EQ(c.type->representation, metapatch_repr_range);
    EXPECT_EQ(c.type->minimum, c.minimum);
    EXPECT_EQ(c.type->maximum, c.maximum);
  }
}

// The resting value of every type: the zero of a bipolar continuous range, a few listed exceptions, else 0.
TEST(MetapatchTypes, NeutralValues) {
  // The map is keyed by address, which works because each type is a single global record. The four
  // range types with a minimum of 1 are listed because 0 would lie below their range. For the
  // pitch, gate and trigger sources, 1 selects "pitch", "controller" and "mono" in place of "none"
  // at 0.
  const std::map<const metapatch_type_t*, uint8_t> exceptions = {
      {&metapatch_type_arpeggiator_gate, 32},
      {&metapatch_type_arpeggiator_time, 6},
      {&metapatch_type_time_sync, 6},
      {&metapatch_type_arpeggiator_repeats, 1},
      {&metapatch_type_sequencer_steps, 1},
      {&metapatch_type_modal_resonator_voice_count, 1},
      {&metapatch_type_string_resonator_voice_count, 1},
      {&metapatch_type_trigger_source, 1},
      {&metapatch_type_pitch_source, 1},
      {&metapatch_type_gate_source, 1},
      {&metapatch_type_smooth_shape, 1},
      {&metapatch_type_logical_operation, 1},
      {&metapatch_type_trigger_operation, 1},
  };
  int bipolar = 0;
  for (const auto& [type, key] : all_types) {
    SCOPED_TRACE(key);
    const auto found = exceptions.find(type);
    // Exceptions are looked up first, so a bipolar type listed there would not be counted in the
    // total at the end.
    if (found != exceptions.end()) {
      EXPECT_EQ(type->neutral, found->second);
    } else if (type->bipolar && type->representation == metapatch_repr_continuous) {
      // In the range 0 to 127, 64 leaves 64 steps below the centre and 63 above it.
      EXPECT_EQ(type->neutral, 64);
      ++bipolar;
    } else {
      EXPECT_EQ(type->neutral, 0);
    }
    // This also covers the exceptions, so a listed value outside its type's range fails even if
    // the record agrees with the list.
    EXPECT_GE(type->neutral, type->minimum);
    EXPECT_LE(type->neutral, type->maximum);
  }
  // The count catches what the loop cannot: a type that lost its bipolar flag and had its neutral
  // value set to 0 would pass as an ordinary type, but the total would drop to 14.
  EXPECT_EQ(bipolar, 15);
}

TEST(MetapatchTypes, ClassesAndModulation) {
  // Types missing from this map must have the plain class, so giving a type a special class
  // requires an entry here. Classes can be shared: param counts as a bus, and booster_amount as a
  // dry/wet control.
  const std::map<const metapatch_type_t*, uint8_t> classes = {
      {&metapatch_type_osc_type, metapatch_class_module_type},
      {&metapatch_type_fx_type, metapatch_class_module_type},
      {&metapatch_type_mod_type, metapatch_class_module_type},
      {&metapatch_type_boolean, metapatch_class_choice},
      {&metapatch_type_module_list, metapatch_class_choice},
      {&metapatch_type_bus, metapatch_class_bus},
      {&metapatch_type_param, metapatch_class_bus},
      {&metapatch_type_color, metapatch_class_color},
      {&metapatch_type_bus_with_both, metapatch_class_bus_with_both},
      {&metapatch_type_trigger_source, metapatch_class_trigger_source},
      {&metapatch_type_value_source, metapatch_class_value_source},
      {&metapatch_type_pitch_source, metapatch_class_pitch_source},
      {&metapatch_type_gate_source, metapatch_class_gate_source},
      {&metapatch_type_fx_dry_wet, metapatch_class_dry_wet},
      {&metapatch_type_booster_amount, metapatch_class_dry_wet},
      {&metapatch_type_macro, metapatch_class_macro},
      {&metapatch_type_polyphony_mode, metapatch_class_polyphony_mode},
  };
  int modulatable = 0;
  for (const auto& [type, key] : all_types) {
    SCOPED_TRACE(key);
    const auto found = classes.find(type);
    EXPECT_EQ(type->type_class, found == classes.end() ? metapatch_class_plain : found->second);
    // The flag is added as a number. The record shape test already rules it out for range and
    // enumerated types, so the total is 59 continuous types minus the two exceptions.
    modulatable += type->modulatable;
  }
  // Every continuous type but the matrix knob and the arpeggiator's octave offset.
  EXPECT_EQ(modulatable, 57);
  EXPECT_FALSE(metapatch_type_macro.modulatable);
  EXPECT_FALSE(metapatch_type_arpeggiator_offset.modulatable);
  // The offset is excluded from modulation although it is bipolar, so the two flags are
  // independent.
  EXPECT_TRUE(metapatch_type_arpeggiator_offset.bipolar);
}

TEST(MetapatchTypes, StableIdsAreUniqueAndTheInverseRoundTrips) {
  for (const auto& [type, key] : all_types) {
    if (!is_enumerated(*type)) {
      continue;
    }
    SCOPED_TRACE(key);
    std::set<uint8_t> ids;
    for (uint64_t i = 0; i < type->value_count; ++i) {
      const metapatch_type_ordinal_value_t& v = type->values[i];
      // The ordinal stored in a value must equal its index, since other code may reach a value
      // either way.
      EXPECT_EQ(v.ordinal, i);
      // The inverse table has 128 entries, so the id must be proved to be in range before it is
      // used as an index below.
      ASSERT_LT(v.stable_id, 128);
      // The insert reports false when the id is already in the set. Two values sharing an id could
      // not both survive the trip through the inverse table.
      EXPECT_TRUE(ids.insert(v.stable_id).second) << "stable id " << int(v.stable_id) << " repeated";
      if (type->stable_id_inverse != nullptr) {
        EXPECT_EQ(type->stable_id_inverse[v.stable_id], i);
      } else {
        // Without an inverse table the stored id is used directly as the ordinal, so the two must
        // be equal.
        EXPECT_EQ(v.stable_id, i);
      }
    }
    if (type->stable_id_inverse != nullptr) {
      int unused = 0;
      for (int id = 0; id < 128; ++id) {
        // 0x80 marks an id that no value uses. It cannot be mistaken for an ordinal, because
        // unique ids below 128 allow at most 128 values, numbered 0 to 127.
        unused += type->stable_id_inverse[id] == 0x80;
      }
      // Together with the round trip above, this proves that every remaining entry holds the
      // marker. For value_source with 47 values, 81 entries must be unused.
      EXPECT_EQ(unused, 128 - int(type->value_count));
    }
  }
}

TEST(MetapatchTypes, UnknownStableIdsReadAsAbsent) {
  // 0x7F is the last index of the inverse table, so this also touches its upper end.
  EXPECT_EQ(metapatch_type_osc_type.stable_id_inverse[0x7F], 0x80);
  EXPECT_EQ(metapatch_type_color.stable_id_inverse[100], 0x80);
  EXPECT_EQ(metapatch_type_value_source.stable_id_inverse[47], 0x80);
}

TEST(MetapatchTypes, CategoriesMatchTheirValues) {
  for (const auto& [type, key] : all_types) {
    if (!is_enumerated(*type)) {
      continue;
    }
    SCOPED_TRACE(key);
    // The expected lists are rebuilt from the category number in each value and then compared with
    // the stored member lists. The same fact is held in both places, and this test keeps them in
    // step.
    std::vector<std::vector<uint8_t>> expected(type->category_count);
    for (uint64_t i = 0; i < type->value_count; ++i) {
      const uint8_t c = type->values[i].category;
      if (c != metapatch_no_category) {
        // The check has to come before the index into expected. For a type without categories it
        // fails for any value that claims to belong to one.
        ASSERT_LT(c, type->category_count);
        // Values are visited by ordinal, so each member list must be ascending, complete and free
        // of duplicates to match.
        expected[c].push_back(static_cast<uint8_t>(i));
      }
    }
    for (uint64_t c = 0; c < type->category_count; ++c) {
      const metapatch_category_t& cat = type->categories[c];
      EXPECT_EQ(cat.reserved, nullptr);
      // The count is bounded before members() copies that many bytes, so a corrupt count stops the
      // test and does not drive a long read.
      ASSERT_LE(cat.member_count, 128u);
      EXPECT_EQ(members(cat), expected[c]) << cat.key;
    }
  }
}

TEST(MetapatchTypes, ValueSourceLayout) {
  const metapatch_type_t& t = metapatch_type_value_source;
  ASSERT_EQ(t.value_count, 47u);
  ASSERT_EQ(t.category_count, 5u);
  // The five runs follow each other without gaps: 10 + 17 + 14 + 3 + 2 = 46 values, plus "none" at
  // ordinal 0, makes the 47 expected above.
  const struct {
    const char* name;
    uint8_t first, last;
  } categories[] = {{"Controller", 1, 10}, {"Modulators", 11, 27}, {"Matrix", 28, 41}, {"Paraphonic", 42, 44},
                    {"Other", 45, 46}};
  for (uint64_t c = 0; c < 5; ++c) {
    EXPECT_STREQ(t.categories[c].name, categories[c].name);
    EXPECT_EQ(members(t.categories[c]), ordinals(categories[c].first, categories[c].last));
  }
  EXPECT_STREQ(t.values[0].key, "none");
  EXPECT_EQ(t.values[0].category, metapatch_no_category);

  // These two values show why a stored id must go through the inverse table. Id 8 belongs to
  // velenv at ordinal 11, while ordinal 8 is hold_pedal, so using the id as an ordinal would pick
  // the wrong source.
  EXPECT_EQ(value_named(t, "hold_pedal").ordinal, 8);
  EXPECT_EQ(value_named(t, "hold_pedal").stable_id, 41);
  EXPECT_EQ(t.stable_id_inverse[41], 8);
  EXPECT_EQ(value_named(t, "velenv").stable_id, 8);
  EXPECT_EQ(t.stable_id_inverse[8], 11);

  std::vector<std::string> separated;
  for (uint64_t i = 0; i < t.value_count; ++i) {
    if (t.values[i].separator) {
      separated.push_back(t.values[i].key);
    }
  }
  // The vector is filled in ordinal order, so this checks that exactly these four values carry the
  // separator flag and that they come in this order.
  EXPECT_EQ(separated, (std::vector<std::string>{"macro5", "macro8", "macro12", "constant"}));
}

TEST(MetapatchTypes, ValueSourcesReferToModuleOutputsAndMacroKnobs) {
  const metapatch_type_t& t = metapatch_type_value_source;
  // The value is fetched by position and its key checked afterwards, so a shift in the table fails
  // here before the reference fields are judged.
  const metapatch_type_ordinal_value_t& velenv = t.values[11];
  EXPECT_STREQ(velenv.key, "velenv");
  EXPECT_EQ(velenv.ref_kind, metapatch_ref_module_output);
  EXPECT_EQ(velenv.ref_section, patch_section_general);
  EXPECT_EQ(velenv.ref_slot, 1);
  // Modulator slot s is value source 12 + s.
  for (uint8_t s = 0; s < 16; ++s) {
    const metapatch_type_ordinal_value_t& v = t.values[12 + s];
    // One side is a std::string, so this compares text. Where both sides are plain char pointers
    // the tests use EXPECT_STREQ, since EXPECT_EQ would compare addresses.
    EXPECT_EQ(v.key, "mod" + std::to_string(s + 1));
    EXPECT_EQ(v.ref_kind, metapatch_ref_module_output);
    EXPECT_EQ(v.ref_section, patch_section_mod);
    EXPECT_EQ(v.ref_slot, s);
  }
  // The macros module (general slot 6) keeps `morph` at parameter 11, so macro12..14 sit at 12..14.
  const uint8_t macro_param[14] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14};
  // The knob number and the parameter number part ways after the eleventh: macro11 (m = 10) is
  // parameter 10, but macro12 (m = 11) is parameter 12.
  for (uint8_t m = 0; m < 14; ++m) {
    const metapatch_type_ordinal_value_t& v = t.values[28 + m];
    EXPECT_EQ(v.key, "macro" + std::to_string(m + 1));
    EXPECT_EQ(v.ref_kind, metapatch_ref_param);
    EXPECT_EQ(v.ref_section, patch_section_general);
    EXPECT_EQ(v.ref_slot, 6);
    EXPECT_EQ(v.ref_param, macro_param[m]);
  }
  int references = 0;
  for (const auto& [type, key] : all_types) {
    // No test for the enumerated representation is needed, because the loop body is never entered
    // when the value count is 0. It relies on that for continuous types, whose value pointer is
    // null.
    for (uint64_t i = 0; i < type->value_count; ++i) {
      references += type->values[i].ref_kind != metapatch_ref_none;
    }
  }
  // The total of 31 shows that the values checked above are the only ones in any type that carry a
  // reference.
  EXPECT_EQ(references, 1 + 16 + 14);
}

// The engine indexes its lanes and note sources by these ordinals.
TEST(MetapatchTypes, SourceOrdinalsOfTheEngineArrays) {
  // The position of a key in each list is its expected ordinal, so a key must not be moved or
  // inserted here without changing the code that indexes by it.
  const struct {
    const metapatch_type_t* type;
    std::vector<std::string> keys;
  } cases[] = {
      {&metapatch_type_pitch_source,
       {"none", "pitch", "arp", "poly_first", "poly_second", "poly_third", "poly_lowest", "poly_highest", "previous",
        "previous2"}},
      {&metapatch_type_gate_source,
       {"none", "controller", "arp", "hold_pedal", "poly1", "poly2", "poly3", "gate1", "gate2", "gate3", "gate4"}},
      {&metapatch_type_trigger_source,
       {"none", "mono", "legato", "note_on", "legato_end", "note_change", "div4_1", "div3_1", "div2_1", "div1_1",
        "div1_2", "div1_3", "div1_4", "div1_6", "div1_8", "div1_12", "div1_16", "div1_24", "div1_32", "div1_48", "trig1",
        "trig2", "trig3", "trig4", "arp_step", "sync_reset"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type->key);
    // Equal sizes are required before the loop, which would otherwise read past a table that is
    // too short.
    ASSERT_EQ(c.type->value_count, c.keys.size());
    for (size_t i = 0; i < c.keys.size(); ++i) {
      EXPECT_EQ(c.type->values[i].key, c.keys[i]);
    }
  }
  // Clock divisions 6..19 are stored as 11..24, the trigger channels 20..23 as 6..9.
  for (uint8_t i = 6; i <= 19; ++i) {
    // Ordinal and stored id cross over here: "div4_1" is ordinal 6 but stored as 11, while a
    // stored 6 means "trig1" at ordinal 20. Reordering the menu must leave these stored numbers
    // alone.
    EXPECT_EQ(metapatch_type_trigger_source.values[i].stable_id, i + 5);
  }
  for (uint8_t i = 20; i <= 23; ++i) {
    EXPECT_EQ(metapatch_type_trigger_source.values[i].stable_id, i - 14);
  }
}

TEST(MetapatchTypes, ModuleKindEnumerations) {
  const struct {
    const metapatch_type_t* type;
    uint64_t count;
    std::vector<std::string> category_keys;
  } cases[] = {
      {&metapatch_type_osc_type, 61, {"exciter", "noise", "phy", "perc", "analog", "digital", "wavetable", "other"}},
      {&metapatch_type_fx_type, 36, {"phy", "filter", "dynamics", "mix", "timbre", "crossmod", "modulation", "delay"}},
      {&metapatch_type_mod_type,
       48,
       {"lfo", "envelope", "sequencer", "audio", "shape", "physics", "chaos", "logic", "react", "constrain",
        "combine"}},
  };
  for (const auto& c : cases) {
    const metapatch_type_t& t = *c.type;
    SCOPED_TRACE(t.key);
    ASSERT_EQ(t.value_count, c.count);
    ASSERT_EQ(t.category_count, c.category_keys.size());
    for (size_t k = 0; k < c.category_keys.size(); ++k) {
      // The category order is part of the expectation, since the keys are compared by index.
      EXPECT_EQ(t.categories[k].key, c.category_keys[k]);
      EXPECT_EQ(t.categories[k].description, nullptr);
    }
    EXPECT_STREQ(t.values[0].key, "none");
    EXPECT_EQ(t.values[0].stable_id, 0);
    EXPECT_EQ(t.values[0].category, metapatch_no_category);
    for (uint64_t i = 0; i < t.value_count; ++i) {
      // The flag must be set on value 0 and on nothing else, so each module kind has exactly one
      // empty choice.
      EXPECT_EQ(t.values[i].none_module, i == 0 ? 1 : 0);
    }
  }
  // No other enumeration marks an empty module.
  for (const auto& [type, key] : all_types) {
    // The class decides which types are skipped, so this depends on the class test having only the
    // three module kinds as module types.
    if (type->type_class != metapatch_class_module_type) {
      for (uint64_t i = 0; i < type->value_count; ++i) {
        EXPECT_EQ(type->values[i].none_module, 0) << key;
      }
    }
  }

  // Most of these anchors sit at the ends of the tables: the first value after "none" and the last
  // one, such as ordinal 60 of the 61 oscillator types. A value inserted or removed in between
  // moves the last anchor. Ordinal and stable id are listed separately because they differ, as for
  // "bow" with ordinal 1 and id 30.
  const struct {
    const metapatch_type_t* type;
    const char* key;
    uint8_t ordinal, stable_id;
    const char* name;
    const char* short_name;
  } anchors[] = {
      {&metapatch_type_osc_type, "bow", 1, 30, "Bow", "Bow"},
      {&metapatch_type_osc_type, "sine", 34, 14, "Sine wave", "Sine"},
      {&metapatch_type_osc_type, "replicant", 60, 35, "Replicant", "Replica"},
      {&metapatch_type_fx_type, "modal_resonator", 1, 1, "Modal resonator", "Modal"},
      {&metapatch_type_fx_type, "granular_processor", 35, 20, "Granular processor", "Grains"},
      {&metapatch_type_mod_type, "lfo_simple", 1, 3, "Simple LFO", "LFO"},
      {&metapatch_type_mod_type, "calculate", 47, 14, "Calculate", "CALC"},
  };
  for (const auto& a : anchors) {
    const metapatch_type_ordinal_value_t& v = a.type->values[a.ordinal];
    EXPECT_STREQ(v.key, a.key);
    EXPECT_EQ(v.stable_id, a.stable_id) << a.key;
    EXPECT_STREQ(v.name, a.name);
    EXPECT_STREQ(v.short_name, a.short_name);
  }
  EXPECT_STREQ(metapatch_type_osc_type.values[1].description, "Bowing noise generator");
  EXPECT_EQ(metapatch_type_osc_type.values[0].description, nullptr);
  // The braces make a vector with the single element 60, not 60 elements. That element is
  // "replicant", the last oscillator type.
  EXPECT_EQ(members(metapatch_type_osc_type.categories[7]), std::vector<uint8_t>{60});
  // This category has the key "other" but shows the name "Paraphony", so the key cannot be derived
  // from the name.
  EXPECT_STREQ(metapatch_type_osc_type.categories[7].name, "Paraphony");
}

TEST(MetapatchTypes, ModuleListIsTheDestinationNumbering) {
  const metapatch_type_t& t = metapatch_type_module_list;
  ASSERT_EQ(t.value_count, 64u);
  ASSERT_EQ(t.category_count, 8u);
  for (uint64_t c = 0; c < 8; ++c) {
    // Eight categories of eight values cover the list without gaps: c = 0 gives 0 to 7 and c = 7
    // gives 56 to 63.
    EXPECT_EQ(members(t.categories[c]), ordinals(static_cast<uint8_t>(8 * c), static_cast<uint8_t>(8 * c + 7)));
  }
  // These numbers are not slot numbers: the macros are destination 5 here, while the macro value
  // sources refer to general slot 6.
  EXPECT_STREQ(t.values[5].key, "general_macros");
  EXPECT_STREQ(t.values[7].key, "general_arp");
  EXPECT_STREQ(t.values[63].short_name, "MAP32");
}

TEST(MetapatchTypes, NamesAndDescriptions) {
  // A value without its own short name shows its name where space is short.
  EXPECT_STREQ(metapatch_type_color.values[8].short_name, "Pink");
  EXPECT_STREQ(metapatch_type_trigger_operation.values[0].short_name, "=");
  // A missing description is a null pointer, so code that shows one has to test for null first.
  EXPECT_EQ(metapatch_type_color.values[0].description, nullptr);
  EXPECT_EQ(metapatch_type_gate_source.values[7].description, nullptr);
  EXPECT_STREQ(value_named(metapatch_type_trigger_output, "sync_reset").description,
               "Sets a common starting point for all the triggers in the \"Sync\" group");
  EXPECT_STREQ(metapatch_type_trigger_source.categories[2].description,
               "Generated by some modulators (indicated as TC.OUT)");
  EXPECT_EQ(metapatch_type_pitch_source.categories[0].description, nullptr);
  for (const auto& [type, key] : all_types) {
    for (uint64_t i = 0; i < type->value_count; ++i) {
      const metapatch_type_ordinal_value_t& v = type->values[i];
      // The pointers must be known to be set before strlen reads the short name below.
      ASSERT_TRUE(v.key && v.name && v.short_name) << key << " " << i;
      // The limit counts bytes, not displayed characters, so a short name with non-ASCII letters
      // has less room.
      EXPECT_LE(std::strlen(v.short_name), 8u) << key << " " << v.key;
      // An empty string is rejected so that null stays the only way to say that there is no
      // description.
      EXPECT_TRUE(v.description == nullptr || v.description[0] != '\0') << key << " " << v.key;
    }
  }
}

} // namespace

// The value types: how each parameter byte is stored, shown and modulated.
// Continuous types take 0..127 and show their text through a formatter; range types take the
// integers minimum..maximum and show the number; enumerated types take ordinals and show value names.

#include "patch/metapatch_format.h"
#include "patch/metapatch_values.h"

namespace {

// Names for the 0 and 1 passed to continuous(). `modulatable` and `bipolar` are both 1, `fixed`
// and `unipolar` both 0, so two swapped arguments still compile and quietly give a different type.
constexpr uint8_t modulatable = 1;
constexpr uint8_t fixed = 0;
constexpr uint8_t bipolar = 1;
constexpr uint8_t unipolar = 0;

// Stores the full 0..127 range with a text formatter, no value table and no inverse. The
// initialiser is positional, so a field added to metapatch_type_t has to be placed here and in the
// range and enumerated builders alike. The neutral value isn't checked against the polarity: the
// calls below pair bipolar with 64 and unipolar with 0, except arpeggiator_gate, which is unipolar
// with 32.
constexpr metapatch_type_t continuous(const char* key, metapatch_format_fn format, uint8_t type_class,
                                      uint8_t modulation, uint8_t polarity, uint8_t neutral) {
  return {key, format, nullptr, 0, nullptr, modulation, polarity, 0, 127, type_class, metapatch_repr_continuous,
          nullptr, 0, nullptr, neutral};
}

// Modulation and polarity are both 0, so a range type is never a modulation target. The three
// trailing numbers are minimum, maximum and neutral, in that order; the caller has to keep neutral
// between the other two, as in 1, 16, 1 for sequencer_steps.
constexpr metapatch_type_t range(const char* key, uint8_t type_class, uint8_t minimum, uint8_t maximum,
                                 uint8_t neutral) {
  return {key, nullptr, nullptr, 0, nullptr, 0, 0, minimum, maximum, type_class, metapatch_repr_range,
          nullptr, 0, nullptr, neutral};
}

// Ordinals 0..N-1; inverse is null where stable ids equal ordinals and are never converted.
template <size_t N>
constexpr metapatch_type_t enumerated(const char* key, uint8_t type_class, uint8_t neutral,
                                      const metapatch_type_ordinal_value_t (&values)[N], const uint8_t* inverse) {
  // The upper limit keeps the highest ordinal at 127, the same ceiling as a continuous byte. The
  // lower one rules out N - 1 wrapping round to 255 in the maximum.
  static_assert(N >= 1 && N <= 128);
  // Minimum is 0 and maximum N - 1, both taken from the table's length, so adding a value to the
  // table widens the type by itself. The inverse is passed as a bare pointer without a length, so
  // its size can't be checked here. neutral is an ordinal and must be below N.
  return {key, nullptr, nullptr, 0, nullptr, 0, 0, 0, static_cast<uint8_t>(N - 1), type_class,
          metapatch_repr_enumerated, values, N, inverse, neutral};
}

// The same with menu categories and, for value_source, the ordinal formatter.
template <size_t N, size_t C>
constexpr metapatch_type_t enumerated(const char* key, uint8_t type_class, uint8_t neutral,
                                      const metapatch_type_ordinal_value_t (&values)[N], const uint8_t* inverse,
                                      const metapatch_category_t (&categories)[C],
                                      metapatch_ordinal_format_fn ordinal_format = nullptr) {
  // Five arguments select the overload above, so this is no recursion. That one checks N and fills
  // the common fields, and the lines below set what a menu needs in addition.
  metapatch_type_t type = enumerated(key, type_class, neutral, values, inverse);
  type.categories = categories;
  type.category_count = C;
  // Stays null unless the caller passes a formatter; value_source is the one type here that does.
  type.ordinal_format = ordinal_format;
  return type;
}

} // namespace

// constinit makes the compiler reject an initialiser that would have to run at start-up, so the
// types are ready before any dynamic initialisation in other sources. Module records point at
// these objects by address, which is why there is one shared object per type and not a copy per
// parameter.
constinit const metapatch_type_t metapatch_type_default =
    continuous("default", metapatch_type_default_format, metapatch_class_plain, modulatable, unipolar, 0);
// `fixed` keeps this continuous type out of modulation. arpeggiator_offset is the only other
// continuous type built that way.
constinit const metapatch_type_t metapatch_type_macro =
    continuous("macro", metapatch_type_macro_format, metapatch_class_macro, fixed, unipolar, 0);
// The ordinal is byte 0 of an oscillator slot, and metapatch_module uses it as an index into the
// section's modules. The value table must therefore keep the order of the module table, or a slot
// would show one name and run another module's parameters. The neutral 0 matches the default that
// metapatch_typed_params_t writes into the `type` record.
constinit const metapatch_type_t metapatch_type_osc_type =
    enumerated("osc_type", metapatch_class_module_type, 0, metapatch_type_osc_type_value,
               metapatch_type_osc_type_stable_id_inverse.data(), metapatch_type_osc_type_category);
// The same rule holds for effects: metapatch_fx_universal_bus_type also indexes the effect modules
// with this ordinal, so values and modules have to stay in step.
constinit const metapatch_type_t metapatch_type_fx_type =
    enumerated("fx_type", metapatch_class_module_type, 0, metapatch_type_fx_type_value,
               metapatch_type_fx_type_stable_id_inverse.data(), metapatch_type_fx_type_category);
// Byte 0 of a modulator slot. Having its own type object lets metapatch_mod_params build the
// `type` record with the modulator names instead of the oscillator or effect ones.
constinit const metapatch_type_t metapatch_type_mod_type =
    enumerated("mod_type", metapatch_class_module_type, 0, metapatch_type_mod_type_value,
               metapatch_type_mod_type_stable_id_inverse.data(), metapatch_type_mod_type_category);
// Has 65 values, 0 to 64 inclusive. It shares metapatch_class_bus with metapatch_type_bus although
// it is a numeric range, so the class alone doesn't tell the two apart.
constinit const metapatch_type_t metapatch_type_param = range("param", metapatch_class_bus, 0, 64, 0);
// The inverse is null, so for this type the ordinal itself serves as the stable id and reordering
// the values would change what a stored id means. The root's module_list_values points at the same
// table, so an edit there is seen through both.
constinit const metapatch_type_t metapatch_type_module_list =
    enumerated("module_list", metapatch_class_choice, 0, metapatch_type_module_list_value, nullptr,
               metapatch_type_module_list_category);
// The neutral ordinal is 1, not 0, and the oscillator rows also use 1 as the default of
// pitch_source. A zeroed byte is thus a valid ordinal but a different choice from the neutral one.
constinit const metapatch_type_t metapatch_type_pitch_source =
    enumerated("pitch_source", metapatch_class_pitch_source, 1, metapatch_type_pitch_source_value,
               metapatch_type_pitch_source_stable_id_inverse.data(), metapatch_type_pitch_source_category);
// Neutral is ordinal 1, as for the pitch and trigger sources, so the table needs at least two
// values.
constinit const metapatch_type_t metapatch_type_gate_source =
    enumerated("gate_source", metapatch_class_gate_source, 1, metapatch_type_gate_source_value,
               metapatch_type_gate_source_stable_id_inverse.data(), metapatch_type_gate_source_category);
// Used, for instance, by the consonant trigger of tressel_vowl, whose default is the same ordinal
// 1. The source types each have a class of their own, which lets code treat them apart from other
// enumerated types without comparing keys.
constinit const metapatch_type_t metapatch_type_trigger_source =
    enumerated("trigger_source", metapatch_class_trigger_source, 1, metapatch_type_trigger_source_value,
               metapatch_type_trigger_source_stable_id_inverse.data(), metapatch_type_trigger_source_category);
// Unlike the three sources above, neutral is 0. It also passes an ordinal formatter, so text for a
// value can come from a function as well as from the value table.
constinit const metapatch_type_t metapatch_type_value_source =
    enumerated("value_source", metapatch_class_value_source, 0, metapatch_type_value_source_value,
               metapatch_type_value_source_stable_id_inverse.data(), metapatch_type_value_source_category,
               metapatch_type_value_source_ordinal_value_format);
constinit const metapatch_type_t metapatch_type_volume =
    continuous("volume", metapatch_type_volume_format, metapatch_class_plain, modulatable, unipolar, 0);
// Stored like the default type, from 0 to 127; the formatter is what sets it apart. Changing the
// formatter changes the text shown, not the stored byte.
constinit const metapatch_type_t metapatch_type_25percent =
    continuous("25percent", metapatch_type_25percent_format, metapatch_class_plain, modulatable, unipolar, 0);
// The neutral 64 is not the exact middle of 0..127: there are 64 steps below it and 63 above. A
// zeroed byte means the lowest end of a bipolar type, so such parameters need their default
// written in and can't rely on cleared memory.
constinit const metapatch_type_t metapatch_type_bidirectional =
    continuous("bidirectional", metapatch_type_bidirectional_format, metapatch_class_plain, modulatable, bipolar, 64);
constinit const metapatch_type_t metapatch_type_pan =
    continuous("pan", metapatch_type_pan_format, metapatch_class_plain, modulatable, bipolar, 64);
// Rows measure from the neutral 64: tressel_x3 starts its extra oscillators at 52 and 76, which is
// 64 - 12 and 64 + 12.
constinit const metapatch_type_t metapatch_type_pitch_semitone =
    continuous("pitch_semitone", metapatch_type_pitch_semitone_format, metapatch_class_plain, modulatable, bipolar, 64);
// Separate from the semitone type because the formatter differs. tressel_buzz also uses it for the
// spacing of its sine waves, so a change to its text shows up there too.
constinit const metapatch_type_t metapatch_type_pitch_fine =
    continuous("pitch_fine", metapatch_type_pitch_fine_format, metapatch_class_plain, modulatable, bipolar, 64);
constinit const metapatch_type_t metapatch_type_pitch_octave =
    continuous("pitch_octave", metapatch_type_pitch_octave_format, metapatch_class_plain, modulatable, bipolar, 64);
constinit const metapatch_type_t metapatch_type_filter_cutoff =
    continuous("filter_cutoff", metapatch_type_filter_cutoff_format, metapatch_class_plain, modulatable, unipolar, 0);
// Continuous, although the name speaks of steps: the byte keeps the full 0..127 range and the
// formatter turns it into text. sequencer_steps is a range type instead and stores the number
// itself.
constinit const metapatch_type_t metapatch_type_counter_steps =
    continuous("counter_steps", metapatch_type_counter_steps_format, metapatch_class_plain, modulatable, unipolar, 0);
// Shares metapatch_class_choice with module_list but does have an inverse table, so its stable ids
// are converted and need not equal the ordinals.
constinit const metapatch_type_t metapatch_type_boolean =
    enumerated("boolean", metapatch_class_choice, 0, metapatch_type_boolean_value,
               metapatch_type_boolean_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_envelope_time =
    continuous("envelope_time", metapatch_type_envelope_time_format, metapatch_class_plain, modulatable, unipolar, 0);
// Differs from envelope_time in key and formatter, so one stored byte can read as different times
// under the two types. Changing a parameter from one to the other keeps its byte but not its
// displayed value.
constinit const metapatch_type_t metapatch_type_slow_envelope_time =
    continuous("slow_envelope_time", metapatch_type_slow_envelope_time_format, metapatch_class_plain, modulatable,
               unipolar, 0);
constinit const metapatch_type_t metapatch_type_delay_time =
    continuous("delay_time", metapatch_type_delay_time_format, metapatch_class_plain, modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_chorus_time =
    continuous("chorus_time", metapatch_type_chorus_time_format, metapatch_class_plain, modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_chorus_rate =
    continuous("chorus_rate", metapatch_type_chorus_rate_format, metapatch_class_plain, modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_pitch_shifter_time =
    continuous("pitch_shifter_time", metapatch_type_pitch_shifter_time_format, metapatch_class_plain, modulatable,
               unipolar, 0);
// Enumerated types in the plain class still have modulation 0, since the builder sets it; the
// class doesn't decide that. The glide's time, further down, is continuous and can be modulated.
constinit const metapatch_type_t metapatch_type_glide_type =
    enumerated("glide_type", metapatch_class_plain, 0, metapatch_type_glide_type_value,
               metapatch_type_glide_type_stable_id_inverse.data());
// Neutral is ordinal 1, so inserting a value at the front of the table would silently move the
// neutral choice to another shape.
constinit const metapatch_type_t metapatch_type_smooth_shape =
    enumerated("smooth_shape", metapatch_class_plain, 1, metapatch_type_smooth_shape_value,
               metapatch_type_smooth_shape_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_glide_time =
    continuous("glide_time", metapatch_type_glide_time_format, metapatch_class_plain, modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_gain =
    continuous("gain", metapatch_type_gain_format, metapatch_class_plain, modulatable, unipolar, 0);
// Bipolar with neutral 64, so bytes below 64 lie on the negative side and bytes above it on the
// positive side.
constinit const metapatch_type_t metapatch_type_keyfollow =
    continuous("keyfollow", metapatch_type_keyfollow_format, metapatch_class_plain, modulatable, bipolar, 64);
constinit const metapatch_type_t metapatch_type_curve_type =
    enumerated("curve_type", metapatch_class_plain, 0, metapatch_type_curve_type_value,
               metapatch_type_curve_type_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_lfo_shape =
    enumerated("lfo_shape", metapatch_class_plain, 0, metapatch_type_lfo_shape_value,
               metapatch_type_lfo_shape_stable_id_inverse.data());
// The rate can be modulated while lfo_shape, an enumerated type, can't.
constinit const metapatch_type_t metapatch_type_lfo_rate =
    continuous("lfo_rate", metapatch_type_lfo_rate_format, metapatch_class_plain, modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_slow_lfo_period =
    continuous("slow_lfo_period", metapatch_type_slow_lfo_period_format, metapatch_class_plain, modulatable, unipolar,
               0);
// The amount is itself modulatable, so one mapping can act on the amount of another. At 64 it sits
// at its neutral point.
constinit const metapatch_type_t metapatch_type_mapping_amount =
    continuous("mapping_amount", metapatch_type_mapping_amount_format, metapatch_class_plain, modulatable, bipolar, 64);
// metapatch_fx_universal_bus_type recognises this type by its address, not by key or class. A copy
// of the object would no longer be taken for a bus. That function accepts ordinals 0 and 1 and
// returns them as 1 and 2, so the order of the two values matters.
constinit const metapatch_type_t metapatch_type_bus =
    enumerated("bus", metapatch_class_bus, 0, metapatch_type_bus_value, metapatch_type_bus_stable_id_inverse.data());
// Also recognised by address. Its ordinals 0 to 2 are returned unchanged, so ordinal 1 here has to
// mean the same bus as ordinal 0 of metapatch_type_bus, and ordinal 2 the same as ordinal 1.
constinit const metapatch_type_t metapatch_type_bus_with_both =
    enumerated("bus_with_both", metapatch_class_bus_with_both, 0, metapatch_type_bus_with_both_value,
               metapatch_type_bus_with_both_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_filter_svf_mode =
    enumerated("filter_svf_mode", metapatch_class_plain, 0, metapatch_type_filter_svf_mode_value,
               metapatch_type_filter_svf_mode_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_filter_ladder_mode =
    enumerated("filter_ladder_mode", metapatch_class_plain, 0, metapatch_type_filter_ladder_mode_value,
               metapatch_type_filter_ladder_mode_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_color =
    enumerated("color", metapatch_class_color, 0, metapatch_type_color_value,
               metapatch_type_color_stable_id_inverse.data());
// The byte holds the count itself, from 1 to 3. Zero is below the minimum, so cleared memory isn't
// a valid value and the default has to be written in.
constinit const metapatch_type_t metapatch_type_modal_resonator_voice_count =
    range("modal_resonator_voice_count", metapatch_class_plain, 1, 3, 1);
constinit const metapatch_type_t metapatch_type_string_resonator_voice_count =
    range("string_resonator_voice_count", metapatch_class_plain, 1, 3, 1);
constinit const metapatch_type_t metapatch_type_modal_resonator_quality =
    enumerated("modal_resonator_quality", metapatch_class_plain, 0, metapatch_type_modal_resonator_quality_value,
               metapatch_type_modal_resonator_quality_stable_id_inverse.data());
// Being enumerated, it is left out of tressel_sub's target list, as the next two waveform types
// are for their oscillators. Turning one into a continuous type would call for a new entry in that
// list.
constinit const metapatch_type_t metapatch_type_tressel_sub_waveform =
    enumerated("tressel_sub_waveform", metapatch_class_plain, 0, metapatch_type_tressel_sub_waveform_value,
               metapatch_type_tressel_sub_waveform_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_tressel_sync_waveform =
    enumerated("tressel_sync_waveform", metapatch_class_plain, 0, metapatch_type_tressel_sync_waveform_value,
               metapatch_type_tressel_sync_waveform_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_tressel_x3_waveform =
    enumerated("tressel_x3_waveform", metapatch_class_plain, 0, metapatch_type_tressel_x3_waveform_value,
               metapatch_type_tressel_x3_waveform_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_tressel_zpdf_mode =
    enumerated("tressel_zpdf_mode", metapatch_class_plain, 0, metapatch_type_tressel_zpdf_mode_value,
               metapatch_type_tressel_zpdf_mode_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_tressel_fm_topology =
    enumerated("tressel_fm_topology", metapatch_class_plain, 0, metapatch_type_tressel_fm_topology_value,
               metapatch_type_tressel_fm_topology_stable_id_inverse.data());
// With envelope_shape, lfo_fade and curve_amount, 64 is the neutral point and the byte's distance
// from it gives direction and strength.
constinit const metapatch_type_t metapatch_type_envelope_shape =
    continuous("envelope_shape", metapatch_type_envelope_shape_format, metapatch_class_plain, modulatable, bipolar, 64);
constinit const metapatch_type_t metapatch_type_lfo_fade =
    continuous("lfo_fade", metapatch_type_lfo_fade_format, metapatch_class_plain, modulatable, bipolar, 64);
constinit const metapatch_type_t metapatch_type_curve_amount =
    continuous("curve_amount", metapatch_type_curve_amount_format, metapatch_class_plain, modulatable, bipolar, 64);
constinit const metapatch_type_t metapatch_type_calculate_operation =
    enumerated("calculate_operation", metapatch_class_plain, 0, metapatch_type_calculate_operation_value,
               metapatch_type_calculate_operation_stable_id_inverse.data());
// Neutral is ordinal 1 for this type and for logical_operation, while calculate_operation has 0.
// The neutral value is tied to the place in the table, so new values are best added at the end.
constinit const metapatch_type_t metapatch_type_trigger_operation =
    enumerated("trigger_operation", metapatch_class_plain, 1, metapatch_type_trigger_operation_value,
               metapatch_type_trigger_operation_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_logical_operation =
    enumerated("logical_operation", metapatch_class_plain, 1, metapatch_type_logical_operation_value,
               metapatch_type_logical_operation_stable_id_inverse.data());
// Continuous and modulatable, with the formatter supplying the text, so a modulator can move
// through the wavetables. An enumerated type in its place would lose that.
constinit const metapatch_type_t metapatch_type_tressel_wtbl_wavetable =
    continuous("tressel_wtbl_wavetable", metapatch_type_tressel_wtbl_wavetable_format, metapatch_class_plain,
               modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_windora_preset =
    enumerated("windora_preset", metapatch_class_plain, 0, metapatch_type_windora_preset_value,
               metapatch_type_windora_preset_stable_id_inverse.data());
// An enumerated type with neutral 0, so a cleared byte selects the first value of the table.
constinit const metapatch_type_t metapatch_type_audio_source =
    enumerated("audio_source", metapatch_class_plain, 0, metapatch_type_audio_source_value,
               metapatch_type_audio_source_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_overflow_behavior =
    enumerated("overflow_behavior", metapatch_class_plain, 0, metapatch_type_overflow_behavior_value,
               metapatch_type_overflow_behavior_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_noise_source =
    enumerated("noise_source", metapatch_class_plain, 0, metapatch_type_noise_source_value,
               metapatch_type_noise_source_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_velenv_follow =
    enumerated("velenv_follow", metapatch_class_plain, 0, metapatch_type_velenv_follow_value,
               metapatch_type_velenv_follow_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_trigger_output =
    enumerated("trigger_output", metapatch_class_plain, 0, metapatch_type_trigger_output_value,
               metapatch_type_trigger_output_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_gate_output =
    enumerated("gate_output", metapatch_class_plain, 0, metapatch_type_gate_output_value,
               metapatch_type_gate_output_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_tuning =
    enumerated("tuning", metapatch_class_plain, 0, metapatch_type_tuning_value,
               metapatch_type_tuning_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_arpeggiator_mode =
    enumerated("arpeggiator_mode", metapatch_class_plain, 0, metapatch_type_arpeggiator_mode_value,
               metapatch_type_arpeggiator_mode_stable_id_inverse.data());
// The second continuous type marked `fixed`: it is bipolar round 64, but modulation isn't offered.
constinit const metapatch_type_t metapatch_type_arpeggiator_offset =
    continuous("arpeggiator_offset", metapatch_type_arpeggiator_offset_format, metapatch_class_plain, fixed, bipolar,
               64);
// Stores 1 to 8 directly, so code reading the byte doesn't add one.
constinit const metapatch_type_t metapatch_type_arpeggiator_repeats =
    range("arpeggiator_repeats", metapatch_class_plain, 1, 8, 1);
// Swing and gate can be modulated, in contrast to the offset above.
constinit const metapatch_type_t metapatch_type_arpeggiator_swing =
    continuous("arpeggiator_swing", metapatch_type_arpeggiator_swing_format, metapatch_class_plain, modulatable,
               bipolar, 64);
// The one unipolar type whose neutral value isn't 0: it rests at 32, about a quarter of the range.
constinit const metapatch_type_t metapatch_type_arpeggiator_gate =
    continuous("arpeggiator_gate", metapatch_type_arpeggiator_gate_format, metapatch_class_plain, modulatable,
               unipolar, 32);
// Neutral is ordinal 6, the seventh value, so the table needs at least seven entries; the builder
// doesn't check that. The same holds for time_sync, whose neutral is also 6.
constinit const metapatch_type_t metapatch_type_arpeggiator_time =
    enumerated("arpeggiator_time", metapatch_class_plain, 6, metapatch_type_arpeggiator_time_value,
               metapatch_type_arpeggiator_time_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_time_sync =
    enumerated("time_sync", metapatch_class_plain, 6, metapatch_type_time_sync_value,
               metapatch_type_time_sync_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_arpeggiator_enabled =
    enumerated("arpeggiator_enabled", metapatch_class_plain, 0, metapatch_type_arpeggiator_enabled_value,
               metapatch_type_arpeggiator_enabled_stable_id_inverse.data());
// Continuous despite its name, which is why the va oscillator lists waveform as a target. The
// stored byte runs over 0..127 and the formatter finds the text for it.
constinit const metapatch_type_t metapatch_type_va_waveform =
    continuous("va_waveform", metapatch_type_va_waveform_format, metapatch_class_plain, modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_fm_operator_scale =
    continuous("fm_operator_scale", metapatch_type_fm_operator_scale_format, metapatch_class_plain, modulatable,
               unipolar, 0);
constinit const metapatch_type_t metapatch_type_oversampling =
    enumerated("oversampling", metapatch_class_plain, 0, metapatch_type_oversampling_value,
               metapatch_type_oversampling_stable_id_inverse.data());
// Shares metapatch_class_dry_wet with fx_dry_wet but is bipolar, so its neutral is 64 where the
// other's is 0. Code that goes by the class must still read the polarity or neutral value from the
// type.
constinit const metapatch_type_t metapatch_type_booster_amount =
    continuous("booster_amount", metapatch_type_booster_amount_format, metapatch_class_dry_wet, modulatable, bipolar,
               64);
constinit const metapatch_type_t metapatch_type_compressor_threshold =
    continuous("compressor_threshold", metapatch_type_compressor_threshold_format, metapatch_class_plain, modulatable,
               unipolar, 0);
constinit const metapatch_type_t metapatch_type_compressor_ratio =
    continuous("compressor_ratio", metapatch_type_compressor_ratio_format, metapatch_class_plain, modulatable,
               unipolar, 0);
constinit const metapatch_type_t metapatch_type_compressor_knee_width =
    continuous("compressor_knee_width", metapatch_type_compressor_knee_width_format, metapatch_class_plain,
               modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_compressor_makeup_gain =
    continuous("compressor_makeup_gain", metapatch_type_compressor_makeup_gain_format, metapatch_class_plain,
               modulatable, unipolar, 0);
// Among the compressor types this one is a choice from a table and can't be modulated; the
// threshold, ratio, knee, makeup gain and times are continuous and can. The noise gate's lookahead
// is built in the same way.
constinit const metapatch_type_t metapatch_type_compressor_lookahead =
    enumerated("compressor_lookahead", metapatch_class_plain, 0, metapatch_type_compressor_lookahead_value,
               metapatch_type_compressor_lookahead_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_compressor_attack_time =
    continuous("compressor_attack_time", metapatch_type_compressor_attack_time_format, metapatch_class_plain,
               modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_compressor_release_time =
    continuous("compressor_release_time", metapatch_type_compressor_release_time_format, metapatch_class_plain,
               modulatable, unipolar, 0);
// The noise gate has time types of its own and doesn't reuse the compressor's, so the formatters
// of the two can change independently.
constinit const metapatch_type_t metapatch_type_noise_gate_hysteresis =
    continuous("noise_gate_hysteresis", metapatch_type_noise_gate_hysteresis_format, metapatch_class_plain,
               modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_noise_gate_attack_time =
    continuous("noise_gate_attack_time", metapatch_type_noise_gate_attack_time_format, metapatch_class_plain,
               modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_noise_gate_hold_time =
    continuous("noise_gate_hold_time", metapatch_type_noise_gate_hold_time_format, metapatch_class_plain, modulatable,
               unipolar, 0);
constinit const metapatch_type_t metapatch_type_noise_gate_release_time =
    continuous("noise_gate_release_time", metapatch_type_noise_gate_release_time_format, metapatch_class_plain,
               modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_noise_gate_lookahead =
    enumerated("noise_gate_lookahead", metapatch_class_plain, 0, metapatch_type_noise_gate_lookahead_value,
               metapatch_type_noise_gate_lookahead_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_tonewheel_organ_drawbar =
    continuous("tonewheel_organ_drawbar", metapatch_type_tonewheel_organ_drawbar_format, metapatch_class_plain,
               modulatable, unipolar, 0);
// The byte is the number of steps, 1 to 16, with 1 as neutral. Modulation is off, as for the other
// range types.
constinit const metapatch_type_t metapatch_type_sequencer_steps =
    range("sequencer_steps", metapatch_class_plain, 1, 16, 1);
// Neutral is 0, the low end of the range, in contrast to booster_amount in the same class.
constinit const metapatch_type_t metapatch_type_fx_dry_wet =
    continuous("fx_dry_wet", metapatch_type_fx_dry_wet_format, metapatch_class_dry_wet, modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_logistic_map_r =
    continuous("logistic_map_r", metapatch_type_logistic_map_r_format, metapatch_class_plain, modulatable, unipolar, 0);
// Enumerated and so fixed, while the parameters of the chaotic maps around it are continuous and
// modulatable.
constinit const metapatch_type_t metapatch_type_polarity_change =
    enumerated("polarity_change", metapatch_class_plain, 0, metapatch_type_polarity_change_value,
               metapatch_type_polarity_change_stable_id_inverse.data());
constinit const metapatch_type_t metapatch_type_tent_map_mu =
    continuous("tent_map_mu", metapatch_type_tent_map_mu_format, metapatch_class_plain, modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_chaotic_map_equation =
    continuous("chaotic_map_equation", metapatch_type_chaotic_map_equation_format, metapatch_class_plain, modulatable,
               unipolar, 0);
// The byte has 128 positions, 0 to 127, and the formatter decides which rule text belongs to each.
// The initial state and cell types work the same way.
constinit const metapatch_type_t metapatch_type_cellular_automaton_rule =
    continuous("cellular_automaton_rule", metapatch_type_cellular_automaton_rule_format, metapatch_class_plain,
               modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_cellular_automaton_initial_state =
    continuous("cellular_automaton_initial_state", metapatch_type_cellular_automaton_initial_state_format,
               metapatch_class_plain, modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_cellular_automaton_cell =
    continuous("cellular_automaton_cell", metapatch_type_cellular_automaton_cell_format, metapatch_class_plain,
               modulatable, unipolar, 0);
// Continuous where sequencer_steps is a range: the byte isn't the step count, so it has to be read
// through the formatter's scale, and modulation is allowed.
constinit const metapatch_type_t metapatch_type_euclidean_sequencer_steps =
    continuous("euclidean_sequencer_steps", metapatch_type_euclidean_sequencer_steps_format, metapatch_class_plain,
               modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_euclidean_sequencer_proportion =
    continuous("euclidean_sequencer_proportion", metapatch_type_euclidean_sequencer_proportion_format,
               metapatch_class_plain, modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_hexadecimal_sequencer_digit =
    continuous("hexadecimal_sequencer_digit", metapatch_type_hexadecimal_sequencer_digit_format, metapatch_class_plain,
               modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_bouncing_ball_initial_height =
    continuous("bouncing_ball_initial_height", metapatch_type_bouncing_ball_initial_height_format,
               metapatch_class_plain, modulatable, unipolar, 0);
constinit const metapatch_type_t metapatch_type_bitcrusher_depth =
    continuous("bitcrusher_depth", metapatch_type_bitcrusher_depth_format, metapatch_class_plain, modulatable,
               unipolar, 0);
constinit const metapatch_type_t metapatch_type_bitcrusher_reduction =
    continuous("bitcrusher_reduction", metapatch_type_bitcrusher_reduction_format, metapatch_class_plain, modulatable,
               unipolar, 0);
// Neutral 64 is the balance point, with 64 steps to one side and 63 to the other.
constinit const metapatch_type_t metapatch_type_bus_balance =
    continuous("bus_balance", metapatch_type_bus_balance_format, metapatch_class_plain, modulatable, bipolar, 64);
// tressel_x3's detune row starts at 64, the neutral value given here. The type is modulatable, so
// byte 7 stands in that oscillator's target list.
constinit const metapatch_type_t metapatch_type_tressel_x3_detune =
    continuous("tressel_x3_detune", metapatch_type_tressel_x3_detune_format, metapatch_class_plain, modulatable,
               bipolar, 64);
// Has a class of its own, so code can pick this parameter out by class as it can the module types
// and sources. Neutral is the first value of the table.
constinit const metapatch_type_t metapatch_type_polyphony_mode =
    enumerated("polyphony_mode", metapatch_class_polyphony_mode, 0, metapatch_type_polyphony_mode_value,
               metapatch_type_polyphony_mode_stable_id_inverse.data());

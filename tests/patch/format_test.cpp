// Value texts of the continuous types and the names of the modulator sources.

#include "patch/metapatch_format.h"
#include "patch/metapatch_types.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Runs a formatter and returns its text. The defaults suit kinds whose text depends on the byte
// alone; kinds that look at neighbouring bytes need a patch and the coordinates of the slot
// concerned.
std::string text_of(metapatch_format_fn format, uint8_t v, uint8_t* patch = nullptr,
                    metapatch_param_coords_t coords = {patch_section_mod, 0, 1}) {
  char buf[64];
  const int n = format(buf, sizeof buf, v, coords, patch);
  // Formatters report the length of the full text, as snprintf does. A text of 64 characters or
  // more would be cut in buf while n kept the full length, so this check also catches a buffer
  // that is too small.
  EXPECT_EQ(n, static_cast<int>(std::strlen(buf)));
  // The conversion to std::string copies the characters before buf goes out of scope, and lets
  // callers compare contents instead of pointers.
  return buf;
}

// One row of the value table. Rows sit at the places where a formatter changes its behaviour: the
// ends of the range, the centre byte 64, and the bytes on both sides of a switch of unit or
// wording, such as glide_time 98 (890 ms) and 99 (1.031 s).
struct text_case {
  // Printed when a row fails, to tell apart kinds that share the same wording; it plays no part in
  // the comparison.
  const char* kind;
  metapatch_format_fn format;
  // Most percentages here follow v / 128 with 127 lifted to the full value: 96 gives 75%, 32 on
  // the 400% gain scale gives 100%, and 127 gives 100% instead of 99%. Two-sided kinds use (v -
  // 64) / 64, so 96 is 50% and 63 on the pan is L 2%.
  uint8_t v;
  // Compared character by character, so spacing, the number of decimals and the unit are part of
  // the contract. The bitcrusher shows how fine this gets: 16 - 15 x 120 / 128 = 1.94 takes the
  // singular "bit", while 8.50 takes "bits".
  const char* text;
};

// Bytes and texts worked out from the formulas of each kind.
const text_case text_cases[] = {
    {"default", metapatch_type_default_format, 0, "0%"},
    {"default", metapatch_type_default_format, 64, "50%"},
    {"default", metapatch_type_default_format, 127, "100%"},
    {"volume", metapatch_type_volume_format, 96, "75%"},
    {"macro", metapatch_type_macro_format, 32, "25%"},
    {"fx_dry_wet", metapatch_type_fx_dry_wet_format, 127, "100%"},
    {"arpeggiator_swing", metapatch_type_arpeggiator_swing_format, 64, "50%"},
    {"compressor_makeup_gain", metapatch_type_compressor_makeup_gain_format, 1, "1%"},
    {"25percent", metapatch_type_25percent_format, 32, "6%"},
    {"25percent", metapatch_type_25percent_format, 127, "25%"},
    {"gain", metapatch_type_gain_format, 32, "100%"},
    {"gain", metapatch_type_gain_format, 127, "400%"},
    {"arpeggiator_gate", metapatch_type_arpeggiator_gate_format, 32, "50%"},
    {"arpeggiator_gate", metapatch_type_arpeggiator_gate_format, 127, "200%"},
    {"bidirectional", metapatch_type_bidirectional_format, 0, "-100%"},
    {"bidirectional", metapatch_type_bidirectional_format, 64, "0%"},
    {"bidirectional", metapatch_type_bidirectional_format, 127, "100%"},
    {"keyfollow", metapatch_type_keyfollow_format, 32, "-50%"},
    {"mapping_amount", metapatch_type_mapping_amount_format, 96, "50%"},
    {"envelope_shape", metapatch_type_envelope_shape_format, 64, "0%"},
    {"curve_amount", metapatch_type_curve_amount_format, 0, "-100%"},
    {"booster_amount", metapatch_type_booster_amount_format, 112, "75%"},
    {"pan", metapatch_type_pan_format, 0, "L 100%"},
    {"pan", metapatch_type_pan_format, 63, "L 2%"},
    {"pan", metapatch_type_pan_format, 64, "Center"},
    {"pan", metapatch_type_pan_format, 65, "R 2%"},
    {"pan", metapatch_type_pan_format, 127, "R 100%"},
    {"bus_balance", metapatch_type_bus_balance_format, 0, "Main 100 / 0 Aux"},
    {"bus_balance", metapatch_type_bus_balance_format, 64, "Main 100 / 100 Aux"},
    {"bus_balance", metapatch_type_bus_balance_format, 96, "Main 50 / 100 Aux"},
    {"bus_balance", metapatch_type_bus_balance_format, 127, "Main 0 / 100 Aux"},
    {"pitch_semitone", metapatch_type_pitch_semitone_format, 0, "-64 st"},
    {"pitch_semitone", metapatch_type_pitch_semitone_format, 76, "12 st"},
    {"pitch_semitone", metapatch_type_pitch_semitone_format, 127, "63 st"},
    {"pitch_fine", metapatch_type_pitch_fine_format, 0, "-100 cents"},
    {"pitch_fine", metapatch_type_pitch_fine_format, 96, "50 cents"},
    {"tressel_x3_detune", metapatch_type_tressel_x3_detune_format, 0, "-50 cents"},
    {"tressel_x3_detune", metapatch_type_tressel_x3_detune_format, 96, "25 cents"},
    {"tressel_x3_detune", metapatch_type_tressel_x3_detune_format, 127, "50 cents"},
    {"pitch_octave", metapatch_type_pitch_octave_format, 0, "-12.0 st"},
    {"pitch_octave", metapatch_type_pitch_octave_format, 96, "6.0 st"},
    {"pitch_octave", metapatch_type_pitch_octave_format, 127, "12.0 st"},
    {"counter_steps", metapatch_type_counter_steps_format, 0, "2"},
    {"counter_steps", metapatch_type_counter_steps_format, 3, "3"},
    {"counter_steps", metapatch_type_counter_steps_format, 127, "127"},
    {"filter_cutoff", metapatch_type_filter_cutoff_format, 0, "12.26 Hz"},
    {"filter_cutoff", metapatch_type_filter_cutoff_format, 69, "660.00 Hz"}, // 1.5 x 440 Hz
    {"filter_cutoff", metapatch_type_filter_cutoff_format, 81, "1.32 kHz"},
    {"filter_cutoff", metapatch_type_filter_cutoff_format, 127, "18.82 kHz"},
    {"envelope_time", metapatch_type_envelope_time_format, 0, "0 ms"},
    {"envelope_time", metapatch_type_envelope_time_format, 1, "2 ms"},
    {"envelope_time", metapatch_type_envelope_time_format, 32, "62 ms"},
    {"envelope_time", metapatch_type_envelope_time_format, 64, "522 ms"},
    {"envelope_time", metapatch_type_envelope_time_format, 96, "2.452 s"},
    {"envelope_time", metapatch_type_envelope_time_format, 127, "8.000 s"},
    {"slow_envelope_time", metapatch_type_slow_envelope_time_format, 0, "16 ms"},
    {"slow_envelope_time", metapatch_type_slow_envelope_time_format, 32, "496 ms"},
    {"slow_envelope_time", metapatch_type_slow_envelope_time_format, 127, "64.000 s"},
    {"lfo_fade", metapatch_type_lfo_fade_format, 0, "Fade-out 8.000 s"},
    {"lfo_fade", metapatch_type_lfo_fade_format, 32, "Fade-out 522 ms"},
    {"lfo_fade", metapatch_type_lfo_fade_format, 64, "Fade-in 0 ms"},
    {"lfo_fade", metapatch_type_lfo_fade_format, 96, "Fade-in 522 ms"},
    {"lfo_fade", metapatch_type_lfo_fade_format, 127, "Fade-in 8.000 s"},
    {"delay_time", metapatch_type_delay_time_format, 0, "0.00 ms"},
    {"delay_time", metapatch_type_delay_time_format, 1, "7.87 ms"},
    {"delay_time", metapatch_type_delay_time_format, 2, "15.7 ms"},
    {"delay_time", metapatch_type_delay_time_format, 13, "102 ms"},
    {"delay_time", metapatch_type_delay_time_format, 127, "1.000 s"},
    {"chorus_time", metapatch_type_chorus_time_format, 40, "8.35 ms"},
    {"chorus_time", metapatch_type_chorus_time_format, 127, "26.5 ms"},
    {"pitch_shifter_time", metapatch_type_pitch_shifter_time_format, 0, "20 ms"},
    {"pitch_shifter_time", metapatch_type_pitch_shifter_time_format, 64, "514 ms"},
    {"pitch_shifter_time", metapatch_type_pitch_shifter_time_format, 127, "1.000 s"},
    {"glide_time", metapatch_type_glide_time_format, 0, "0 ms"},
    {"glide_time", metapatch_type_glide_time_format, 32, "101 ms"},
    {"glide_time", metapatch_type_glide_time_format, 64, "254 ms"},
    {"glide_time", metapatch_type_glide_time_format, 98, "890 ms"},
    {"glide_time", metapatch_type_glide_time_format, 99, "1.031 s"},
    {"glide_time", metapatch_type_glide_time_format, 127, "5.000 s"},
    {"lfo_rate", metapatch_type_lfo_rate_format, 0, "0.07 Hz"},
    {"lfo_rate", metapatch_type_lfo_rate_format, 64, "3.26 Hz"},
    {"lfo_rate", metapatch_type_lfo_rate_format, 96, "22.79 Hz"},
    {"lfo_rate", metapatch_type_lfo_rate_format, 127, "149.98 Hz"}, // the LFO's own top, rate 1.0
    {"chorus_rate", metapatch_type_chorus_rate_format, 64, "1.01 Hz"},
    {"chorus_rate", metapatch_type_chorus_rate_format, 127, "14.80 Hz"},
    {"slow_lfo_period", metapatch_type_slow_lfo_period_format, 0, "Every second"},
    {"slow_lfo_period", metapatch_type_slow_lfo_period_format, 32, "Every 17.53s"},
    {"slow_lfo_period", metapatch_type_slow_lfo_period_format, 64, "Every 5m7s"},
    {"slow_lfo_period", metapatch_type_slow_lfo_period_format, 100, "Every 2h8m"},
    {"slow_lfo_period", metapatch_type_slow_lfo_period_format, 127, "Every day"},
    {"tressel_wtbl_wavetable", metapatch_type_tressel_wtbl_wavetable_format, 0, "01. Male"},
    {"tressel_wtbl_wavetable", metapatch_type_tressel_wtbl_wavetable_format, 6, "01. Male"},
    {"tressel_wtbl_wavetable", metapatch_type_tressel_wtbl_wavetable_format, 7, "02. Female"},
    {"tressel_wtbl_wavetable", metapatch_type_tressel_wtbl_wavetable_format, 64, "10. Vibes"},
    {"tressel_wtbl_wavetable", metapatch_type_tressel_wtbl_wavetable_format, 127, "20. Bell"},
    {"va_waveform", metapatch_type_va_waveform_format, 0, "Sine"},
    {"va_waveform", metapatch_type_va_waveform_format, 1, "Sine/Tri. 97/03"},
    {"va_waveform", metapatch_type_va_waveform_format, 16, "Sine/Tri. 50/50"},
    {"va_waveform", metapatch_type_va_waveform_format, 32, "Tri."},
    {"va_waveform", metapatch_type_va_waveform_format, 64, "Saw"},
    {"va_waveform", metapatch_type_va_waveform_format, 96, "Sqr."},
    {"va_waveform", metapatch_type_va_waveform_format, 126, "Sqr./Pulse 06/94"},
    {"va_waveform", metapatch_type_va_waveform_format, 127, "Pulse"},
    {"arpeggiator_offset", metapatch_type_arpeggiator_offset_format, 0, "-8"},
    {"arpeggiator_offset", metapatch_type_arpeggiator_offset_format, 60, "0"},
    {"arpeggiator_offset", metapatch_type_arpeggiator_offset_format, 72, "1"},
    {"arpeggiator_offset", metapatch_type_arpeggiator_offset_format, 127, "8"},
    {"fm_operator_scale", metapatch_type_fm_operator_scale_format, 0, "1"},
    {"fm_operator_scale", metapatch_type_fm_operator_scale_format, 32, "26"},
    {"fm_operator_scale", metapatch_type_fm_operator_scale_format, 127, "100"},
    {"compressor_ratio", metapatch_type_compressor_ratio_format, 0, "1:1"},
    {"compressor_ratio", metapatch_type_compressor_ratio_format, 16, "1.25:1"},
    {"compressor_ratio", metapatch_type_compressor_ratio_format, 64, "2.00:1"},
    {"compressor_ratio", metapatch_type_compressor_ratio_format, 104, "20:1"},
    {"compressor_ratio", metapatch_type_compressor_ratio_format, 127, "inf:1"},
    {"compressor_threshold", metapatch_type_compressor_threshold_format, 0, "-inf dB"},
    {"compressor_threshold", metapatch_type_compressor_threshold_format, 64, "-15 dB"},
    {"compressor_threshold", metapatch_type_compressor_threshold_format, 96, "-3.75 dB"},
    {"compressor_threshold", metapatch_type_compressor_threshold_format, 127, "0 dB"},
    {"compressor_knee_width", metapatch_type_compressor_knee_width_format, 64, "4.5 dB"},
    {"compressor_knee_width", metapatch_type_compressor_knee_width_format, 127, "18.0 dB"},
    {"noise_gate_hysteresis", metapatch_type_noise_gate_hysteresis_format, 64, "6.0 dB"},
    {"compressor_attack_time", metapatch_type_compressor_attack_time_format, 0, "0.00 ms"},
    {"compressor_attack_time", metapatch_type_compressor_attack_time_format, 64, "5.50 ms"},
    {"compressor_attack_time", metapatch_type_compressor_attack_time_format, 127, "1.0 s"},
    {"compressor_release_time", metapatch_type_compressor_release_time_format, 0, "1.00 ms"},
    {"compressor_release_time", metapatch_type_compressor_release_time_format, 16, "38.1 ms"},
    {"compressor_release_time", metapatch_type_compressor_release_time_format, 64, "550 ms"},
    {"compressor_release_time", metapatch_type_compressor_release_time_format, 127, "3.0 s"},
    {"noise_gate_attack_time", metapatch_type_noise_gate_attack_time_format, 0, "0.10 ms"},
    {"noise_gate_attack_time", metapatch_type_noise_gate_attack_time_format, 4, "4.78 ms"},
    {"noise_gate_attack_time", metapatch_type_noise_gate_attack_time_format, 127, "150 ms"},
    {"noise_gate_hold_time", metapatch_type_noise_gate_hold_time_format, 64, "55.0 ms"},
    {"noise_gate_hold_time", metapatch_type_noise_gate_hold_time_format, 127, "1.0 s"},
    {"noise_gate_release_time", metapatch_type_noise_gate_release_time_format, 89, "177 ms"},
    {"tonewheel_organ_drawbar", metapatch_type_tonewheel_organ_drawbar_format, 24, "1.5"},
    {"tonewheel_organ_drawbar", metapatch_type_tonewheel_organ_drawbar_format, 127, "8.0"},
    {"logistic_map_r", metapatch_type_logistic_map_r_format, 0, "2.00000"},
    {"logistic_map_r", metapatch_type_logistic_map_r_format, 8, "2.25000"},
    {"logistic_map_r", metapatch_type_logistic_map_r_format, 56, "3.49679"},
    {"logistic_map_r", metapatch_type_logistic_map_r_format, 127, "3.99990"},
    {"tent_map_mu", metapatch_type_tent_map_mu_format, 32, "1.207"},
    {"tent_map_mu", metapatch_type_tent_map_mu_format, 64, "1.414"},
    {"tent_map_mu", metapatch_type_tent_map_mu_format, 127, "1.999"},
    {"chaotic_map_equation", metapatch_type_chaotic_map_equation_format, 0, "Duffing (b=0.00)"},
    {"chaotic_map_equation", metapatch_type_chaotic_map_equation_format, 25, "Duffing (b=0.20)"},
    {"chaotic_map_equation", metapatch_type_chaotic_map_equation_format, 38, "Duff./Ggbr. 52/48"},
    {"chaotic_map_equation", metapatch_type_chaotic_map_equation_format, 51, "Gingerbreadman"},
    {"chaotic_map_equation", metapatch_type_chaotic_map_equation_format, 76, "Bernoulli"},
    {"chaotic_map_equation", metapatch_type_chaotic_map_equation_format, 101, "Bern./Henon 05/95"},
    {"chaotic_map_equation", metapatch_type_chaotic_map_equation_format, 115, "Henon (a=1.20)"},
    {"chaotic_map_equation", metapatch_type_chaotic_map_equation_format, 127, "Henon (a=1.40)"},
    {"cellular_automaton_cell", metapatch_type_cellular_automaton_cell_format, 64, "16"},
    {"cellular_automaton_cell", metapatch_type_cellular_automaton_cell_format, 127, "31"},
    {"cellular_automaton_rule", metapatch_type_cellular_automaton_rule_format, 0, "0"},
    {"cellular_automaton_rule", metapatch_type_cellular_automaton_rule_format, 30, "25"},
    {"cellular_automaton_rule", metapatch_type_cellular_automaton_rule_format, 64, "58"},
    {"cellular_automaton_rule", metapatch_type_cellular_automaton_rule_format, 126, "220"},
    {"cellular_automaton_rule", metapatch_type_cellular_automaton_rule_format, 127, "232"},
    {"cellular_automaton_initial_state", metapatch_type_cellular_automaton_initial_state_format, 31, "Cell 31 only"},
    {"cellular_automaton_initial_state", metapatch_type_cellular_automaton_initial_state_format, 32,
     "Random (seed 0)"},
    {"cellular_automaton_initial_state", metapatch_type_cellular_automaton_initial_state_format, 127,
     "Random (seed 95)"},
    {"euclidean_sequencer_steps", metapatch_type_euclidean_sequencer_steps_format, 0, "2"},
    {"euclidean_sequencer_steps", metapatch_type_euclidean_sequencer_steps_format, 64, "33"},
    {"euclidean_sequencer_steps", metapatch_type_euclidean_sequencer_steps_format, 126, "63"},
    {"euclidean_sequencer_steps", metapatch_type_euclidean_sequencer_steps_format, 127, "64"},
    {"hexadecimal_sequencer_digit", metapatch_type_hexadecimal_sequencer_digit_format, 8, "0x1"},
    {"hexadecimal_sequencer_digit", metapatch_type_hexadecimal_sequencer_digit_format, 87, "0xA"},
    {"hexadecimal_sequencer_digit", metapatch_type_hexadecimal_sequencer_digit_format, 127, "0xF"},
    {"bouncing_ball_initial_height", metapatch_type_bouncing_ball_initial_height_format, 0, "Current"},
    {"bouncing_ball_initial_height", metapatch_type_bouncing_ball_initial_height_format, 64, "50%"},
    {"bitcrusher_depth", metapatch_type_bitcrusher_depth_format, 0, "16.00 bits"},
    {"bitcrusher_depth", metapatch_type_bitcrusher_depth_format, 64, "8.50 bits"},
    {"bitcrusher_depth", metapatch_type_bitcrusher_depth_format, 120, "1.94 bit"},
    {"bitcrusher_depth", metapatch_type_bitcrusher_depth_format, 127, "1.00 bit"},
    {"bitcrusher_reduction", metapatch_type_bitcrusher_reduction_format, 0, "1.00x"},
    {"bitcrusher_reduction", metapatch_type_bitcrusher_reduction_format, 64, "24.50x"},
    {"bitcrusher_reduction", metapatch_type_bitcrusher_reduction_format, 127, "48.00x"},
};

// Some rows tie kinds to each other. The slow envelope runs at eight times the envelope time, so
// byte 32 gives 62 ms and 496 ms, and byte 127 gives 8 s and 64 s; at byte 0 the fast one shows 0
// ms, yet the slow one shows 16 ms. The LFO fade mirrors around 64: bytes 32 and 96 are both 32
// away from it and read 522 ms, one as fade-out and one as fade-in.
TEST(ValueFormat, TextsOfEveryKind) {
  // Stepped kinds switch where the scaled byte crosses a whole number. For the 20 wavetables, 6 x
  // 19 / 128 = 0.89 stays on the first and 7 x 19 / 128 = 1.04 moves to the second. The waveform
  // kind blends over 32 bytes per pair: 126 is 30 / 32 of the way from square to pulse, hence
  // 06/94.
  for (const text_case& c : text_cases)
    EXPECT_EQ(text_of(c.format, c.v), c.text) << c.kind << " byte " << int(c.v);
}

// Every continuous type's formatter, as the catalogue lists them.
const metapatch_type_t* const continuous_types[] = {
    &metapatch_type_default, &metapatch_type_macro, &metapatch_type_volume, &metapatch_type_25percent,
    &metapatch_type_bidirectional, &metapatch_type_pan, &metapatch_type_pitch_semitone,
    &metapatch_type_pitch_fine, &metapatch_type_pitch_octave, &metapatch_type_filter_cutoff,
    &metapatch_type_counter_steps, &metapatch_type_envelope_time, &metapatch_type_slow_envelope_time,
    &metapatch_type_delay_time, &metapatch_type_chorus_time, &metapatch_type_chorus_rate,
    &metapatch_type_pitch_shifter_time, &metapatch_type_glide_time, &metapatch_type_gain,
    &metapatch_type_keyfollow, &metapatch_type_lfo_rate, &metapatch_type_slow_lfo_period,
    &metapatch_type_mapping_amount, &metapatch_type_envelope_shape, &metapatch_type_lfo_fade,
    &metapatch_type_curve_amount, &metapatch_type_tressel_wtbl_wavetable, &metapatch_type_arpeggiator_offset,
    &metapatch_type_arpeggiator_swing, &metapatch_type_arpeggiator_gate, &metapatch_type_va_waveform,
    &metapatch_type_fm_operator_scale, &metapatch_type_booster_amount, &metapatch_type_compressor_threshold,
    &metapatch_type_compressor_ratio, &metapatch_type_compressor_knee_width,
    &metapatch_type_compressor_makeup_gain, &metapatch_type_compressor_attack_time,
    &metapatch_type_compressor_release_time, &metapatch_type_noise_gate_hysteresis,
    &metapatch_type_noise_gate_attack_time, &metapatch_type_noise_gate_hold_time,
    &metapatch_type_noise_gate_release_time, &metapatch_type_tonewheel_organ_drawbar,
    &metapatch_type_fx_dry_wet, &metapatch_type_logistic_map_r, &metapatch_type_tent_map_mu,
    &metapatch_type_chaotic_map_equation, &metapatch_type_cellular_automaton_rule,
    &metapatch_type_cellular_automaton_initial_state, &metapatch_type_cellular_automaton_cell,
    &metapatch_type_euclidean_sequencer_steps, &metapatch_type_euclidean_sequencer_proportion,
    &metapatch_type_hexadecimal_sequencer_digit, &metapatch_type_bouncing_ball_initial_height,
    &metapatch_type_bitcrusher_depth, &metapatch_type_bitcrusher_reduction, &metapatch_type_bus_balance,
    &metapatch_type_tressel_x3_detune,
};

// Sweeps the complete byte range through each listed type, with and without a patch. Parameter
// bytes run from 0 to 127, but a stored byte can hold up to 255, and such a value has to read like
// 127 instead of going beyond a scale or a name list.
TEST(ValueFormat, EveryByteGivesATextAndBytesAboveTheRangeReadAsTheTop) {
  // Pins the length of the hand-written list, so that an entry lost from it fails here instead of
  // quietly narrowing the sweep. Adding a continuous type to the list means raising this number
  // too.
  ASSERT_EQ(std::size(continuous_types), 59u);
  // Zeroed, so kinds that read neighbouring bytes find 0 there; the sequencer proportion, for one,
  // then works with the lowest step count, 2.
  patch_t patch{};
  for (const metapatch_type_t* type : continuous_types) {
    // ASSERT rather than EXPECT, because the lines below call through this pointer.
    ASSERT_NE(type->format, nullptr) << type->key;
    const std::string top = text_of(type->format, 127, patch.data);
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int v = 0; v < 256; ++v) {
      const std::string text = text_of(type->format, static_cast<uint8_t>(v), patch.data);
      EXPECT_FALSE(text.empty()) << type->key << " byte " << v;
      if (v > 127) {
        EXPECT_EQ(text, top) << type->key << " byte " << v;
      }
      // Formatters must also cope with a null patch. The wording may differ from the one with a
      // patch, as it does for the sequencer proportion, so this checks for some text and not for
      // the same text.
      EXPECT_FALSE(text_of(type->format, static_cast<uint8_t>(v), nullptr).empty()) << type->key << " byte " << v;
    }
  }
}

// The buffer contract is that of snprintf. "L 100%" needs six characters, so a four-byte buffer
// receives three of them and the terminating zero while the result is still 6. A caller detects
// truncation by a result that is not smaller than the buffer size.
TEST(ValueFormat, ShortBufferTruncatesAndReportsTheFullLength) {
  char buf[4];
  EXPECT_EQ(metapatch_type_pan_format(buf, sizeof buf, 0, {}, nullptr), 6);
  EXPECT_STREQ(buf, "L 1");
  // A null buffer of size 0 only measures: "Center" has six characters as well. A caller can use
  // this to size a buffer before formatting.
  EXPECT_EQ(metapatch_type_pan_format(nullptr, 0, 64, {}, nullptr), 6);
}

// Beats and rotation count whole steps of byte 2 of the same slot, as the sequencer does.
TEST(ValueFormat, EuclideanProportionOfTheSlotsSteps) {
  // Pairs the byte that sets the slot's step count with the proportion byte under test. Steps are
  // 2 + 62 x byte / 128 cut to a whole number, with 127 giving 64; the proportion of them is cut
  // down too, so half of 33 steps is 16 and not 17.
  struct proportion_case {
    uint8_t steps_byte;
    uint8_t v;
    const char* text;
  };
  // The row with steps byte 3 tells the two ways of counting apart. With 3 whole steps, 7/8 of
  // them is 2.6 and reads "2"; with the uncut 3.45 it would be 3.02 and read "3", a beat more than
  // the sequencer plays.
  const proportion_case cases[] = {
      {64, 64, "16"},   // 33 steps, half of them
      {64, 127, "33"},  // all of them
      {3, 112, "2"},    // 3 whole steps (3.45 as a real), 7/8 of them
      {127, 127, "64"}, // 64 steps at the top
      {0, 0, "0"},
  };
  // Slot index 2, counted from 0, is used on purpose: a formatter that ignored the coordinates and
  // looked into the first slot would find a zero there and scale by 2 steps.
  const metapatch_param_coords_t beats{patch_section_mod, 2, 1};
  for (const proportion_case& c : cases) {
    patch_t patch{};
    // The two 2s differ in meaning: the first is the slot index from the coordinates, the second
    // the step-count byte within that slot.
    patch.data[patch_section_offset[patch_section_mod] + patch_mod_slot_size * 2 + 2] = c.steps_byte;
    EXPECT_EQ(text_of(metapatch_type_euclidean_sequencer_proportion_format, c.v, patch.data, beats), c.text)
        << "steps byte " << int(c.steps_byte) << ", byte " << int(c.v);
  }
  // Without a patch the fraction itself is shown.
  EXPECT_EQ(text_of(metapatch_type_euclidean_sequencer_proportion_format, 64, nullptr, beats), "50%");
}

// --- Modulator source names ---------------------------------------------------------------

constexpr uint8_t mod_none = 0, mod_lfo_simple = 1, mod_lfo = 2, mod_env = 6, mod_xform = 14, mod_count = 35,
                  mod_time = 36, mod_lerp = 45, mod_morph = 46;

// Gives a pointer into the patch itself, so writes through it change the patch. Slots count from 0
// while their names count from 1: MOD5 is slot 4. The first byte of a slot holds the module kind,
// and the bytes after it are read according to that kind.
uint8_t* mod_slot(patch_t& patch, int slot) {
  return patch.data + patch_section_offset[patch_section_mod] + patch_mod_slot_size * slot;
}

// Runs the formatter for one source number, the way a list of choices would show it. Modulator
// sources start at 12, so number 12 + n stands for slot n; 27 is the last, for the sixteenth slot.
metapatch_type_ordinal_value_format_data_t source_text(uint8_t ordinal, uint8_t* patch) {
  metapatch_type_ordinal_value_format_data_t out{};
  // Both flags start as "show the catalogue's text", so a formatter that leaves a source alone
  // returns them untouched. A cleared flag after the call is therefore the formatter's own doing.
  out.keep_catalogue_text = 1;
  out.available = 1;
  metapatch_type_value_source_ordinal_value_format(out, ordinal, &metapatch_type_value_source, patch);
  return out;
}

// Follows one source through an empty slot and then a filled one. The text is worked out from the
// patch at the time of the call, so the same number 16 goes from hidden to named once the slot's
// kind byte changes.
TEST(ValueSourceFormat, ModulatorSourceFollowsItsSlot) {
  // Checks that the catalogue entry really carries this formatter. The tests call the function
  // directly and would otherwise pass even if the type had lost its link to it.
  ASSERT_EQ(metapatch_type_value_source.ordinal_format, &metapatch_type_value_source_ordinal_value_format);
  patch_t patch{};
  constexpr uint8_t mod5 = 16;
  const metapatch_type_ordinal_value_format_data_t empty = source_text(mod5, patch.data);
  // An empty slot makes its source unavailable, so a modulator that does not exist is not offered
  // as a choice.
  EXPECT_EQ(empty.available, 0);

  mod_slot(patch, 4)[0] = mod_lfo_simple;
  const metapatch_type_ordinal_value_format_data_t lfo = source_text(mod5, patch.data);
  EXPECT_EQ(lfo.available, 1);
  // Cleared because the text now comes from the slot: the source name followed by the module's
  // name in brackets. A reader that ignored this flag would go on showing the catalogue's wording.
  EXPECT_EQ(lfo.keep_catalogue_text, 0);
  EXPECT_STREQ(lfo.text, "MOD5 (Simple LFO)");
  // The description is set to an empty string, not left out, for modules that have nothing to tell
  // about their inputs.
  EXPECT_STREQ(lfo.description, "");
}

TEST(ValueSourceFormat, OtherSourcesKeepTheirCatalogueText) {
  patch_t patch{};
  // The numbers 11 and 28 sit directly outside the modulator range 12 to 27, so an off-by-one at
  // either end shows up here. The patch is empty, which means a source wrongly taken for a
  // modulator would come back as unavailable.
  for (uint8_t ordinal : {0, 1, 11, 28, 41, 46}) {
    const metapatch_type_ordinal_value_format_data_t out = source_text(ordinal, patch.data);
    EXPECT_EQ(out.available, 1) << int(ordinal);
    EXPECT_EQ(out.keep_catalogue_text, 1) << int(ordinal);
  }
}

// Four ways for a modulator source to have no module: a kind marked as absent, a kind number past
// the list, a slot left at zero, and no patch to look into. The result is the same for each, so
// the kind byte must be checked before it is used to look up a name.
TEST(ValueSourceFormat, SlotsWithoutAModuleAreHidden) {
  patch_t patch{};
  mod_slot(patch, 0)[0] = patch_absent_value; // a kind a file named and the catalogue lacks
  mod_slot(patch, 1)[0] = 48;                 // beyond the modulator kinds
  EXPECT_EQ(source_text(12, patch.data).available, 0);
  EXPECT_EQ(source_text(13, patch.data).available, 0);
  // Source 27 is slot 15, which this test leaves at zero; it also exercises the upper end of the
  // modulator range.
  EXPECT_EQ(source_text(27, patch.data).available, 0);
  EXPECT_EQ(source_text(12, nullptr).available, 0);
}

// Shows how the description depends on the module kind, since the same byte value is read from a
// different list per kind: 3 is "Note played" for the counter but "Control B" for the
// interpolator. A byte that yields no name must leave the description empty or fall back, without
// affecting the name or the availability.
TEST(ValueSourceFormat, DescriptionsNameWhatTheModuleReads) {
  struct description_case {
    uint8_t module;
    // The leading 0 is a placeholder that the kind replaces, which keeps the array index equal to
    // the byte's offset in the slot.
    uint8_t bytes[4]; // bytes 0..3 of the slot after the kind byte 0 is set
    const char* text;
    const char* description;
  };
  // The interpolator rows pin its fallback. One unknown source is shown as 0, as in "Control A <>
  // 0", while two unknown ones leave the description empty. Source 0 counts as known there and
  // reads "None", whereas the Xform row with source 0 has no description.
  const description_case cases[] = {
      {mod_xform, {0, 2, 0, 0}, "MOD1 (Xform)", "Using Control A"},
      {mod_xform, {0, 0, 0, 0}, "MOD1 (Xform)", ""},
      {mod_xform, {0, 47, 0, 0}, "MOD1 (Xform)", ""},
      {mod_count, {0, 3, 0, 0}, "MOD1 (Count)", "On Note played"},
      {mod_count, {0, 26, 0, 0}, "MOD1 (Count)", ""},
      {mod_time, {0, 12, 0, 0}, "MOD1 (Time)", "On Sync (1/4)"},
      {mod_lerp, {0, 2, 3, 0}, "MOD1 (Interpolate)", "Control A <> Control B"},
      {mod_lerp, {0, 2, 99, 0}, "MOD1 (Interpolate)", "Control A <> 0"},
      {mod_lerp, {0, 0, 0, 0}, "MOD1 (Interpolate)", "None <> None"},
      {mod_lerp, {0, 50, 99, 0}, "MOD1 (Interpolate)", ""},
      {mod_morph, {0, 42, 84, 45}, "MOD1 (Interpolate (4-point))", "Using Constant"},
      {mod_lfo, {0, 19, 3, 2}, "MOD1 (Advanced LFO)", "Square"},
      {mod_lfo, {0, 19, 3, 7}, "MOD1 (Advanced LFO)", ""},
      {mod_env, {0, 1, 2, 64}, "MOD1 (DAHDSR Envelope)", ""},
  };
  for (const description_case& c : cases) {
    // A fresh patch per row, so bytes from an earlier module cannot leak into the next
    // description.
    patch_t patch{};
    uint8_t* slot = mod_slot(patch, 0);
    std::memcpy(slot, c.bytes, sizeof c.bytes);
    // Has to follow the copy, which also writes byte 0. In the opposite order the kind would be
    // overwritten with 0 and the source would turn out unavailable.
    slot[0] = c.module;
    const metapatch_type_ordinal_value_format_data_t out = source_text(12, patch.data);
    // Holds for the rows with an empty description too: an unreadable input byte does not hide the
    // module, since availability depends on the kind.
    EXPECT_EQ(out.available, 1) << c.text;
    EXPECT_STREQ(out.text, c.text);
    EXPECT_STREQ(out.description, c.description) << c.text;
  }
  patch_t patch{};
  // The patch is already zero here; writing the kind by name ties mod_none to the value that marks
  // a slot as empty.
  mod_slot(patch, 0)[0] = mod_none;
  EXPECT_EQ(source_text(12, patch.data).available, 0);
}

} // namespace

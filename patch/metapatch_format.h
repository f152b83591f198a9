/*
 * Declares the functions that turn a raw parameter byte into readable text. Those returning int
 * share one signature, so a single function pointer type can hold them and a value type can carry
 * its formatter as data. The caller supplies the buffer and its size along with the byte, the
 * coordinates of the parameter and the patch, so the functions' signature lets the text depend on
 * other bytes of the patch and not just on v. The last declaration has another shape: it fills a
 * result struct for one ordinal of a type and returns nothing.
 */
#pragma once
// Text formatters of the continuous value types: the text a knob, tooltip or status line shows.

#include "patch/metapatch.h"

// The type of v admits 0 to 255, while the defaults of the effect rows that use
// metapatch_type_default run from 0 to 127. The coordinates come by reference and so must refer to
// a real object, whereas patch is a plain pointer to writable bytes.
int metapatch_type_default_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_macro_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_volume_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_25percent_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_bidirectional_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_pan_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_pitch_semitone_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_pitch_fine_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
// The effect tables use metapatch_type_pitch_octave for the pitch of both pitch_shifter and
// granular_processor, each with a default of 64, so the text has to suit a shifted signal as well
// as transposed grains.
int metapatch_type_pitch_octave_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_filter_cutoff_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_counter_steps_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_envelope_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_slow_envelope_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
// Among the effects, delay and pingpong_delay take metapatch_type_delay_time. Their tempo-synced
// counterparts use metapatch_type_time_sync instead, which has no function in this list, so a
// change here leaves the synced modules alone.
int metapatch_type_delay_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_chorus_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
// The name mentions only the chorus, but the phaser's rate row uses metapatch_type_chorus_rate
// too. Text that fits just a chorus would be out of place there.
int metapatch_type_chorus_rate_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_pitch_shifter_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_glide_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
// Effect rows of type metapatch_type_gain start at 32 and not at 64, so 32 is the byte whose text
// a user sees first on a fresh gain knob.
int metapatch_type_gain_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_keyfollow_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_lfo_rate_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_slow_lfo_period_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_mapping_amount_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_envelope_shape_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_lfo_fade_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_curve_amount_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_tressel_wtbl_wavetable_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_arpeggiator_offset_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_arpeggiator_swing_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_arpeggiator_gate_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_va_waveform_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_fm_operator_scale_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_booster_amount_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
// The noise gate uses metapatch_type_compressor_threshold twice, for its threshold (default 64)
// and for its attenuation level (default 0). Wording tied to compression would therefore show up
// on two gate knobs, and byte 0 is a value that users meet by default.
int metapatch_type_compressor_threshold_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_compressor_ratio_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_compressor_knee_width_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_compressor_makeup_gain_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_compressor_attack_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_compressor_release_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_noise_gate_hysteresis_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_noise_gate_attack_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_noise_gate_hold_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_noise_gate_release_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_tonewheel_organ_drawbar_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
// Effect rows use metapatch_type_fx_dry_wet with defaults of 64 or 127. The rotary_speaker module
// also puts it on its amount knob, so the text appears on a control that is not labelled as a
// dry/wet balance.
int metapatch_type_fx_dry_wet_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_logistic_map_r_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_tent_map_mu_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_chaotic_map_equation_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_cellular_automaton_rule_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_cellular_automaton_initial_state_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_cellular_automaton_cell_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_euclidean_sequencer_steps_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_euclidean_sequencer_proportion_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_hexadecimal_sequencer_digit_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_bouncing_ball_initial_height_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_bitcrusher_depth_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_bitcrusher_reduction_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
// Both ping-pong delays use metapatch_type_bus_balance with a default of 0, which makes the text
// for byte 0 the one shown when either module is first selected.
int metapatch_type_bus_balance_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);
int metapatch_type_tressel_x3_detune_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t& coords, uint8_t* patch);

// Names modulator sources after the module in their slot and hides empty slots.
void metapatch_type_value_source_ordinal_value_format(metapatch_type_ordinal_value_format_data_t& out, uint8_t ordinal,
                                                      const metapatch_type_t* type, uint8_t* patch);

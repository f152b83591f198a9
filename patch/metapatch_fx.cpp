// The effect modules, indexed by module ordinal (byte 0 of an effect slot).
// Byte 0 of every slot is parameter 0 `type`, the module ordinal, which metapatch_fx_params writes
// into each module's records.
// Byte 1 selects the bus of every effect except the two ping-pong delays (send) and the stereo
// rotary speaker (three-way input bus).

#include "patch/metapatch.h"
#include "patch/metapatch_cost.h"
#include "patch/metapatch_modules.h"
#include "patch/metapatch_rows.h"
#include "patch/metapatch_types.h"

#include <iterator>

namespace {

// Parameter rows: key, name, short name, description, randomisable, display position, value type,
// default byte. Row k is byte k + 1; the panel layout follows from the display positions.
// Target entries below 32 are bytes, 32 + k is extra target k.

// none
constexpr auto none_params = metapatch_fx_params(metapatch_fx::none);
// With no rows passed, the list holds just what metapatch_fx_params supplies itself, so the layout
// is built from the type selector alone. The record at ordinal 0 still passes real parameter and
// layout pointers, but its target pointer is null with a count of 0. Code that walks the module
// table has to go by the counts and must not assume that a module has targets.
constexpr auto none_layout = metapatch_layout(none_params);

// modal_resonator
constexpr auto modal_resonator_params = metapatch_fx_params(metapatch_fx::modal_resonator, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"structure", "Harmonic structure", "STRUCT", "The nature of the structure (plate, bar, string)", 1, 4, &metapatch_type_default, 64},
    {"brightness", "Brightness", "BRIGHT", "The type of material (nylon, wood, steel, glass)", 1, 5, &metapatch_type_default, 64},
    {"damping", "Damping", "DAMPING", "The amount of damping on the material, making the sound decay slower or faster", 1, 6, &metapatch_type_default, 64},
    {"position", "Position", "POSITION", "The position of the excitation point on the structure", 1, 7, &metapatch_type_default, 64},
    {"voices", "Voice count", "VOICES", "The number of voices", 0, 8, &metapatch_type_modal_resonator_voice_count, 1},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 9, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the effect", 0, 10, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the effect", 0, 11, &metapatch_type_pitch_fine, 64},
    {"quality", "Quality", "QUALITY", "Changes sound quality", 0, 12, &metapatch_type_modal_resonator_quality, 0},
});
// The layout is a named namespace-scope object because the module record stores the pointer from
// data(): it must outlive the record, and its address must be a constant for the constinit table
// to compile. The record keeps no length for it, unlike the parameters and targets, which come
// with counts. Here display positions 1 to 12 equal the byte numbers, for example quality is row
// 11, byte 12 and position 12.
constexpr auto modal_resonator_layout = metapatch_layout(modal_resonator_params);
// Targets: send, dry_wet, structure, brightness, damping, position, semitone, fine
constexpr uint8_t modal_resonator_targets[] = {2, 3, 4, 5, 6, 7, 10, 11};

// string_resonator
constexpr auto string_resonator_params = metapatch_fx_params(metapatch_fx::string_resonator, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"structure", "Structure", "STRUCT", "Accentuates the non-linear response of the string", 1, 4, &metapatch_type_default, 0},
    {"brightness", "Brightness", "BRIGHT", "The brightness of the input", 1, 5, &metapatch_type_default, 64},
    {"damping", "Damping", "DAMPING", "The amount of damping on the string, making the sound decay slower or faster", 1, 6, &metapatch_type_default, 64},
    {"position", "Position", "POSITION", "The position of the excitation point on the strings", 1, 7, &metapatch_type_default, 64},
    {"voices", "Voice count", "VOICES", "The number of voices", 0, 8, &metapatch_type_string_resonator_voice_count, 1},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 9, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the effect", 0, 10, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the effect", 0, 11, &metapatch_type_pitch_fine, 64},
});
// These eleven rows use the same keys, bytes and positions as the first eleven of modal_resonator,
// which is why the two target lists hold the same numbers. There is no quality row, so the list
// ends at byte 11. The voices row has its own value type, so its choices are independent of the
// modal module's. If a row moves in one module, the target list of that module alone must follow.
constexpr auto string_resonator_layout = metapatch_layout(string_resonator_params);
// Targets: send, dry_wet, structure, brightness, damping, position, semitone, fine
constexpr uint8_t string_resonator_targets[] = {2, 3, 4, 5, 6, 7, 10, 11};

// snare_drum
constexpr auto snare_drum_params = metapatch_fx_params(metapatch_fx::snare_drum, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"tuning", "Head tuning", "TUNING", "The amount of tension on the drum head", 1, 4, &metapatch_type_default, 64},
    {"buzz", "Buzz", "BUZZ", "The amount of tension of the rattle on the snare head", 1, 5, &metapatch_type_default, 25},
    {"damping", "Damping", "DAMPING", "The amount of damping on high (left) or low (right) frequencies", 1, 6, &metapatch_type_bidirectional, 114},
    {"distance", "Position", "POS", "The position of the hit on the drum head", 1, 7, &metapatch_type_default, 0},
});
// Seven rows fill bytes 1 to 7 at the same display positions. The record gives a fixed cost of
// 29.0, the highest fixed figure in the table, and needs no cost hook. Its ordinal is 3 but its
// stable id is 21: the ids do not follow the table order, so one number must not be used in place
// of the other.
constexpr auto snare_drum_layout = metapatch_layout(snare_drum_params);
// The numbers are written by hand and are not derived from the rows, so inserting or moving a row
// means renumbering them. Worked example: distance is row 6, counted from 0, so it sits at byte 6
// + 1 = 7. Type (byte 0) and bus (byte 1) are left out.
constexpr uint8_t snare_drum_targets[] = {2, 3, 4, 5, 6, 7}; // send, dry_wet, tuning, buzz, damping, distance

// formant_filter
constexpr auto formant_filter_params = metapatch_fx_params(metapatch_fx::formant_filter, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"vowel", "Vowel", "VOWEL", "A -> E -> I -> O -> U", 1, 4, &metapatch_type_default, 64},
    {"age", "Age", "AGE", "Old -> Young", 1, 5, &metapatch_type_default, 64},
});
// Bytes 1 to 5 and display positions 1 to 5 coincide. Only vowel and age carry the randomisable
// flag, so randomising leaves the routing rows bus, send and dry_wet as the user set them.
constexpr auto formant_filter_layout = metapatch_layout(formant_filter_params);
// Every row after bus is a target here, so the list is an unbroken run from byte 2 to the last
// row, byte 5. The record takes its count from std::size, so adding an entry needs no second edit
// there.
constexpr uint8_t formant_filter_targets[] = {2, 3, 4, 5}; // send, dry_wet, vowel, age

// comb_filter
constexpr auto comb_filter_params = metapatch_fx_params(metapatch_fx::comb_filter, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"feedback", "Delay feedback", "FEEDBK", "Negative -> Positive", 1, 4, &metapatch_type_default, 64},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 5, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the effect", 0, 6, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the effect", 0, 7, &metapatch_type_pitch_fine, 64},
});
// Positions follow the bytes from 1 to 7. Feedback is the one randomisable row; the three pitch
// rows are excluded, so a random patch keeps the tuning of the comb relative to its pitch source.
constexpr auto comb_filter_layout = metapatch_layout(comb_filter_params);
// The jump from 4 to 6 skips byte 5, pitch_source, which picks a source from a list and is not a
// continuous amount. The pitch can still be modulated through semitone at byte 6 and fine at byte
// 7.
constexpr uint8_t comb_filter_targets[] = {2, 3, 4, 6, 7}; // send, dry_wet, feedback, semitone, fine

// filter_bank
constexpr auto filter_bank_params = metapatch_fx_params(metapatch_fx::filter_bank, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 2, &metapatch_type_pitch_source, 1},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 127},
    {"semitone_1", "Filter 1 Pitch (semitones)", "SEMI1", "The pitch correction of the first filter relative to the pitch source", 0, 4, &metapatch_type_pitch_semitone, 64},
    {"semitone_2", "Filter 2 Pitch (semitones)", "SEMI2", "The pitch correction of the second filter relative to the pitch source", 0, 5, &metapatch_type_pitch_semitone, 64},
    {"semitone_3", "Filter 3 Pitch (semitones)", "SEMI3", "The pitch correction of the third filter relative to the pitch source", 0, 6, &metapatch_type_pitch_semitone, 64},
    {"semitone_4", "Filter 4 Pitch (semitones)", "SEMI4", "The pitch correction of the fourth filter relative to the pitch source", 0, 7, &metapatch_type_pitch_semitone, 64},
    {"fine_1", "Filter 1 Pitch (fine)", "FINE1", "The pitch correction of the first filter relative to the pitch source", 0, 8, &metapatch_type_pitch_semitone, 64},
    {"fine_2", "Filter 2 Pitch (fine)", "FINE2", "The pitch correction of the second filter relative to the pitch source", 0, 9, &metapatch_type_pitch_semitone, 64},
    {"fine_3", "Filter 3 Pitch (fine)", "FINE3", "The pitch correction of the third filter relative to the pitch source", 0, 10, &metapatch_type_pitch_semitone, 64},
    {"fine_4", "Filter 4 Pitch (fine)", "FINE4", "The pitch correction of the fourth filter relative to the pitch source", 0, 11, &metapatch_type_pitch_semitone, 64},
    {"resonance_1", "Filter 1 Resonance", "RESO1", "The resonance of the first filter", 0, 12, &metapatch_type_default, 32},
    {"resonance_2", "Filter 2 Resonance", "RESO2", "The resonance of the second filter", 0, 13, &metapatch_type_default, 32},
    {"resonance_3", "Filter 3 Resonance", "RESO3", "The resonance of the third filter", 0, 14, &metapatch_type_default, 32},
    {"resonance_4", "Filter 4 Resonance", "RESO4", "The resonance of the fourth filter", 0, 15, &metapatch_type_default, 32},
    {"level_1", "Filter 1 Gain", "LEVEL1", "The output gain of the first filter", 0, 16, &metapatch_type_gain, 32},
    {"level_2", "Filter 2 Gain", "LEVEL2", "The output gain of the second filter", 0, 17, &metapatch_type_gain, 32},
    {"level_3", "Filter 3 Gain", "LEVEL3", "The output gain of the third filter", 0, 18, &metapatch_type_gain, 32},
    {"level_4", "Filter 4 Gain", "LEVEL4", "The output gain of the fourth filter", 0, 19, &metapatch_type_gain, 32},
});
// This is the longest list of the effects: 19 rows at bytes and positions 1 to 19. There is no
// send row, so pitch_source takes byte 2. The per-filter rows come in blocks of four, which gives
// filter n its semitone at 3 + n, fine at 7 + n, resonance at 11 + n and level at 15 + n; for
// filter 3 that is 6, 10, 14 and 18. Byte 19 still lies below 32, where the numbers of extra
// targets begin.
constexpr auto filter_bank_layout = metapatch_layout(filter_bank_params);
// Targets:
//   dry_wet, semitone_1, semitone_2, semitone_3, semitone_4, fine_1, fine_2, fine_3, fine_4, resonance_1,
//   resonance_2, resonance_3, resonance_4, level_1, level_2, level_3, level_4
constexpr uint8_t filter_bank_targets[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

// filter_svf
constexpr auto filter_svf_params = metapatch_fx_params(metapatch_fx::filter_svf, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 127},
    {"mode", "Filter mode", "MODE", "The type of filter reponse", 0, 4, &metapatch_type_filter_svf_mode, 0},
    {"cutoff", "Cutoff frequency", "CUTOFF", "The cutoff frequency of the filter", 1, 5, &metapatch_type_filter_cutoff, 64},
    {"resonance", "Resonance", "RESO", "The resonance of the filter", 1, 6, &metapatch_type_default, 0},
    {"keyfollow", "Keyfollow", "K.FOLLOW", "The amount by which the filter cutoff follows the controller's pitch", 0, 7, &metapatch_type_keyfollow, 64},
});
// Here bytes and positions part ways. No row uses position 2, so from dry_wet onwards the position
// is the byte plus one: dry_wet is byte 2 at position 3, and keyfollow is byte 6 at position 7.
// The gap keeps dry_wet at the position it has in modules that own a send row.
constexpr auto filter_svf_layout = metapatch_layout(filter_svf_params);
// These are byte numbers and not display positions, so cutoff appears as 4 although the panel
// places it at 5. Byte 3 is missing because mode is a choice of filter response.
constexpr uint8_t filter_svf_targets[] = {2, 4, 5, 6}; // dry_wet, cutoff, resonance, keyfollow

// filter_ladder
constexpr auto filter_ladder_params = metapatch_fx_params(metapatch_fx::filter_ladder, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 127},
    {"mode", "Filter mode", "MODE", "The type of filter reponse", 0, 4, &metapatch_type_filter_ladder_mode, 0},
    {"cutoff", "Cutoff frequency", "CUTOFF", "The cutoff frequency of the filter", 1, 5, &metapatch_type_filter_cutoff, 64},
    {"resonance", "Resonance", "RESO", "The resonance of the filter", 1, 6, &metapatch_type_default, 0},
    {"keyfollow", "Keyfollow", "K.FOLLOW", "The amount by which the filter cutoff follows the controller's pitch", 0, 7, &metapatch_type_keyfollow, 64},
});
// Bytes, positions, defaults and randomisable flags match filter_svf row for row; just the value
// type of mode differs, since the two filters offer different responses. A mode byte therefore has
// to be read through the type of the module that owns the slot, as the same number can mean
// another response in the other filter.
constexpr auto filter_ladder_layout = metapatch_layout(filter_ladder_params);
// The list equals that of filter_svf because both modules keep the same byte order. It is a
// separate array all the same, so a row added to one filter does not disturb the targets of the
// other.
constexpr uint8_t filter_ladder_targets[] = {2, 4, 5, 6}; // dry_wet, cutoff, resonance, keyfollow

// simple_eq
constexpr auto simple_eq_params = metapatch_fx_params(metapatch_fx::simple_eq, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"low_pass", "Low-pass", "LOWPASS", "The low-pass filter frequency", 1, 4, &metapatch_type_default, 127},
    {"high_pass", "High-pass", "HIPASS", "The high-pass filter frequency", 1, 5, &metapatch_type_default, 127},
    {"peak", "Peak frequency", "PEAKFRQ", "The peaking filter frequency", 0, 6, &metapatch_type_default, 127},
    {"peak_q", "Peak Q", "PEAK.Q", "The peaking filter Q factor", 0, 10, &metapatch_type_default, 0},
    {"peak_gain", "Peak gain", "PEAKGAIN", "The peaking filter gain", 0, 11, &metapatch_type_default, 64},
});
// The last two rows leave a gap in the display positions: peak is byte 6 at position 6, but peak_q
// is byte 7 at position 10 and peak_gain is byte 8 at position 11. Positions 7 to 9 stay unused.
// The target list nevertheless ends in 7 and 8, since it counts bytes. Low_pass and high_pass are
// randomisable, while the three peak rows are not.
constexpr auto simple_eq_layout = metapatch_layout(simple_eq_params);
// Targets: send, dry_wet, low_pass, high_pass, peak, peak_q, peak_gain
constexpr uint8_t simple_eq_targets[] = {2, 3, 4, 5, 6, 7, 8};

// vca
constexpr auto vca_params = metapatch_fx_params(metapatch_fx::vca, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"level", "Level", "LEVEL", "The level of the input signal", 1, 2, &metapatch_type_default, 64},
});
// This is a short list with just two rows, bus at byte 1 and level at byte 2, both at the matching
// display position. It has neither send nor dry_wet, so byte 2 means the level here while it means
// send or dry_wet in many other effects. The fixed cost of 0.4 is the lowest of the modules that
// process sound at a fixed cost.
constexpr auto vca_layout = metapatch_layout(vca_params);
// A single entry still goes into an array, so that the record can take pointer and count in the
// same way as for the larger modules; std::size gives 1 here.
constexpr uint8_t vca_targets[] = {2}; // level

// tremolo
constexpr auto tremolo_params = metapatch_fx_params(metapatch_fx::tremolo, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"speed", "Rotation speed", "SPEED", "The speed at which the amplitude changes", 1, 2, &metapatch_type_default, 64},
    {"amount", "Amount", "AMOUNT", "The amount of amplitude modulation", 1, 3, &metapatch_type_default, 64},
});
// The module has no dry_wet row, so display position 3 goes to amount, which sets how deep the
// modulation is. Both sound rows are randomisable, and positions equal bytes.
constexpr auto tremolo_layout = metapatch_layout(tremolo_params);
// Both continuous rows can be modulated, which leaves bus as the only row outside the list. Speed
// is row 1 and so byte 2, amount is row 2 and so byte 3.
constexpr uint8_t tremolo_targets[] = {2, 3}; // speed, amount

// noise_gate
constexpr auto noise_gate_params = metapatch_fx_params(metapatch_fx::noise_gate, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 127},
    {"sidechain", "Sidechain", "SIDECH", "Whether to use the other bus as a sidechain input", 0, 2, &metapatch_type_boolean, 0},
    {"threshold", "Threshold level", "THRESH", "The level over which the gate opens", 0, 4, &metapatch_type_compressor_threshold, 64},
    {"attack", "Attack time", "ATTACK", "The time to reach the input level when the gate opens", 0, 5, &metapatch_type_noise_gate_attack_time, 4},
    {"hold", "Hold time", "HOLD", "The minimum time during which the gate stays open", 0, 6, &metapatch_type_noise_gate_hold_time, 64},
    {"release", "Release time", "RELEASE", "The time to reach the attenuation level when the gate closes", 0, 7, &metapatch_type_noise_gate_release_time, 89},
    {"hysteresis", "Hysteresis amount", "HYST", "The difference between the threshold and the level under which the gate closes", 0, 8, &metapatch_type_noise_gate_hysteresis, 64},
    {"attenuation", "Attenuation level", "ATTN", "The level of attenuation applied when the gate is closed", 0, 9, &metapatch_type_compressor_threshold, 0},
    {"inverted", "Invert", "INVERT", "Whether to invert the gate", 0, 11, &metapatch_type_boolean, 0},
    {"lookahead", "Lookahead time", "LOOKAHD", "The time by which the input is delayed so the gate can act ahead of transients", 0, 10, &metapatch_type_noise_gate_lookahead, 0},
});
// Two pairs of rows are shown in the opposite order to their bytes. Dry_wet is byte 2 at position
// 3 and sidechain is byte 3 at position 2; inverted is byte 10 at position 11 and lookahead is
// byte 11 at position 10. The rows between them, bytes 4 to 9, keep position equal to byte. No row
// is randomisable, so randomising a patch cannot close the gate on the signal by picking a new
// threshold.
constexpr auto noise_gate_layout = metapatch_layout(noise_gate_params);
// Targets: dry_wet, threshold, attack, hold, release, hysteresis, attenuation
constexpr uint8_t noise_gate_targets[] = {2, 4, 5, 6, 7, 8, 9};

// compressor
constexpr auto compressor_params = metapatch_fx_params(metapatch_fx::compressor, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 127},
    {"sidechain", "Sidechain", "SIDECH", "Whether to use the other bus as a sidechain input", 0, 2, &metapatch_type_boolean, 0},
    {"threshold", "Threshold level", "THRESH", "The level above which compression will occur", 0, 4, &metapatch_type_compressor_threshold, 95},
    {"ratio", "Compression ratio", "RATIO", "The amount of compression", 1, 5, &metapatch_type_compressor_ratio, 64},
    {"attack", "Attack time", "ATTACK", "The time for compression to start reacting when above the threshold", 0, 6, &metapatch_type_compressor_attack_time, 4},
    {"release", "Release time", "RELEASE", "The time for compression to stop reacting when below the threshold", 0, 7, &metapatch_type_compressor_release_time, 32},
    {"knee_width", "Knee width", "KNEE", "Makes compression happen more gradually around the threshold point", 0, 8, &metapatch_type_compressor_knee_width, 0},
    {"makeup_gain", "Makeup gain", "MAKEUP", "Recovers the amount of level lost by compression", 1, 9, &metapatch_type_compressor_makeup_gain, 0},
    {"lookahead", "Lookahead time", "LOOKAHD", "The time by which the input is delayed so compression can act ahead of transients", 0, 10, &metapatch_type_compressor_lookahead, 0},
});
// Dry_wet and sidechain swap places on the panel as in the noise gate, and from threshold at byte
// 4 on position and byte agree up to lookahead at 10. The target numbers are also the same as the
// gate's, yet they mean other things: byte 5 is the ratio here but the attack time there. Only
// ratio and makeup_gain are randomisable. The cost comes from a hook, so the record's fixed figure
// of 0 does not mean that the module is free.
constexpr auto compressor_layout = metapatch_layout(compressor_params);
// Targets: dry_wet, threshold, ratio, attack, release, knee_width, makeup_gain
constexpr uint8_t compressor_targets[] = {2, 4, 5, 6, 7, 8, 9};

// booster
constexpr auto booster_params = metapatch_fx_params(metapatch_fx::booster, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"sensitivity", "Sensitivity", "SENS", "Whether the booster reacts to soft signals.", 1, 2, &metapatch_type_default, 64},
    {"boost", "Boost amount", "AMOUNT", "Tames the signal to the left, boosts it to the right", 1, 3, &metapatch_type_booster_amount, 64},
});
// Bytes and positions both run from 1 to 3. There is no dry_wet row; the strength of the effect is
// set by boost alone, whose default of 64 lies between taming on the left and boosting on the
// right, as its description puts it.
constexpr auto booster_layout = metapatch_layout(booster_params);
// Both rows after bus are continuous and randomisable as well as targets, so nothing but the
// routing is held back from modulation.
constexpr uint8_t booster_targets[] = {2, 3}; // sensitivity, boost

// crossfader
constexpr auto crossfader_params = metapatch_fx_params(metapatch_fx::crossfader, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"mix", "Mix", "MIX", "The cross-fading amount (this bus on the left, the other bus on the right)", 1, 3, &metapatch_type_default, 64},
});
// Mix is byte 2 but is shown at position 3, leaving position 2 empty. The bus row has a second
// effect here: it decides which bus counts as this bus, and thereby which input lies at the left
// end of mix. Changing the bus swaps the sense of the mix knob without changing its byte.
constexpr auto crossfader_layout = metapatch_layout(crossfader_params);
// The entry is the byte of mix, 1 + 1 = 2, and not its display position of 3. Taking the number
// from the position column would point past the last row of this module.
constexpr uint8_t crossfader_targets[] = {2}; // mix

// crossfader_drive
constexpr auto crossfader_drive_params = metapatch_fx_params(metapatch_fx::crossfader_drive, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"gain", "Gain", "GAIN", "The gain applied to the input signal on this bus", 1, 2, &metapatch_type_gain, 32},
    {"gain2", "Gain 2", "GAIN2", "The gain applied to the input signal on the other bus", 1, 6, &metapatch_type_gain, 32},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 7, &metapatch_type_fx_dry_wet, 127},
    {"mix", "Mix", "MIX", "The amount of cross-fading after applying drive (this bus on the left, the other bus on the right)", 1, 3, &metapatch_type_default, 64},
    {"oversampling", "Oversampling", "OVERSPL", "The oversampling factor", 0, 5, &metapatch_type_oversampling, 0},
});
// The panel order differs widely from the byte order. In byte order from 1 to 6 the rows are bus,
// gain, gain2, dry_wet, mix and oversampling, and their positions are 1, 2, 6, 7, 3 and 5;
// position 4 is unused. The rows must stay in this order even though it looks unsorted, because
// sorting them by position would give each moved row another byte in the slot. Rearranging the
// panel calls for a change of positions only.
constexpr auto crossfader_drive_layout = metapatch_layout(crossfader_drive_params);
// The run 2 to 5 covers the continuous rows and stops before oversampling at byte 6, which selects
// a factor. Mix is entry 5 here although it is shown at position 3.
constexpr uint8_t crossfader_drive_targets[] = {2, 3, 4, 5}; // gain, gain2, dry_wet, mix

// rotary_speaker_stereo
constexpr auto rotary_speaker_stereo_params = metapatch_fx_params(metapatch_fx::rotary_speaker_stereo, {
    {"input_bus", "Bus for input", "BUS", nullptr, 0, 1, &metapatch_type_bus_with_both, 0},
    {"speed", "Rotation speed", "SPEED", "The speed of the rotating speakers", 1, 2, &metapatch_type_default, 64},
    {"amount", "Amount", "AMOUNT", "The intensity of the effect", 1, 3, &metapatch_type_default, 64},
});
// The first row is input_bus and not bus, with its own type that allows both buses as input, so
// byte 1 of this module must not be read with the two-way bus type. It is also one of the few rows
// with a null description, which means that code showing a tooltip has to cope with a missing
// text.
constexpr auto rotary_speaker_stereo_layout = metapatch_layout(rotary_speaker_stereo_params);
// The list matches that of the mono rotary_speaker because speed and amount sit at the same bytes
// in both. The value type of amount differs: this module uses the plain default type, the mono one
// the dry/wet type.
constexpr uint8_t rotary_speaker_stereo_targets[] = {2, 3}; // speed, amount

// saturating_amplifier
constexpr auto saturating_amplifier_params = metapatch_fx_params(metapatch_fx::saturating_amplifier, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"gain", "Gain", "GAIN", "The gain applied to the input signal", 1, 2, &metapatch_type_gain, 32},
    {"oversampling", "Oversampling", "OVERSPL", "The oversampling factor", 0, 4, &metapatch_type_oversampling, 0},
});
// Gain is byte 3 but comes second on the panel, ahead of dry_wet, which is byte 2 at position 3.
// Oversampling agrees at 4 and 4. The record names a cost hook in place of a fixed figure. Only
// gain is randomisable, so a random patch keeps its balance and oversampling factor.
constexpr auto saturating_amplifier_layout = metapatch_layout(saturating_amplifier_params);
// The entries are in byte order, so dry_wet comes before gain even though the panel shows gain
// first. Oversampling, byte 4, is a stepped choice and stays out.
constexpr uint8_t saturating_amplifier_targets[] = {2, 3}; // dry_wet, gain

// drive
constexpr auto drive_params = metapatch_fx_params(metapatch_fx::drive, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"drive", "Drive", "DRIVE", "The level of overdrive applied to the input signal", 1, 2, &metapatch_type_default, 64},
    {"oversampling", "Oversampling", "OVERSPL", "The oversampling factor", 0, 4, &metapatch_type_oversampling, 0},
});
// The byte and position pattern is that of saturating_amplifier, with drive in the place of gain
// at byte 3 and position 2. The value types differ, though: drive uses the default type and starts
// at 64, while gain uses the gain type and starts at 32. Copying byte 3 from one module to the
// other would therefore not carry over the same setting.
constexpr auto drive_layout = metapatch_layout(drive_params);
// Byte 3 is the overdrive level, the one randomisable row of the module. The oversampling factor
// at byte 4 is not offered as a target.
constexpr uint8_t drive_targets[] = {2, 3}; // dry_wet, drive

// bitcrusher
constexpr auto bitcrusher_params = metapatch_fx_params(metapatch_fx::bitcrusher, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"depth", "Depth", "DEPTH", "The resolution of the output signal", 1, 2, &metapatch_type_bitcrusher_depth, 64},
    {"reduction", "Sample rate reduction", "REDUX", "The downsampling factor of the output signal", 0, 4, &metapatch_type_bitcrusher_reduction, 0},
});
// Depth is byte 3 at position 2 and dry_wet is byte 2 at position 3, while reduction agrees at 4.
// Unlike the other distortion modules around it, this one has a fixed cost, 3.6, and no
// oversampling row that could change it.
constexpr auto bitcrusher_layout = metapatch_layout(bitcrusher_params);
// The list reaches byte 4 here, whereas saturating_amplifier and drive stop at 3: in this module
// byte 4 is the continuous sample rate reduction and not an oversampling choice. Reduction can be
// modulated although it is not randomisable, so the two properties are set independently.
constexpr uint8_t bitcrusher_targets[] = {2, 3, 4}; // dry_wet, depth, reduction

// crossfolder
constexpr auto crossfolder_params = metapatch_fx_params(metapatch_fx::crossfolder, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"gain", "Gain", "GAIN", "The gain applied to the input signal on this bus", 1, 2, &metapatch_type_gain, 32},
    {"gain2", "Gain 2", "GAIN2", "The gain applied to the input signal on the other bus", 1, 6, &metapatch_type_gain, 32},
    {"fold", "Wavefold amount", "FOLD", "The amount of wavefolding of both signals", 1, 4, &metapatch_type_default, 64},
    {"oversampling", "Oversampling", "OVERSPL", "The oversampling factor", 0, 5, &metapatch_type_oversampling, 0},
});
// The rows at bytes 2 to 6 are shown at positions 3, 2, 6, 4 and 5, so gain leads the panel after
// the bus and gain2 goes last. Gain acts on the bus chosen in byte 1 and gain2 on the other one,
// so switching the bus exchanges the inputs that the two gains apply to.
constexpr auto crossfolder_layout = metapatch_layout(crossfolder_params);
// Bytes 2 to 5 are continuous amounts; oversampling at byte 6 is left out. The number 4 stands for
// gain2, while the panel position 4 belongs to fold, which is byte 5.
constexpr uint8_t crossfolder_targets[] = {2, 3, 4, 5}; // dry_wet, gain, gain2, fold

// ringmod
constexpr auto ringmod_params = metapatch_fx_params(metapatch_fx::ringmod, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"gain", "Gain", "GAIN", "The gain applied to the input signal on this bus", 1, 2, &metapatch_type_gain, 32},
    {"gain2", "Gain 2", "GAIN2", "The gain applied to the input signal on the other bus", 1, 6, &metapatch_type_gain, 32},
    {"boost", "Gain boost", "BOOST", "The amount of gain applied to the resulting signal", 1, 4, &metapatch_type_default, 64},
    {"analog", "Analog", "ANALOG", "Whether ring-modulation is analog or digital", 1, 7, &metapatch_type_boolean, 0},
    {"oversampling", "Oversampling", "OVERSPL", "The oversampling factor", 0, 5, &metapatch_type_oversampling, 0},
});
// The first five rows follow the arrangement of crossfolder, with boost in the place of fold. The
// analog switch is then inserted at byte 6 with position 7, which pushes oversampling to byte 7
// while it stays at position 5. Code that looks for the oversampling byte cannot use one number
// for all the two-input modules: it is 6 in crossfolder, xormod and cmpmod but 7 here.
constexpr auto ringmod_layout = metapatch_layout(ringmod_params);
// Bytes 6 and 7 are left out, as analog is a switch and oversampling a choice. Analog is
// nonetheless randomisable, so a random patch may flip it even though a modulation cannot.
constexpr uint8_t ringmod_targets[] = {2, 3, 4, 5}; // dry_wet, gain, gain2, boost

// xormod
constexpr auto xormod_params = metapatch_fx_params(metapatch_fx::xormod, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"gain", "Gain", "GAIN", "The gain applied to the input signal on this bus", 1, 2, &metapatch_type_gain, 32},
    {"gain2", "Gain 2", "GAIN2", "The gain applied to the input signal on the other bus", 1, 6, &metapatch_type_gain, 32},
    {"bits", "Bits to XOR", "BITS", "Selects which bits are XOR'ed together", 1, 4, &metapatch_type_default, 64},
    {"oversampling", "Oversampling", "OVERSPL", "The oversampling factor", 0, 5, &metapatch_type_oversampling, 0},
});
// Byte for byte this matches crossfolder in positions and defaults; what changes is the meaning of
// byte 5, which is bits here and fold there. Both use the default type with a start value of 64,
// so the number can be shown alike, but it acts on different processing.
constexpr auto xormod_layout = metapatch_layout(xormod_params);
// Bits is a target although it selects which bits are combined, because the row uses the
// continuous default type and not a list of choices. Oversampling at byte 6 is the only row after
// bus that is missing.
constexpr uint8_t xormod_targets[] = {2, 3, 4, 5}; // dry_wet, gain, gain2, bits

// cmpmod
constexpr auto cmpmod_params = metapatch_fx_params(metapatch_fx::cmpmod, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"gain", "Gain", "GAIN", "The gain applied to the input signal on this bus", 1, 2, &metapatch_type_gain, 32},
    {"gain2", "Gain 2", "GAIN2", "The gain applied to the input signal on the other bus", 1, 6, &metapatch_type_gain, 32},
    {"comparison_operator", "Operator", "OP", "Selects the comparison operator to use", 1, 4, &metapatch_type_default, 64},
    {"oversampling", "Oversampling", "OVERSPL", "The oversampling factor", 0, 5, &metapatch_type_oversampling, 0},
});
// The row order is the same as in crossfolder and xormod, with comparison_operator at byte 5 and
// position 4. That row selects an operator through the plain default type, so a reader sees a
// number on the knob and not the name of an operator. Gain, gain2 and the operator are
// randomisable.
constexpr auto cmpmod_layout = metapatch_layout(cmpmod_params);
// As the operator is held in a continuous row, it can be swept by a modulator like the gains. Its
// entry is 5, the byte, while the panel shows it at 4.
constexpr uint8_t cmpmod_targets[] = {2, 3, 4, 5}; // dry_wet, gain, gain2, comparison_operator

// chorus
constexpr auto chorus_params = metapatch_fx_params(metapatch_fx::chorus, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"time", "Delay time", "TIME", "The time between the original and the delayed signal", 1, 4, &metapatch_type_chorus_time, 64},
    {"feedback", "Feedback", "FEEDBK", "The amount of feedback from the delayed signal", 1, 5, &metapatch_type_default, 0},
    {"modulation_rate", "Modulation rate", "MOD.RATE", "The speed of the oscillator modulating delay time", 1, 6, &metapatch_type_chorus_rate, 64},
    {"modulation_amount", "Modulation amount", "MOD.AMT", "The intensity of the modulation of the delay time", 1, 7, &metapatch_type_default, 0},
});
// Bytes and positions agree from 1 to 7. Feedback and modulation_amount default to 0, so a freshly
// selected chorus starts with a plain delayed copy, and modulation_rate at 64 has no audible
// effect until the amount is raised. All rows after bus are targets, which makes the list run from
// 2 to 7 without a gap.
constexpr auto chorus_layout = metapatch_layout(chorus_params);
// Targets: send, dry_wet, time, feedback, modulation_rate, modulation_amount
constexpr uint8_t chorus_targets[] = {2, 3, 4, 5, 6, 7};

// phaser
constexpr auto phaser_params = metapatch_fx_params(metapatch_fx::phaser, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"rate", "Rate", "RATE", "The speed of phase shifting", 1, 4, &metapatch_type_chorus_rate, 64},
    {"feedback", "Feedback", "FEEDBK", "The amount of feedback from the phase-shifted signals", 1, 5, &metapatch_type_default, 0},
});
// Five rows sit at positions equal to their bytes. The rate row borrows
// metapatch_type_chorus_rate, so altering that type for the chorus also alters this knob.
constexpr auto phaser_layout = metapatch_layout(phaser_params);
// Rate is byte 4 and feedback byte 5. In chorus byte 4 is the delay time, so the same target
// number drives different things once the module in a slot is changed.
constexpr uint8_t phaser_targets[] = {2, 3, 4, 5}; // send, dry_wet, rate, feedback

// pitch_shifter
constexpr auto pitch_shifter_params = metapatch_fx_params(metapatch_fx::pitch_shifter, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"pitch", "Pitch", "PITCH", "The relative pitch for the shifted signal", 1, 4, &metapatch_type_pitch_octave, 64},
    {"time", "Window time", "TIME", "The time of the window over which to shift the signal", 1, 5, &metapatch_type_pitch_shifter_time, 64},
});
// Bytes and positions run together from 1 to 5. Pitch and time are randomisable, while send and
// dry_wet are not, so a random patch may transpose the signal but keeps its level in the mix. The
// fixed cost is 11.0, with no hook, so it does not vary with the window time.
constexpr auto pitch_shifter_layout = metapatch_layout(pitch_shifter_params);
// Pitch is a target through byte 4 by way of the octave type; there is no separate semitone or
// fine row as in the resonators, so one entry covers the whole transposition.
constexpr uint8_t pitch_shifter_targets[] = {2, 3, 4, 5}; // send, dry_wet, pitch, time

// rotary_speaker
constexpr auto rotary_speaker_params = metapatch_fx_params(metapatch_fx::rotary_speaker, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"speed", "Rotation speed", "SPEED", "The speed of the rotating speakers", 1, 2, &metapatch_type_default, 64},
    {"amount", "Amount", "AMOUNT", "The intensity of the effect", 1, 3, &metapatch_type_fx_dry_wet, 64},
});
// Positions equal bytes. The amount row at byte 3 uses the dry/wet type, so the knob shows its
// value as a balance although the module has no row called dry_wet. The record has ordinal 28 and
// stable id 25, next to id 24 of the stereo variant, which sits far away at ordinal 17.
constexpr auto rotary_speaker_layout = metapatch_layout(rotary_speaker_params);
// Both continuous rows are listed. Byte 1, which is the plain two-way bus here, is not a target.
constexpr uint8_t rotary_speaker_targets[] = {2, 3}; // speed, amount

// fm_operator
constexpr auto fm_operator_params = metapatch_fx_params(metapatch_fx::fm_operator, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"modulation_index", "Modulation index", "INDEX", nullptr, 1, 2, &metapatch_type_default, 64},
    {"scale", "Modulation scale", "SCALE", "The scale factor applied to the modulation index", 1, 3, &metapatch_type_fm_operator_scale, 8},
    {"waveform", "Waveform", "WAVE", "The waveform to use (sine, triangle, sawtooth, square, pulse)", 1, 4, &metapatch_type_va_waveform, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 5, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the effect", 0, 6, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the effect", 0, 7, &metapatch_type_pitch_fine, 64},
    {"selfmod", "Self-modulation", "SELFMOD", "The amount to which the oscillator modulates itself", 1, 8, &metapatch_type_default, 0},
    {"damping", "Damping", "DAMP", "Limits the modulation index of higher notes", 1, 9, &metapatch_type_default, 0},
    {"through_zero", "Through-zero", "TZ", "Whether the operator can support negative frequencies", 0, 10, &metapatch_type_boolean, 1},
    {"oversampling", "Oversampling", "OVERSPL", "The oversampling factor", 0, 11, &metapatch_type_oversampling, 0},
});
// Eleven rows sit at bytes and positions 1 to 11. Neither send nor dry_wet exists, so bytes 2 and
// 3 hold the modulation index and its scale. Modulation_index has a null description, which
// tooltip code must allow for. In the targets below, the bytes left out are 5, 10 and 11: a pitch
// source, a switch and an oversampling choice. Selfmod and damping start at 0, so both are off
// until the user raises them.
constexpr auto fm_operator_layout = metapatch_layout(fm_operator_params);
// Targets: expression, modulation_index, scale, waveform, semitone, fine, selfmod, damping
constexpr uint8_t fm_operator_targets[] = {32, 2, 3, 4, 6, 7, 8, 9};
// An extra target is a modulation destination with no parameter byte behind it, hence the lack of
// a position, a flag and a default in its record. The first entry of the target list is 32, and 32
// - 32 = 0 selects the expression entry here. The order of this array is thus tied to those
// numbers: a second extra target would need the entry 33, and swapping entries would swap their
// meaning. No other effect has extra targets; the rest pass null and 0.
constexpr metapatch_extra_target_t fm_operator_extra_targets[] = {
    {"expression", "Expression", "Expr", nullptr, &metapatch_type_default},
};

// delay
constexpr auto delay_params = metapatch_fx_params(metapatch_fx::delay, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"time", "Delay time", "TIME", "The time between the original and the delayed signal", 1, 4, &metapatch_type_delay_time, 64},
    {"feedback", "Feedback", "FEEDBK", "The amount of feedback from the delayed signal", 1, 5, &metapatch_type_default, 64},
    {"damping", "Damping", "DAMPING", "The amount of damping of the feedback signal", 1, 6, &metapatch_type_default, 64},
});
// Bytes and positions match from 1 to 6. Time, feedback and damping are randomisable. Feedback
// starts at 64 here, whereas the chorus starts at 0, so a new delay gives repeats from the outset.
constexpr auto delay_layout = metapatch_layout(delay_params);
// All five continuous rows are listed, the delay time at byte 4 included. This is the difference
// from delay_sync, which has the same bytes but does not offer that one.
constexpr uint8_t delay_targets[] = {2, 3, 4, 5, 6}; // send, dry_wet, time, feedback, damping

// delay_sync
constexpr auto delay_sync_params = metapatch_fx_params(metapatch_fx::delay_sync, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"time", "Delay time", "TIME", "The time between the original and the delayed signal", 1, 4, &metapatch_type_time_sync, 6},
    {"feedback", "Feedback", "FEEDBK", "The amount of feedback from the delayed signal", 1, 5, &metapatch_type_default, 64},
    {"damping", "Damping", "DAMPING", "The amount of damping of the feedback signal", 1, 6, &metapatch_type_default, 64},
});
constexpr auto delay_sync_layout = metapatch_layout(delay_sync_params);
// The jump from 3 to 5 leaves out byte 4, because time is a synced setting here and not a
// continuous one. It can still be randomised, since its flag in the row is 1.
constexpr uint8_t delay_sync_targets[] = {2, 3, 5, 6}; // send, dry_wet, feedback, damping

// pingpong_delay
constexpr auto pingpong_delay_params = metapatch_fx_params(metapatch_fx::pingpong_delay, {
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"balance", "Bus balance", "BALANCE", nullptr, 0, 1, &metapatch_type_bus_balance, 0},
    {"time", "Delay time", "TIME", "The time between the original and the delayed signal", 1, 4, &metapatch_type_delay_time, 64},
    {"feedback", "Feedback", "FEEDBK", "The amount of feedback from the delayed signal", 1, 5, &metapatch_type_default, 64},
    {"damping", "Damping", "DAMPING", "The amount of damping of the feedback signal", 1, 6, &metapatch_type_default, 64},
});
// With no bus row the list starts with send at byte 1, so the bytes of send and dry_wet are one
// lower than in delay. Balance at byte 3 fills the place thus freed, and time, feedback and
// damping end up at bytes 4 to 6 in both modules. On the panel balance comes first: bytes 1, 2 and
// 3 are shown at positions 2, 3 and 1.
constexpr auto pingpong_delay_layout = metapatch_layout(pingpong_delay_params);
// This list begins at 1, as byte 1 is a continuous level here and not a bus selector. Code that
// skips bytes 0 and 1 as routing for every effect would lose the send target of this module.
constexpr uint8_t pingpong_delay_targets[] = {1, 2, 3, 4, 5, 6}; // send, dry_wet, balance, time, feedback, damping

// pingpong_delay_sync
constexpr auto pingpong_delay_sync_params = metapatch_fx_params(metapatch_fx::pingpong_delay_sync, {
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"balance", "Bus balance", "BALANCE", nullptr, 0, 1, &metapatch_type_bus_balance, 0},
    {"time", "Delay time", "TIME", "The time between the original and the delayed signal", 1, 4, &metapatch_type_time_sync, 6},
    {"feedback", "Feedback", "FEEDBK", "The amount of feedback from the delayed signal", 1, 5, &metapatch_type_default, 64},
    {"damping", "Damping", "DAMPING", "The amount of damping of the feedback signal", 1, 6, &metapatch_type_default, 64},
});
// The rows differ from pingpong_delay in one place, the time row, which uses the synced type and
// defaults to 6. Balance again shows first while being stored at byte 3, and its null description
// has to be handled by whatever displays it. The fixed cost is 7.2 for both variants.
constexpr auto pingpong_delay_sync_layout = metapatch_layout(pingpong_delay_sync_params);
// Byte 1 is included for send and byte 4 is left out for the synced time, so both exceptions to
// the usual run from 2 upwards meet in this list: 1, 2, 3, then 5 and 6.
constexpr uint8_t pingpong_delay_sync_targets[] = {1, 2, 3, 5, 6}; // send, dry_wet, balance, feedback, damping

// reverb
constexpr auto reverb_params = metapatch_fx_params(metapatch_fx::reverb, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"time", "Time", "TIME", "The amount of reverberation time", 1, 4, &metapatch_type_default, 38},
    {"diffusion", "Diffusion", "DIFF", "The density of the reverberation", 1, 5, &metapatch_type_default, 64},
    {"damping", "Damping", "DAMPING", "The amount of damping", 1, 6, &metapatch_type_default, 64},
});
// Bytes and positions agree from 1 to 6. Time starts at 38, below the 64 used for diffusion and
// damping, and is a plain amount of the default type, so it is not shown as a duration. The fixed
// cost is 13.0, second only to the snare drum among the fixed figures.
constexpr auto reverb_layout = metapatch_layout(reverb_params);
// The numbers equal those of delay, but from byte 5 on their meaning differs: byte 5 is diffusion
// here and feedback there. A modulation that stays on target byte 5 when the module is switched
// would act on another property of the sound.
constexpr uint8_t reverb_targets[] = {2, 3, 4, 5, 6}; // send, dry_wet, time, diffusion, damping

// granular_processor
constexpr auto granular_processor_params = metapatch_fx_params(metapatch_fx::granular_processor, {
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 64},
    {"position", "Position", "POS", "How far back in time to select grains", 1, 4, &metapatch_type_default, 64},
    {"size", "Grain size", "SIZE", "The size of the grains", 1, 5, &metapatch_type_default, 64},
    {"density", "Grain density", "DENSITY", "The amount of grains to generate", 1, 6, &metapatch_type_default, 64},
    {"random", "Randomize grains", "RANDOM", "Whether to play the grains at constant rate or at random", 0, 12, &metapatch_type_boolean, 0},
    {"shape", "Grain shape", "SHAPE", "The envelope shape of the grains (hard/smooth square, ramp up/down, triangle)", 1, 8, &metapatch_type_default, 13},
    {"diffusion", "Diffusion", "DIFF", "The amount of transient smearing in the grains", 0, 9, &metapatch_type_default, 0},
    {"reverse", "Reverse grains", "REVERSE", "Whether to reverse playback of the grains", 0, 10, &metapatch_type_boolean, 0},
    {"pitch", "Pitch", "PITCH", "The amount of transposition to apply to the grains", 1, 11, &metapatch_type_pitch_octave, 64},
    {"feedback", "Feedback", "FEEDBK", "The amount of output fed back into the input", 1, 7, &metapatch_type_default, 0},
});
// Random and feedback trade places on the panel: random is byte 7 at position 12 and feedback is
// byte 12 at position 7; the other rows keep position equal to byte. Feedback is thus shown next
// to the main grain controls while it remains the last stored byte. A new row belongs at the end
// of the list for the same reason, with any panel place given by its position. The target list
// skips 7 and 10, the two switches, but includes diffusion, which is not randomisable.
constexpr auto granular_processor_layout = metapatch_layout(granular_processor_params);
// Targets: send, dry_wet, position, size, density, shape, diffusion, pitch, feedback
constexpr uint8_t granular_processor_targets[] = {2, 3, 4, 5, 6, 8, 9, 11, 12};

} // namespace

// Module records: key, name, short name, description; groups, flag, fixed cost (percent), cost hook,
// layout; section, ordinal, reserved, stable id; parameters, targets, extra targets.
// A module with a cost hook has a fixed cost of 0: the hook alone gives its cost.
constinit const metapatch_module_t metapatch_section_fx_module[36] = {
    {"none", "None", "None", nullptr,
     nullptr, 0, 0, 0.0f, nullptr, none_layout.data(), patch_section_fx, 0, 0, 0,
     none_params.data(), none_params.size(),
     nullptr, 0,
     nullptr, 0},
    {"modal_resonator", "Modal resonator", "Modal", "Vibrating structure simulator",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_modal_resonator_cpu_load, modal_resonator_layout.data(), patch_section_fx, 1, 0, 1,
     modal_resonator_params.data(), modal_resonator_params.size(),
     modal_resonator_targets, std::size(modal_resonator_targets),
     nullptr, 0},
    {"string_resonator", "String resonator", "String", "Vibrating string",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_string_resonator_cpu_load, string_resonator_layout.data(), patch_section_fx, 2, 0, 2,
     string_resonator_params.data(), string_resonator_params.size(),
     string_resonator_targets, std::size(string_resonator_targets),
     nullptr, 0},
    {"snare_drum", "Snare drum", "Snare", "A physical model of a snare drum",
     nullptr, 0, 0, 29.0f, nullptr, snare_drum_layout.data(), patch_section_fx, 3, 0, 21,
     snare_drum_params.data(), snare_drum_params.size(),
     snare_drum_targets, std::size(snare_drum_targets),
     nullptr, 0},
    {"formant_filter", "Dirty formant filter", "FOFlt", "Old-school FoF-based formant filter",
     nullptr, 0, 0, 8.4f, nullptr, formant_filter_layout.data(), patch_section_fx, 4, 0, 30,
     formant_filter_params.data(), formant_filter_params.size(),
     formant_filter_targets, std::size(formant_filter_targets),
     nullptr, 0},
    {"comb_filter", "Comb filter", "CmbFlt", "Old-school comb filter",
     nullptr, 0, 0, 4.0f, nullptr, comb_filter_layout.data(), patch_section_fx, 5, 0, 34,
     comb_filter_params.data(), comb_filter_params.size(),
     comb_filter_targets, std::size(comb_filter_targets),
     nullptr, 0},
    {"filter_bank", "Filter bank", "FltBnk", "A bank of four band-pass filters (BP2 SVF)",
     nullptr, 0, 0, 6.0f, nullptr, filter_bank_layout.data(), patch_section_fx, 6, 0, 35,
     filter_bank_params.data(), filter_bank_params.size(),
     filter_bank_targets, std::size(filter_bank_targets),
     nullptr, 0},
    {"filter_svf", "State-variable filter", "SVF", "Two-stage resonant filter",
     nullptr, 0, 0, 5.4f, nullptr, filter_svf_layout.data(), patch_section_fx, 7, 0, 3,
     filter_svf_params.data(), filter_svf_params.size(),
     filter_svf_targets, std::size(filter_svf_targets),
     nullptr, 0},
    {"filter_ladder", "Ladder filter", "Ladder", "Four-stage resonant filter",
     nullptr, 0, 0, 7.0f, nullptr, filter_ladder_layout.data(), patch_section_fx, 8, 0, 4,
     filter_ladder_params.data(), filter_ladder_params.size(),
     filter_ladder_targets, std::size(filter_ladder_targets),
     nullptr, 0},
    {"simple_eq", "Simple EQ", "EQ", "Simple equalizer",
     nullptr, 0, 0, 3.0f, nullptr, simple_eq_layout.data(), patch_section_fx, 9, 0, 5,
     simple_eq_params.data(), simple_eq_params.size(),
     simple_eq_targets, std::size(simple_eq_targets),
     nullptr, 0},
    {"vca", "VCA", "VCA", "Voltage-controlled amplifier (decreases the level of its input signal)",
     nullptr, 0, 0, 0.4f, nullptr, vca_layout.data(), patch_section_fx, 10, 0, 17,
     vca_params.data(), vca_params.size(),
     vca_targets, std::size(vca_targets),
     nullptr, 0},
    {"tremolo", "Tremolo", "Treml", "Change the amplitude of the input in a periodic way",
     nullptr, 0, 0, 2.0f, nullptr, tremolo_layout.data(), patch_section_fx, 11, 0, 26,
     tremolo_params.data(), tremolo_params.size(),
     tremolo_targets, std::size(tremolo_targets),
     nullptr, 0},
    {"noise_gate", "Noise gate", "Gate", "Attenuates the input when the signal is below a threshold",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_noise_gate_cpu_load, noise_gate_layout.data(), patch_section_fx, 12, 0, 29,
     noise_gate_params.data(), noise_gate_params.size(),
     noise_gate_targets, std::size(noise_gate_targets),
     nullptr, 0},
    {"compressor", "Compressor", "Comp", "Compress the input signal",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_compressor_cpu_load, compressor_layout.data(), patch_section_fx, 13, 0, 28,
     compressor_params.data(), compressor_params.size(),
     compressor_targets, std::size(compressor_targets),
     nullptr, 0},
    {"booster", "Dynamics booster", "Boost", "Tame or boost the signal by compressing it",
     nullptr, 0, 0, 6.0f, nullptr, booster_layout.data(), patch_section_fx, 14, 0, 27,
     booster_params.data(), booster_params.size(),
     booster_targets, std::size(booster_targets),
     nullptr, 0},
    {"crossfader", "Cross-fader", "XFader", "Balances between two inputs",
     nullptr, 0, 0, 1.0f, nullptr, crossfader_layout.data(), patch_section_fx, 15, 0, 15,
     crossfader_params.data(), crossfader_params.size(),
     crossfader_targets, std::size(crossfader_targets),
     nullptr, 0},
    {"crossfader_drive", "Cross-fader with drive", "XFadeD", "Cross-fader with drive controls",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_crossfader_drive_cpu_load, crossfader_drive_layout.data(), patch_section_fx, 16, 0, 16,
     crossfader_drive_params.data(), crossfader_drive_params.size(),
     crossfader_drive_targets, std::size(crossfader_drive_targets),
     nullptr, 0},
    {"rotary_speaker_stereo", "Rotary speaker (stereo)", "RotryS", "Simulation of a stereo rotary speaker (affects both buses)",
     nullptr, 0, 0, 5.4f, nullptr, rotary_speaker_stereo_layout.data(), patch_section_fx, 17, 0, 24,
     rotary_speaker_stereo_params.data(), rotary_speaker_stereo_params.size(),
     rotary_speaker_stereo_targets, std::size(rotary_speaker_stereo_targets),
     nullptr, 0},
    {"saturating_amplifier", "Amplifier", "AMP", "A saturating amplifier",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_saturating_amplifier_cpu_load, saturating_amplifier_layout.data(), patch_section_fx, 18, 0, 18,
     saturating_amplifier_params.data(), saturating_amplifier_params.size(),
     saturating_amplifier_targets, std::size(saturating_amplifier_targets),
     nullptr, 0},
    {"drive", "Overdrive", "Drive", "Saturates without increasing volume",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_drive_cpu_load, drive_layout.data(), patch_section_fx, 19, 0, 19,
     drive_params.data(), drive_params.size(),
     drive_targets, std::size(drive_targets),
     nullptr, 0},
    {"bitcrusher", "Bitcrusher", "Crush", "Reduces the resolution of the audio signal",
     nullptr, 0, 0, 3.6f, nullptr, bitcrusher_layout.data(), patch_section_fx, 20, 0, 31,
     bitcrusher_params.data(), bitcrusher_params.size(),
     bitcrusher_targets, std::size(bitcrusher_targets),
     nullptr, 0},
    {"crossfolder", "Cross-folder", "XFold", "Wavefolds two inputs together",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_crossfolder_cpu_load, crossfolder_layout.data(), patch_section_fx, 21, 0, 11,
     crossfolder_params.data(), crossfolder_params.size(),
     crossfolder_targets, std::size(crossfolder_targets),
     nullptr, 0},
    {"ringmod", "Ring modulator", "RingMod", "Ring-modulates two inputs together",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_ringmod_cpu_load, ringmod_layout.data(), patch_section_fx, 22, 0, 12,
     ringmod_params.data(), ringmod_params.size(),
     ringmod_targets, std::size(ringmod_targets),
     nullptr, 0},
    {"xormod", "XOR modulator", "XOR", "XORs two inputs together bit by bit",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_xormod_cpu_load, xormod_layout.data(), patch_section_fx, 23, 0, 13,
     xormod_params.data(), xormod_params.size(),
     xormod_targets, std::size(xormod_targets),
     nullptr, 0},
    {"cmpmod", "CMP modulator", "CMP", "Cross-modulates two inputs with digital comparison operators",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_cmpmod_cpu_load, cmpmod_layout.data(), patch_section_fx, 24, 0, 14,
     cmpmod_params.data(), cmpmod_params.size(),
     cmpmod_targets, std::size(cmpmod_targets),
     nullptr, 0},
    {"chorus", "Chorus", "Chorus", "Thickens the input",
     nullptr, 0, 0, 4.2f, nullptr, chorus_layout.data(), patch_section_fx, 25, 0, 6,
     chorus_params.data(), chorus_params.size(),
     chorus_targets, std::size(chorus_targets),
     nullptr, 0},
    {"phaser", "Phaser", "Phaser", "Six-stage phase shifter",
     nullptr, 0, 0, 4.6f, nullptr, phaser_layout.data(), patch_section_fx, 26, 0, 7,
     phaser_params.data(), phaser_params.size(),
     phaser_targets, std::size(phaser_targets),
     nullptr, 0},
    {"pitch_shifter", "Pitch-shifter", "PShiftr", "Transposes the input",
     nullptr, 0, 0, 11.0f, nullptr, pitch_shifter_layout.data(), patch_section_fx, 27, 0, 8,
     pitch_shifter_params.data(), pitch_shifter_params.size(),
     pitch_shifter_targets, std::size(pitch_shifter_targets),
     nullptr, 0},
    {"rotary_speaker", "Rotary speaker", "Rotary", "Simulation of a rotary speaker",
     nullptr, 0, 0, 5.4f, nullptr, rotary_speaker_layout.data(), patch_section_fx, 28, 0, 25,
     rotary_speaker_params.data(), rotary_speaker_params.size(),
     rotary_speaker_targets, std::size(rotary_speaker_targets),
     nullptr, 0},
    {"fm_operator", "FM Operator", "FM Op", "An oscillator that can be used to build complex FM structures",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_fm_operator_cpu_load, fm_operator_layout.data(), patch_section_fx, 29, 0, 23,
     fm_operator_params.data(), fm_operator_params.size(),
     fm_operator_targets, std::size(fm_operator_targets),
     fm_operator_extra_targets, std::size(fm_operator_extra_targets)},
    {"delay", "Delay", "Delay", "Delay line with feedback and damping",
     nullptr, 0, 0, 4.4f, nullptr, delay_layout.data(), patch_section_fx, 30, 0, 9,
     delay_params.data(), delay_params.size(),
     delay_targets, std::size(delay_targets),
     nullptr, 0},
    {"delay_sync", "Delay (sync)", "Delay.S", "Delay line with feedback and damping (synced to the tempo)",
     nullptr, 0, 0, 4.4f, nullptr, delay_sync_layout.data(), patch_section_fx, 31, 0, 22,
     delay_sync_params.data(), delay_sync_params.size(),
     delay_sync_targets, std::size(delay_sync_targets),
     nullptr, 0},
    {"pingpong_delay", "Ping-pong delay", "PngDly", "Ping-pong stereo delay line (uses both buses)",
     nullptr, 0, 0, 7.2f, nullptr, pingpong_delay_layout.data(), patch_section_fx, 32, 0, 32,
     pingpong_delay_params.data(), pingpong_delay_params.size(),
     pingpong_delay_targets, std::size(pingpong_delay_targets),
     nullptr, 0},
    {"pingpong_delay_sync", "Ping-pong delay (sync)", "PingDlS", "Ping-pong stereo delay line (uses both buses, synced to the tempo)",
     nullptr, 0, 0, 7.2f, nullptr, pingpong_delay_sync_layout.data(), patch_section_fx, 33, 0, 33,
     pingpong_delay_sync_params.data(), pingpong_delay_sync_params.size(),
     pingpong_delay_sync_targets, std::size(pingpong_delay_sync_targets),
     nullptr, 0},
    {"reverb", "Reverb", "Reverb", "Mono reverberation effect",
     nullptr, 0, 0, 13.0f, nullptr, reverb_layout.data(), patch_section_fx, 34, 0, 10,
     reverb_params.data(), reverb_params.size(),
     reverb_targets, std::size(reverb_targets),
     nullptr, 0},
    {"granular_processor", "Granular processor", "Grains", "Creates audio textures by combining short segments of the input",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_granular_processor_cpu_load, granular_processor_layout.data(), patch_section_fx, 35, 0, 20,
     granular_processor_params.data(), granular_processor_params.size(),
     granular_processor_targets, std::size(granular_processor_targets),
     nullptr, 0},
};

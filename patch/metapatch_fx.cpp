// The effect modules, indexed by module ordinal (byte 0 of an effect slot).
// Byte 0 of every slot is parameter 0 `type`, the module ordinal (never randomised, display position 0,
// default 0). Each module carries its own `type` record, since a parameter record names its module, so
// that parameter k is always byte k.
// Byte 1 selects the bus of every effect except the two ping-pong delays (send) and the stereo
// rotary speaker (three-way input bus).

#include "patch/metapatch.h"
#include "patch/metapatch_cost.h"
#include "patch/metapatch_types.h"

#include <iterator>

namespace {

constexpr uint8_t xx = metapatch_empty_cell;

// Parameter records: key, name, short name, description, randomisable, display position, module ordinal,
// byte index, value type, default byte. Layouts map a display position to a byte; xx marks an empty cell.
// Target entries below 32 are bytes, 32 + k is extra target k.

// none
constexpr metapatch_param_t none_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 0, 0, &metapatch_type_fx_type, 0},
};
constexpr uint8_t none_layout[32] = {
     0, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};

// modal_resonator
constexpr metapatch_param_t modal_resonator_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 1, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 1, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, 1, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 1, 3, &metapatch_type_fx_dry_wet, 64},
    {"structure", "Harmonic structure", "STRUCT", "The nature of the structure (plate, bar, string)", 1, 4, 1, 4, &metapatch_type_default, 64},
    {"brightness", "Brightness", "BRIGHT", "The type of material (nylon, wood, steel, glass)", 1, 5, 1, 5, &metapatch_type_default, 64},
    {"damping", "Damping", "DAMPING", "The amount of damping on the material, making the sound decay slower or faster", 1, 6, 1, 6, &metapatch_type_default, 64},
    {"position", "Position", "POSITION", "The position of the excitation point on the structure", 1, 7, 1, 7, &metapatch_type_default, 64},
    {"voices", "Voice count", "VOICES", "The number of voices", 0, 8, 1, 8, &metapatch_type_modal_resonator_voice_count, 1},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 9, 1, 9, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the effect", 0, 10, 1, 10, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the effect", 0, 11, 1, 11, &metapatch_type_pitch_fine, 64},
    {"quality", "Quality", "QUALITY", "Changes sound quality", 0, 12, 1, 12, &metapatch_type_modal_resonator_quality, 0},
};
constexpr uint8_t modal_resonator_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, 12, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: send, dry_wet, structure, brightness, damping, position, semitone, fine
constexpr uint8_t modal_resonator_targets[] = {2, 3, 4, 5, 6, 7, 10, 11};

// string_resonator
constexpr metapatch_param_t string_resonator_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 2, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 2, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, 2, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 2, 3, &metapatch_type_fx_dry_wet, 64},
    {"structure", "Structure", "STRUCT", "Accentuates the non-linear response of the string", 1, 4, 2, 4, &metapatch_type_default, 0},
    {"brightness", "Brightness", "BRIGHT", "The brightness of the input", 1, 5, 2, 5, &metapatch_type_default, 64},
    {"damping", "Damping", "DAMPING", "The amount of damping on the string, making the sound decay slower or faster", 1, 6, 2, 6, &metapatch_type_default, 64},
    {"position", "Position", "POSITION", "The position of the excitation point on the strings", 1, 7, 2, 7, &metapatch_type_default, 64},
    {"voices", "Voice count", "VOICES", "The number of voices", 0, 8, 2, 8, &metapatch_type_string_resonator_voice_count, 1},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 9, 2, 9, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the effect", 0, 10, 2, 10, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the effect", 0, 11, 2, 11, &metapatch_type_pitch_fine, 64},
};
constexpr uint8_t string_resonator_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: send, dry_wet, structure, brightness, damping, position, semitone, fine
constexpr uint8_t string_resonator_targets[] = {2, 3, 4, 5, 6, 7, 10, 11};

// snare_drum
constexpr metapatch_param_t snare_drum_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 3, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 3, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, 3, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 3, 3, &metapatch_type_fx_dry_wet, 64},
    {"tuning", "Head tuning", "TUNING", "The amount of tension on the drum head", 1, 4, 3, 4, &metapatch_type_default, 64},
    {"buzz", "Buzz", "BUZZ", "The amount of tension of the rattle on the snare head", 1, 5, 3, 5, &metapatch_type_default, 25},
    {"damping", "Damping", "DAMPING", "The amount of damping on high (left) or low (right) frequencies", 1, 6, 3, 6, &metapatch_type_bidirectional, 114},
    {"distance", "Position", "POS", "The position of the hit on the drum head", 1, 7, 3, 7, &metapatch_type_default, 0},
};
constexpr uint8_t snare_drum_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t snare_drum_targets[] = {2, 3, 4, 5, 6, 7}; // send, dry_wet, tuning, buzz, damping, distance

// formant_filter
constexpr metapatch_param_t formant_filter_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 4, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 4, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, 4, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 4, 3, &metapatch_type_fx_dry_wet, 64},
    {"vowel", "Vowel", "VOWEL", "A -> E -> I -> O -> U", 1, 4, 4, 4, &metapatch_type_default, 64},
    {"age", "Age", "AGE", "Old -> Young", 1, 5, 4, 5, &metapatch_type_default, 64},
};
constexpr uint8_t formant_filter_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t formant_filter_targets[] = {2, 3, 4, 5}; // send, dry_wet, vowel, age

// comb_filter
constexpr metapatch_param_t comb_filter_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 5, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 5, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, 5, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 5, 3, &metapatch_type_fx_dry_wet, 64},
    {"feedback", "Delay feedback", "FEEDBK", "Negative -> Positive", 1, 4, 5, 4, &metapatch_type_default, 64},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 5, 5, 5, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the effect", 0, 6, 5, 6, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the effect", 0, 7, 5, 7, &metapatch_type_pitch_fine, 64},
};
constexpr uint8_t comb_filter_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t comb_filter_targets[] = {2, 3, 4, 6, 7}; // send, dry_wet, feedback, semitone, fine

// filter_bank
constexpr metapatch_param_t filter_bank_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 6, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 6, 1, &metapatch_type_bus, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 2, 6, 2, &metapatch_type_pitch_source, 1},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 6, 3, &metapatch_type_fx_dry_wet, 127},
    {"semitone_1", "Filter 1 Pitch (semitones)", "SEMI1", "The pitch correction of the first filter relative to the pitch source", 0, 4, 6, 4, &metapatch_type_pitch_semitone, 64},
    {"semitone_2", "Filter 2 Pitch (semitones)", "SEMI2", "The pitch correction of the second filter relative to the pitch source", 0, 5, 6, 5, &metapatch_type_pitch_semitone, 64},
    {"semitone_3", "Filter 3 Pitch (semitones)", "SEMI3", "The pitch correction of the third filter relative to the pitch source", 0, 6, 6, 6, &metapatch_type_pitch_semitone, 64},
    {"semitone_4", "Filter 4 Pitch (semitones)", "SEMI4", "The pitch correction of the fourth filter relative to the pitch source", 0, 7, 6, 7, &metapatch_type_pitch_semitone, 64},
    {"fine_1", "Filter 1 Pitch (fine)", "FINE1", "The pitch correction of the first filter relative to the pitch source", 0, 8, 6, 8, &metapatch_type_pitch_semitone, 64},
    {"fine_2", "Filter 2 Pitch (fine)", "FINE2", "The pitch correction of the second filter relative to the pitch source", 0, 9, 6, 9, &metapatch_type_pitch_semitone, 64},
    {"fine_3", "Filter 3 Pitch (fine)", "FINE3", "The pitch correction of the third filter relative to the pitch source", 0, 10, 6, 10, &metapatch_type_pitch_semitone, 64},
    {"fine_4", "Filter 4 Pitch (fine)", "FINE4", "The pitch correction of the fourth filter relative to the pitch source", 0, 11, 6, 11, &metapatch_type_pitch_semitone, 64},
    {"resonance_1", "Filter 1 Resonance", "RESO1", "The resonance of the first filter", 0, 12, 6, 12, &metapatch_type_default, 32},
    {"resonance_2", "Filter 2 Resonance", "RESO2", "The resonance of the second filter", 0, 13, 6, 13, &metapatch_type_default, 32},
    {"resonance_3", "Filter 3 Resonance", "RESO3", "The resonance of the third filter", 0, 14, 6, 14, &metapatch_type_default, 32},
    {"resonance_4", "Filter 4 Resonance", "RESO4", "The resonance of the fourth filter", 0, 15, 6, 15, &metapatch_type_default, 32},
    {"level_1", "Filter 1 Gain", "LEVEL1", "The output gain of the first filter", 0, 16, 6, 16, &metapatch_type_gain, 32},
    {"level_2", "Filter 2 Gain", "LEVEL2", "The output gain of the second filter", 0, 17, 6, 17, &metapatch_type_gain, 32},
    {"level_3", "Filter 3 Gain", "LEVEL3", "The output gain of the third filter", 0, 18, 6, 18, &metapatch_type_gain, 32},
    {"level_4", "Filter 4 Gain", "LEVEL4", "The output gain of the fourth filter", 0, 19, 6, 19, &metapatch_type_gain, 32},
};
constexpr uint8_t filter_bank_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, 12, 13, 14, 15,
    16, 17, 18, 19, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets:
//   dry_wet, semitone_1, semitone_2, semitone_3, semitone_4, fine_1, fine_2, fine_3, fine_4, resonance_1,
//   resonance_2, resonance_3, resonance_4, level_1, level_2, level_3, level_4
constexpr uint8_t filter_bank_targets[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

// filter_svf
constexpr metapatch_param_t filter_svf_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 7, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 7, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 7, 2, &metapatch_type_fx_dry_wet, 127},
    {"mode", "Filter mode", "MODE", "The type of filter reponse", 0, 4, 7, 3, &metapatch_type_filter_svf_mode, 0},
    {"cutoff", "Cutoff frequency", "CUTOFF", "The cutoff frequency of the filter", 1, 5, 7, 4, &metapatch_type_filter_cutoff, 64},
    {"resonance", "Resonance", "RESO", "The resonance of the filter", 1, 6, 7, 5, &metapatch_type_default, 0},
    {"keyfollow", "Keyfollow", "K.FOLLOW", "The amount by which the filter cutoff follows the controller's pitch", 0, 7, 7, 6, &metapatch_type_keyfollow, 64},
};
constexpr uint8_t filter_svf_layout[32] = {
     0,  1, xx,  2,  3,  4,  5,  6, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t filter_svf_targets[] = {2, 4, 5, 6}; // dry_wet, cutoff, resonance, keyfollow

// filter_ladder
constexpr metapatch_param_t filter_ladder_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 8, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 8, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 8, 2, &metapatch_type_fx_dry_wet, 127},
    {"mode", "Filter mode", "MODE", "The type of filter reponse", 0, 4, 8, 3, &metapatch_type_filter_ladder_mode, 0},
    {"cutoff", "Cutoff frequency", "CUTOFF", "The cutoff frequency of the filter", 1, 5, 8, 4, &metapatch_type_filter_cutoff, 64},
    {"resonance", "Resonance", "RESO", "The resonance of the filter", 1, 6, 8, 5, &metapatch_type_default, 0},
    {"keyfollow", "Keyfollow", "K.FOLLOW", "The amount by which the filter cutoff follows the controller's pitch", 0, 7, 8, 6, &metapatch_type_keyfollow, 64},
};
constexpr uint8_t filter_ladder_layout[32] = {
     0,  1, xx,  2,  3,  4,  5,  6, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t filter_ladder_targets[] = {2, 4, 5, 6}; // dry_wet, cutoff, resonance, keyfollow

// simple_eq
constexpr metapatch_param_t simple_eq_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 9, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 9, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, 9, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 9, 3, &metapatch_type_fx_dry_wet, 64},
    {"low_pass", "Low-pass", "LOWPASS", "The low-pass filter frequency", 1, 4, 9, 4, &metapatch_type_default, 127},
    {"high_pass", "High-pass", "HIPASS", "The high-pass filter frequency", 1, 5, 9, 5, &metapatch_type_default, 127},
    {"peak", "Peak frequency", "PEAKFRQ", "The peaking filter frequency", 0, 6, 9, 6, &metapatch_type_default, 127},
    {"peak_q", "Peak Q", "PEAK.Q", "The peaking filter Q factor", 0, 10, 9, 7, &metapatch_type_default, 0},
    {"peak_gain", "Peak gain", "PEAKGAIN", "The peaking filter gain", 0, 11, 9, 8, &metapatch_type_default, 64},
};
constexpr uint8_t simple_eq_layout[32] = {
     0,  1,  2,  3,  4,  5,  6, xx, xx, xx,  7,  8, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: send, dry_wet, low_pass, high_pass, peak, peak_q, peak_gain
constexpr uint8_t simple_eq_targets[] = {2, 3, 4, 5, 6, 7, 8};

// vca
constexpr metapatch_param_t vca_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 10, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 10, 1, &metapatch_type_bus, 0},
    {"level", "Level", "LEVEL", "The level of the input signal", 1, 2, 10, 2, &metapatch_type_default, 64},
};
constexpr uint8_t vca_layout[32] = {
     0,  1,  2, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t vca_targets[] = {2}; // level

// tremolo
constexpr metapatch_param_t tremolo_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 11, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 11, 1, &metapatch_type_bus, 0},
    {"speed", "Rotation speed", "SPEED", "The speed at which the amplitude changes", 1, 2, 11, 2, &metapatch_type_default, 64},
    {"amount", "Amount", "AMOUNT", "The amount of amplitude modulation", 1, 3, 11, 3, &metapatch_type_default, 64},
};
constexpr uint8_t tremolo_layout[32] = {
     0,  1,  2,  3, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tremolo_targets[] = {2, 3}; // speed, amount

// noise_gate
constexpr metapatch_param_t noise_gate_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 12, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 12, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 12, 2, &metapatch_type_fx_dry_wet, 127},
    {"sidechain", "Sidechain", "SIDECH", "Whether to use the other bus as a sidechain input", 0, 2, 12, 3, &metapatch_type_boolean, 0},
    {"threshold", "Threshold level", "THRESH", "The level over which the gate opens", 0, 4, 12, 4, &metapatch_type_compressor_threshold, 64},
    {"attack", "Attack time", "ATTACK", "The time to reach the input level when the gate opens", 0, 5, 12, 5, &metapatch_type_noise_gate_attack_time, 4},
    {"hold", "Hold time", "HOLD", "The minimum time during which the gate stays open", 0, 6, 12, 6, &metapatch_type_noise_gate_hold_time, 64},
    {"release", "Release time", "RELEASE", "The time to reach the attenuation level when the gate closes", 0, 7, 12, 7, &metapatch_type_noise_gate_release_time, 89},
    {"hysteresis", "Hysteresis amount", "HYST", "The difference between the threshold and the level under which the gate closes", 0, 8, 12, 8, &metapatch_type_noise_gate_hysteresis, 64},
    {"attenuation", "Attenuation level", "ATTN", "The level of attenuation applied when the gate is closed", 0, 9, 12, 9, &metapatch_type_compressor_threshold, 0},
    {"inverted", "Invert", "INVERT", "Whether to invert the gate", 0, 11, 12, 10, &metapatch_type_boolean, 0},
    {"lookahead", "Lookahead time", "LOOKAHD", "The time by which the input is delayed so the gate can act ahead of transients", 0, 10, 12, 11, &metapatch_type_noise_gate_lookahead, 0},
};
constexpr uint8_t noise_gate_layout[32] = {
     0,  1,  3,  2,  4,  5,  6,  7,  8,  9, 11, 10, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: dry_wet, threshold, attack, hold, release, hysteresis, attenuation
constexpr uint8_t noise_gate_targets[] = {2, 4, 5, 6, 7, 8, 9};

// compressor
constexpr metapatch_param_t compressor_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 13, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 13, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 13, 2, &metapatch_type_fx_dry_wet, 127},
    {"sidechain", "Sidechain", "SIDECH", "Whether to use the other bus as a sidechain input", 0, 2, 13, 3, &metapatch_type_boolean, 0},
    {"threshold", "Threshold level", "THRESH", "The level above which compression will occur", 0, 4, 13, 4, &metapatch_type_compressor_threshold, 95},
    {"ratio", "Compression ratio", "RATIO", "The amount of compression", 1, 5, 13, 5, &metapatch_type_compressor_ratio, 64},
    {"attack", "Attack time", "ATTACK", "The time for compression to start reacting when above the threshold", 0, 6, 13, 6, &metapatch_type_compressor_attack_time, 4},
    {"release", "Release time", "RELEASE", "The time for compression to stop reacting when below the threshold", 0, 7, 13, 7, &metapatch_type_compressor_release_time, 32},
    {"knee_width", "Knee width", "KNEE", "Makes compression happen more gradually around the threshold point", 0, 8, 13, 8, &metapatch_type_compressor_knee_width, 0},
    {"makeup_gain", "Makeup gain", "MAKEUP", "Recovers the amount of level lost by compression", 1, 9, 13, 9, &metapatch_type_compressor_makeup_gain, 0},
    {"lookahead", "Lookahead time", "LOOKAHD", "The time by which the input is delayed so compression can act ahead of transients", 0, 10, 13, 10, &metapatch_type_compressor_lookahead, 0},
};
constexpr uint8_t compressor_layout[32] = {
     0,  1,  3,  2,  4,  5,  6,  7,  8,  9, 10, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: dry_wet, threshold, ratio, attack, release, knee_width, makeup_gain
constexpr uint8_t compressor_targets[] = {2, 4, 5, 6, 7, 8, 9};

// booster
constexpr metapatch_param_t booster_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 14, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 14, 1, &metapatch_type_bus, 0},
    {"sensitivity", "Sensitivity", "SENS", "Whether the booster reacts to soft signals.", 1, 2, 14, 2, &metapatch_type_default, 64},
    {"boost", "Boost amount", "AMOUNT", "Tames the signal to the left, boosts it to the right", 1, 3, 14, 3, &metapatch_type_booster_amount, 64},
};
constexpr uint8_t booster_layout[32] = {
     0,  1,  2,  3, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t booster_targets[] = {2, 3}; // sensitivity, boost

// crossfader
constexpr metapatch_param_t crossfader_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 15, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 15, 1, &metapatch_type_bus, 0},
    {"mix", "Mix", "MIX", "The cross-fading amount (this bus on the left, the other bus on the right)", 1, 3, 15, 2, &metapatch_type_default, 64},
};
constexpr uint8_t crossfader_layout[32] = {
     0,  1, xx,  2, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t crossfader_targets[] = {2}; // mix

// crossfader_drive
constexpr metapatch_param_t crossfader_drive_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 16, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 16, 1, &metapatch_type_bus, 0},
    {"gain", "Gain", "GAIN", "The gain applied to the input signal on this bus", 1, 2, 16, 2, &metapatch_type_gain, 32},
    {"gain2", "Gain 2", "GAIN2", "The gain applied to the input signal on the other bus", 1, 6, 16, 3, &metapatch_type_gain, 32},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 7, 16, 4, &metapatch_type_fx_dry_wet, 127},
    {"mix", "Mix", "MIX", "The amount of cross-fading after applying drive (this bus on the left, the other bus on the right)", 1, 3, 16, 5, &metapatch_type_default, 64},
    {"oversampling", "Oversampling", "OVERSPL", "The oversampling factor", 0, 5, 16, 6, &metapatch_type_oversampling, 0},
};
constexpr uint8_t crossfader_drive_layout[32] = {
     0,  1,  2,  5, xx,  6,  3,  4, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t crossfader_drive_targets[] = {2, 3, 4, 5}; // gain, gain2, dry_wet, mix

// rotary_speaker_stereo
constexpr metapatch_param_t rotary_speaker_stereo_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 17, 0, &metapatch_type_fx_type, 0},
    {"input_bus", "Bus for input", "BUS", nullptr, 0, 1, 17, 1, &metapatch_type_bus_with_both, 0},
    {"speed", "Rotation speed", "SPEED", "The speed of the rotating speakers", 1, 2, 17, 2, &metapatch_type_default, 64},
    {"amount", "Amount", "AMOUNT", "The intensity of the effect", 1, 3, 17, 3, &metapatch_type_default, 64},
};
constexpr uint8_t rotary_speaker_stereo_layout[32] = {
     0,  1,  2,  3, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t rotary_speaker_stereo_targets[] = {2, 3}; // speed, amount

// saturating_amplifier
constexpr metapatch_param_t saturating_amplifier_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 18, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 18, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 18, 2, &metapatch_type_fx_dry_wet, 64},
    {"gain", "Gain", "GAIN", "The gain applied to the input signal", 1, 2, 18, 3, &metapatch_type_gain, 32},
    {"oversampling", "Oversampling", "OVERSPL", "The oversampling factor", 0, 4, 18, 4, &metapatch_type_oversampling, 0},
};
constexpr uint8_t saturating_amplifier_layout[32] = {
     0,  1,  3,  2,  4, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t saturating_amplifier_targets[] = {2, 3}; // dry_wet, gain

// drive
constexpr metapatch_param_t drive_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 19, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 19, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 19, 2, &metapatch_type_fx_dry_wet, 64},
    {"drive", "Drive", "DRIVE", "The level of overdrive applied to the input signal", 1, 2, 19, 3, &metapatch_type_default, 64},
    {"oversampling", "Oversampling", "OVERSPL", "The oversampling factor", 0, 4, 19, 4, &metapatch_type_oversampling, 0},
};
constexpr uint8_t drive_layout[32] = {
     0,  1,  3,  2,  4, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t drive_targets[] = {2, 3}; // dry_wet, drive

// bitcrusher
constexpr metapatch_param_t bitcrusher_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 20, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 20, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 20, 2, &metapatch_type_fx_dry_wet, 64},
    {"depth", "Depth", "DEPTH", "The resolution of the output signal", 1, 2, 20, 3, &metapatch_type_bitcrusher_depth, 64},
    {"reduction", "Sample rate reduction", "REDUX", "The downsampling factor of the output signal", 0, 4, 20, 4, &metapatch_type_bitcrusher_reduction, 0},
};
constexpr uint8_t bitcrusher_layout[32] = {
     0,  1,  3,  2,  4, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t bitcrusher_targets[] = {2, 3, 4}; // dry_wet, depth, reduction

// crossfolder
constexpr metapatch_param_t crossfolder_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 21, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 21, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 21, 2, &metapatch_type_fx_dry_wet, 64},
    {"gain", "Gain", "GAIN", "The gain applied to the input signal on this bus", 1, 2, 21, 3, &metapatch_type_gain, 32},
    {"gain2", "Gain 2", "GAIN2", "The gain applied to the input signal on the other bus", 1, 6, 21, 4, &metapatch_type_gain, 32},
    {"fold", "Wavefold amount", "FOLD", "The amount of wavefolding of both signals", 1, 4, 21, 5, &metapatch_type_default, 64},
    {"oversampling", "Oversampling", "OVERSPL", "The oversampling factor", 0, 5, 21, 6, &metapatch_type_oversampling, 0},
};
constexpr uint8_t crossfolder_layout[32] = {
     0,  1,  3,  2,  5,  6,  4, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t crossfolder_targets[] = {2, 3, 4, 5}; // dry_wet, gain, gain2, fold

// ringmod
constexpr metapatch_param_t ringmod_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 22, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 22, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 22, 2, &metapatch_type_fx_dry_wet, 64},
    {"gain", "Gain", "GAIN", "The gain applied to the input signal on this bus", 1, 2, 22, 3, &metapatch_type_gain, 32},
    {"gain2", "Gain 2", "GAIN2", "The gain applied to the input signal on the other bus", 1, 6, 22, 4, &metapatch_type_gain, 32},
    {"boost", "Gain boost", "BOOST", "The amount of gain applied to the resulting signal", 1, 4, 22, 5, &metapatch_type_default, 64},
    {"analog", "Analog", "ANALOG", "Whether ring-modulation is analog or digital", 1, 7, 22, 6, &metapatch_type_boolean, 0},
    {"oversampling", "Oversampling", "OVERSPL", "The oversampling factor", 0, 5, 22, 7, &metapatch_type_oversampling, 0},
};
constexpr uint8_t ringmod_layout[32] = {
     0,  1,  3,  2,  5,  7,  4,  6, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t ringmod_targets[] = {2, 3, 4, 5}; // dry_wet, gain, gain2, boost

// xormod
constexpr metapatch_param_t xormod_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 23, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 23, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 23, 2, &metapatch_type_fx_dry_wet, 64},
    {"gain", "Gain", "GAIN", "The gain applied to the input signal on this bus", 1, 2, 23, 3, &metapatch_type_gain, 32},
    {"gain2", "Gain 2", "GAIN2", "The gain applied to the input signal on the other bus", 1, 6, 23, 4, &metapatch_type_gain, 32},
    {"bits", "Bits to XOR", "BITS", "Selects which bits are XOR'ed together", 1, 4, 23, 5, &metapatch_type_default, 64},
    {"oversampling", "Oversampling", "OVERSPL", "The oversampling factor", 0, 5, 23, 6, &metapatch_type_oversampling, 0},
};
constexpr uint8_t xormod_layout[32] = {
     0,  1,  3,  2,  5,  6,  4, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t xormod_targets[] = {2, 3, 4, 5}; // dry_wet, gain, gain2, bits

// cmpmod
constexpr metapatch_param_t cmpmod_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 24, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 24, 1, &metapatch_type_bus, 0},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 24, 2, &metapatch_type_fx_dry_wet, 64},
    {"gain", "Gain", "GAIN", "The gain applied to the input signal on this bus", 1, 2, 24, 3, &metapatch_type_gain, 32},
    {"gain2", "Gain 2", "GAIN2", "The gain applied to the input signal on the other bus", 1, 6, 24, 4, &metapatch_type_gain, 32},
    {"comparison_operator", "Operator", "OP", "Selects the comparison operator to use", 1, 4, 24, 5, &metapatch_type_default, 64},
    {"oversampling", "Oversampling", "OVERSPL", "The oversampling factor", 0, 5, 24, 6, &metapatch_type_oversampling, 0},
};
constexpr uint8_t cmpmod_layout[32] = {
     0,  1,  3,  2,  5,  6,  4, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t cmpmod_targets[] = {2, 3, 4, 5}; // dry_wet, gain, gain2, comparison_operator

// chorus
constexpr metapatch_param_t chorus_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 25, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 25, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, 25, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 25, 3, &metapatch_type_fx_dry_wet, 64},
    {"time", "Delay time", "TIME", "The time between the original and the delayed signal", 1, 4, 25, 4, &metapatch_type_chorus_time, 64},
    {"feedback", "Feedback", "FEEDBK", "The amount of feedback from the delayed signal", 1, 5, 25, 5, &metapatch_type_default, 0},
    {"modulation_rate", "Modulation rate", "MOD.RATE", "The speed of the oscillator modulating delay time", 1, 6, 25, 6, &metapatch_type_chorus_rate, 64},
    {"modulation_amount", "Modulation amount", "MOD.AMT", "The intensity of the modulation of the delay time", 1, 7, 25, 7, &metapatch_type_default, 0},
};
constexpr uint8_t chorus_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: send, dry_wet, time, feedback, modulation_rate, modulation_amount
constexpr uint8_t chorus_targets[] = {2, 3, 4, 5, 6, 7};

// phaser
constexpr metapatch_param_t phaser_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 26, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 26, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, 26, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 26, 3, &metapatch_type_fx_dry_wet, 64},
    {"rate", "Rate", "RATE", "The speed of phase shifting", 1, 4, 26, 4, &metapatch_type_chorus_rate, 64},
    {"feedback", "Feedback", "FEEDBK", "The amount of feedback from the phase-shifted signals", 1, 5, 26, 5, &metapatch_type_default, 0},
};
constexpr uint8_t phaser_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t phaser_targets[] = {2, 3, 4, 5}; // send, dry_wet, rate, feedback

// pitch_shifter
constexpr metapatch_param_t pitch_shifter_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 27, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 27, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, 27, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 27, 3, &metapatch_type_fx_dry_wet, 64},
    {"pitch", "Pitch", "PITCH", "The relative pitch for the shifted signal", 1, 4, 27, 4, &metapatch_type_pitch_octave, 64},
    {"time", "Window time", "TIME", "The time of the window over which to shift the signal", 1, 5, 27, 5, &metapatch_type_pitch_shifter_time, 64},
};
constexpr uint8_t pitch_shifter_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t pitch_shifter_targets[] = {2, 3, 4, 5}; // send, dry_wet, pitch, time

// rotary_speaker
constexpr metapatch_param_t rotary_speaker_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 28, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 28, 1, &metapatch_type_bus, 0},
    {"speed", "Rotation speed", "SPEED", "The speed of the rotating speakers", 1, 2, 28, 2, &metapatch_type_default, 64},
    {"amount", "Amount", "AMOUNT", "The intensity of the effect", 1, 3, 28, 3, &metapatch_type_fx_dry_wet, 64},
};
constexpr uint8_t rotary_speaker_layout[32] = {
     0,  1,  2,  3, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t rotary_speaker_targets[] = {2, 3}; // speed, amount

// fm_operator
constexpr metapatch_param_t fm_operator_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 29, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 29, 1, &metapatch_type_bus, 0},
    {"modulation_index", "Modulation index", "INDEX", nullptr, 1, 2, 29, 2, &metapatch_type_default, 64},
    {"scale", "Modulation scale", "SCALE", "The scale factor applied to the modulation index", 1, 3, 29, 3, &metapatch_type_fm_operator_scale, 8},
    {"waveform", "Waveform", "WAVE", "The waveform to use (sine, triangle, sawtooth, square, pulse)", 1, 4, 29, 4, &metapatch_type_va_waveform, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 5, 29, 5, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the effect", 0, 6, 29, 6, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the effect", 0, 7, 29, 7, &metapatch_type_pitch_fine, 64},
    {"selfmod", "Self-modulation", "SELFMOD", "The amount to which the oscillator modulates itself", 1, 8, 29, 8, &metapatch_type_default, 0},
    {"damping", "Damping", "DAMP", "Limits the modulation index of higher notes", 1, 9, 29, 9, &metapatch_type_default, 0},
    {"through_zero", "Through-zero", "TZ", "Whether the operator can support negative frequencies", 0, 10, 29, 10, &metapatch_type_boolean, 1},
    {"oversampling", "Oversampling", "OVERSPL", "The oversampling factor", 0, 11, 29, 11, &metapatch_type_oversampling, 0},
};
constexpr uint8_t fm_operator_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: expression, modulation_index, scale, waveform, semitone, fine, selfmod, damping
constexpr uint8_t fm_operator_targets[] = {32, 2, 3, 4, 6, 7, 8, 9};
constexpr metapatch_extra_target_t fm_operator_extra_targets[] = {
    {"expression", "Expression", "Expr", nullptr, &metapatch_type_default},
};

// delay
constexpr metapatch_param_t delay_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 30, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 30, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, 30, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 30, 3, &metapatch_type_fx_dry_wet, 64},
    {"time", "Delay time", "TIME", "The time between the original and the delayed signal", 1, 4, 30, 4, &metapatch_type_delay_time, 64},
    {"feedback", "Feedback", "FEEDBK", "The amount of feedback from the delayed signal", 1, 5, 30, 5, &metapatch_type_default, 64},
    {"damping", "Damping", "DAMPING", "The amount of damping of the feedback signal", 1, 6, 30, 6, &metapatch_type_default, 64},
};
constexpr uint8_t delay_layout[32] = {
     0,  1,  2,  3,  4,  5,  6, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t delay_targets[] = {2, 3, 4, 5, 6}; // send, dry_wet, time, feedback, damping

// delay_sync
constexpr metapatch_param_t delay_sync_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 31, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 31, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, 31, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 31, 3, &metapatch_type_fx_dry_wet, 64},
    {"time", "Delay time", "TIME", "The time between the original and the delayed signal", 1, 4, 31, 4, &metapatch_type_time_sync, 6},
    {"feedback", "Feedback", "FEEDBK", "The amount of feedback from the delayed signal", 1, 5, 31, 5, &metapatch_type_default, 64},
    {"damping", "Damping", "DAMPING", "The amount of damping of the feedback signal", 1, 6, 31, 6, &metapatch_type_default, 64},
};
constexpr uint8_t delay_sync_layout[32] = {
     0,  1,  2,  3,  4,  5,  6, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t delay_sync_targets[] = {2, 3, 5, 6}; // send, dry_wet, feedback, damping

// pingpong_delay
constexpr metapatch_param_t pingpong_delay_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 32, 0, &metapatch_type_fx_type, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, 32, 1, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 32, 2, &metapatch_type_fx_dry_wet, 64},
    {"balance", "Bus balance", "BALANCE", nullptr, 0, 1, 32, 3, &metapatch_type_bus_balance, 0},
    {"time", "Delay time", "TIME", "The time between the original and the delayed signal", 1, 4, 32, 4, &metapatch_type_delay_time, 64},
    {"feedback", "Feedback", "FEEDBK", "The amount of feedback from the delayed signal", 1, 5, 32, 5, &metapatch_type_default, 64},
    {"damping", "Damping", "DAMPING", "The amount of damping of the feedback signal", 1, 6, 32, 6, &metapatch_type_default, 64},
};
constexpr uint8_t pingpong_delay_layout[32] = {
     0,  3,  1,  2,  4,  5,  6, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t pingpong_delay_targets[] = {1, 2, 3, 4, 5, 6}; // send, dry_wet, balance, time, feedback, damping

// pingpong_delay_sync
constexpr metapatch_param_t pingpong_delay_sync_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 33, 0, &metapatch_type_fx_type, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, 33, 1, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 33, 2, &metapatch_type_fx_dry_wet, 64},
    {"balance", "Bus balance", "BALANCE", nullptr, 0, 1, 33, 3, &metapatch_type_bus_balance, 0},
    {"time", "Delay time", "TIME", "The time between the original and the delayed signal", 1, 4, 33, 4, &metapatch_type_time_sync, 6},
    {"feedback", "Feedback", "FEEDBK", "The amount of feedback from the delayed signal", 1, 5, 33, 5, &metapatch_type_default, 64},
    {"damping", "Damping", "DAMPING", "The amount of damping of the feedback signal", 1, 6, 33, 6, &metapatch_type_default, 64},
};
constexpr uint8_t pingpong_delay_sync_layout[32] = {
     0,  3,  1,  2,  4,  5,  6, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t pingpong_delay_sync_targets[] = {1, 2, 3, 5, 6}; // send, dry_wet, balance, feedback, damping

// reverb
constexpr metapatch_param_t reverb_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 34, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 34, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, 34, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 34, 3, &metapatch_type_fx_dry_wet, 64},
    {"time", "Time", "TIME", "The amount of reverberation time", 1, 4, 34, 4, &metapatch_type_default, 38},
    {"diffusion", "Diffusion", "DIFF", "The density of the reverberation", 1, 5, 34, 5, &metapatch_type_default, 64},
    {"damping", "Damping", "DAMPING", "The amount of damping", 1, 6, 34, 6, &metapatch_type_default, 64},
};
constexpr uint8_t reverb_layout[32] = {
     0,  1,  2,  3,  4,  5,  6, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t reverb_targets[] = {2, 3, 4, 5, 6}; // send, dry_wet, time, diffusion, damping

// granular_processor
constexpr metapatch_param_t granular_processor_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 35, 0, &metapatch_type_fx_type, 0},
    {"bus", "Bus", "BUS", "Whether to apply the effect on the Main or Aux bus", 0, 1, 35, 1, &metapatch_type_bus, 0},
    {"send", "Send", "SEND", "The level of input sent into the effect", 0, 2, 35, 2, &metapatch_type_default, 127},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, 35, 3, &metapatch_type_fx_dry_wet, 64},
    {"position", "Position", "POS", "How far back in time to select grains", 1, 4, 35, 4, &metapatch_type_default, 64},
    {"size", "Grain size", "SIZE", "The size of the grains", 1, 5, 35, 5, &metapatch_type_default, 64},
    {"density", "Grain density", "DENSITY", "The amount of grains to generate", 1, 6, 35, 6, &metapatch_type_default, 64},
    {"random", "Randomize grains", "RANDOM", "Whether to play the grains at constant rate or at random", 0, 12, 35, 7, &metapatch_type_boolean, 0},
    {"shape", "Grain shape", "SHAPE", "The envelope shape of the grains (hard/smooth square, ramp up/down, triangle)", 1, 8, 35, 8, &metapatch_type_default, 13},
    {"diffusion", "Diffusion", "DIFF", "The amount of transient smearing in the grains", 0, 9, 35, 9, &metapatch_type_default, 0},
    {"reverse", "Reverse grains", "REVERSE", "Whether to reverse playback of the grains", 0, 10, 35, 10, &metapatch_type_boolean, 0},
    {"pitch", "Pitch", "PITCH", "The amount of transposition to apply to the grains", 1, 11, 35, 11, &metapatch_type_pitch_octave, 64},
    {"feedback", "Feedback", "FEEDBK", "The amount of output fed back into the input", 1, 7, 35, 12, &metapatch_type_default, 0},
};
constexpr uint8_t granular_processor_layout[32] = {
     0,  1,  2,  3,  4,  5,  6, 12,  8,  9, 10, 11,  7, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: send, dry_wet, position, size, density, shape, diffusion, pitch, feedback
constexpr uint8_t granular_processor_targets[] = {2, 3, 4, 5, 6, 8, 9, 11, 12};

} // namespace

// Module records: key, name, short name, description; groups, flag, fixed cost (percent), cost hook,
// layout; section, ordinal, reserved, stable id; parameters, targets, extra targets.
// A module with a cost hook has a fixed cost of 0: the hook alone gives its cost.
constinit const metapatch_module_t metapatch_section_fx_module[36] = {
    {"none", "None", "None", nullptr,
     nullptr, 0, 0, 0.0f, nullptr, none_layout, patch_section_fx, 0, 0, 0,
     none_params, std::size(none_params),
     nullptr, 0,
     nullptr, 0},
    {"modal_resonator", "Modal resonator", "Modal", "Vibrating structure simulator",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_modal_resonator_cpu_load, modal_resonator_layout, patch_section_fx, 1, 0, 1,
     modal_resonator_params, std::size(modal_resonator_params),
     modal_resonator_targets, std::size(modal_resonator_targets),
     nullptr, 0},
    {"string_resonator", "String resonator", "String", "Vibrating string",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_string_resonator_cpu_load, string_resonator_layout, patch_section_fx, 2, 0, 2,
     string_resonator_params, std::size(string_resonator_params),
     string_resonator_targets, std::size(string_resonator_targets),
     nullptr, 0},
    {"snare_drum", "Snare drum", "Snare", "A physical model of a snare drum",
     nullptr, 0, 0, 29.0f, nullptr, snare_drum_layout, patch_section_fx, 3, 0, 21,
     snare_drum_params, std::size(snare_drum_params),
     snare_drum_targets, std::size(snare_drum_targets),
     nullptr, 0},
    {"formant_filter", "Dirty formant filter", "FOFlt", "Old-school FoF-based formant filter",
     nullptr, 0, 0, 8.4f, nullptr, formant_filter_layout, patch_section_fx, 4, 0, 30,
     formant_filter_params, std::size(formant_filter_params),
     formant_filter_targets, std::size(formant_filter_targets),
     nullptr, 0},
    {"comb_filter", "Comb filter", "CmbFlt", "Old-school comb filter",
     nullptr, 0, 0, 4.0f, nullptr, comb_filter_layout, patch_section_fx, 5, 0, 34,
     comb_filter_params, std::size(comb_filter_params),
     comb_filter_targets, std::size(comb_filter_targets),
     nullptr, 0},
    {"filter_bank", "Filter bank", "FltBnk", "A bank of four band-pass filters (BP2 SVF)",
     nullptr, 0, 0, 6.0f, nullptr, filter_bank_layout, patch_section_fx, 6, 0, 35,
     filter_bank_params, std::size(filter_bank_params),
     filter_bank_targets, std::size(filter_bank_targets),
     nullptr, 0},
    {"filter_svf", "State-variable filter", "SVF", "Two-stage resonant filter",
     nullptr, 0, 0, 5.4f, nullptr, filter_svf_layout, patch_section_fx, 7, 0, 3,
     filter_svf_params, std::size(filter_svf_params),
     filter_svf_targets, std::size(filter_svf_targets),
     nullptr, 0},
    {"filter_ladder", "Ladder filter", "Ladder", "Four-stage resonant filter",
     nullptr, 0, 0, 7.0f, nullptr, filter_ladder_layout, patch_section_fx, 8, 0, 4,
     filter_ladder_params, std::size(filter_ladder_params),
     filter_ladder_targets, std::size(filter_ladder_targets),
     nullptr, 0},
    {"simple_eq", "Simple EQ", "EQ", "Simple equalizer",
     nullptr, 0, 0, 3.0f, nullptr, simple_eq_layout, patch_section_fx, 9, 0, 5,
     simple_eq_params, std::size(simple_eq_params),
     simple_eq_targets, std::size(simple_eq_targets),
     nullptr, 0},
    {"vca", "VCA", "VCA", "Voltage-controlled amplifier (decreases the level of its input signal)",
     nullptr, 0, 0, 0.4f, nullptr, vca_layout, patch_section_fx, 10, 0, 17,
     vca_params, std::size(vca_params),
     vca_targets, std::size(vca_targets),
     nullptr, 0},
    {"tremolo", "Tremolo", "Treml", "Change the amplitude of the input in a periodic way",
     nullptr, 0, 0, 2.0f, nullptr, tremolo_layout, patch_section_fx, 11, 0, 26,
     tremolo_params, std::size(tremolo_params),
     tremolo_targets, std::size(tremolo_targets),
     nullptr, 0},
    {"noise_gate", "Noise gate", "Gate", "Attenuates the input when the signal is below a threshold",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_noise_gate_cpu_load, noise_gate_layout, patch_section_fx, 12, 0, 29,
     noise_gate_params, std::size(noise_gate_params),
     noise_gate_targets, std::size(noise_gate_targets),
     nullptr, 0},
    {"compressor", "Compressor", "Comp", "Compress the input signal",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_compressor_cpu_load, compressor_layout, patch_section_fx, 13, 0, 28,
     compressor_params, std::size(compressor_params),
     compressor_targets, std::size(compressor_targets),
     nullptr, 0},
    {"booster", "Dynamics booster", "Boost", "Tame or boost the signal by compressing it",
     nullptr, 0, 0, 6.0f, nullptr, booster_layout, patch_section_fx, 14, 0, 27,
     booster_params, std::size(booster_params),
     booster_targets, std::size(booster_targets),
     nullptr, 0},
    {"crossfader", "Cross-fader", "XFader", "Balances between two inputs",
     nullptr, 0, 0, 1.0f, nullptr, crossfader_layout, patch_section_fx, 15, 0, 15,
     crossfader_params, std::size(crossfader_params),
     crossfader_targets, std::size(crossfader_targets),
     nullptr, 0},
    {"crossfader_drive", "Cross-fader with drive", "XFadeD", "Cross-fader with drive controls",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_crossfader_drive_cpu_load, crossfader_drive_layout, patch_section_fx, 16, 0, 16,
     crossfader_drive_params, std::size(crossfader_drive_params),
     crossfader_drive_targets, std::size(crossfader_drive_targets),
     nullptr, 0},
    {"rotary_speaker_stereo", "Rotary speaker (stereo)", "RotryS", "Simulation of a stereo rotary speaker (affects both buses)",
     nullptr, 0, 0, 5.4f, nullptr, rotary_speaker_stereo_layout, patch_section_fx, 17, 0, 24,
     rotary_speaker_stereo_params, std::size(rotary_speaker_stereo_params),
     rotary_speaker_stereo_targets, std::size(rotary_speaker_stereo_targets),
     nullptr, 0},
    {"saturating_amplifier", "Amplifier", "AMP", "A saturating amplifier",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_saturating_amplifier_cpu_load, saturating_amplifier_layout, patch_section_fx, 18, 0, 18,
     saturating_amplifier_params, std::size(saturating_amplifier_params),
     saturating_amplifier_targets, std::size(saturating_amplifier_targets),
     nullptr, 0},
    {"drive", "Overdrive", "Drive", "Saturates without increasing volume",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_drive_cpu_load, drive_layout, patch_section_fx, 19, 0, 19,
     drive_params, std::size(drive_params),
     drive_targets, std::size(drive_targets),
     nullptr, 0},
    {"bitcrusher", "Bitcrusher", "Crush", "Reduces the resolution of the audio signal",
     nullptr, 0, 0, 3.6f, nullptr, bitcrusher_layout, patch_section_fx, 20, 0, 31,
     bitcrusher_params, std::size(bitcrusher_params),
     bitcrusher_targets, std::size(bitcrusher_targets),
     nullptr, 0},
    {"crossfolder", "Cross-folder", "XFold", "Wavefolds two inputs together",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_crossfolder_cpu_load, crossfolder_layout, patch_section_fx, 21, 0, 11,
     crossfolder_params, std::size(crossfolder_params),
     crossfolder_targets, std::size(crossfolder_targets),
     nullptr, 0},
    {"ringmod", "Ring modulator", "RingMod", "Ring-modulates two inputs together",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_ringmod_cpu_load, ringmod_layout, patch_section_fx, 22, 0, 12,
     ringmod_params, std::size(ringmod_params),
     ringmod_targets, std::size(ringmod_targets),
     nullptr, 0},
    {"xormod", "XOR modulator", "XOR", "XORs two inputs together bit by bit",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_xormod_cpu_load, xormod_layout, patch_section_fx, 23, 0, 13,
     xormod_params, std::size(xormod_params),
     xormod_targets, std::size(xormod_targets),
     nullptr, 0},
    {"cmpmod", "CMP modulator", "CMP", "Cross-modulates two inputs with digital comparison operators",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_cmpmod_cpu_load, cmpmod_layout, patch_section_fx, 24, 0, 14,
     cmpmod_params, std::size(cmpmod_params),
     cmpmod_targets, std::size(cmpmod_targets),
     nullptr, 0},
    {"chorus", "Chorus", "Chorus", "Thickens the input",
     nullptr, 0, 0, 4.2f, nullptr, chorus_layout, patch_section_fx, 25, 0, 6,
     chorus_params, std::size(chorus_params),
     chorus_targets, std::size(chorus_targets),
     nullptr, 0},
    {"phaser", "Phaser", "Phaser", "Six-stage phase shifter",
     nullptr, 0, 0, 4.6f, nullptr, phaser_layout, patch_section_fx, 26, 0, 7,
     phaser_params, std::size(phaser_params),
     phaser_targets, std::size(phaser_targets),
     nullptr, 0},
    {"pitch_shifter", "Pitch-shifter", "PShiftr", "Transposes the input",
     nullptr, 0, 0, 11.0f, nullptr, pitch_shifter_layout, patch_section_fx, 27, 0, 8,
     pitch_shifter_params, std::size(pitch_shifter_params),
     pitch_shifter_targets, std::size(pitch_shifter_targets),
     nullptr, 0},
    {"rotary_speaker", "Rotary speaker", "Rotary", "Simulation of a rotary speaker",
     nullptr, 0, 0, 5.4f, nullptr, rotary_speaker_layout, patch_section_fx, 28, 0, 25,
     rotary_speaker_params, std::size(rotary_speaker_params),
     rotary_speaker_targets, std::size(rotary_speaker_targets),
     nullptr, 0},
    {"fm_operator", "FM Operator", "FM Op", "An oscillator that can be used to build complex FM structures",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_fm_operator_cpu_load, fm_operator_layout, patch_section_fx, 29, 0, 23,
     fm_operator_params, std::size(fm_operator_params),
     fm_operator_targets, std::size(fm_operator_targets),
     fm_operator_extra_targets, std::size(fm_operator_extra_targets)},
    {"delay", "Delay", "Delay", "Delay line with feedback and damping",
     nullptr, 0, 0, 4.4f, nullptr, delay_layout, patch_section_fx, 30, 0, 9,
     delay_params, std::size(delay_params),
     delay_targets, std::size(delay_targets),
     nullptr, 0},
    {"delay_sync", "Delay (sync)", "Delay.S", "Delay line with feedback and damping (synced to the tempo)",
     nullptr, 0, 0, 4.4f, nullptr, delay_sync_layout, patch_section_fx, 31, 0, 22,
     delay_sync_params, std::size(delay_sync_params),
     delay_sync_targets, std::size(delay_sync_targets),
     nullptr, 0},
    {"pingpong_delay", "Ping-pong delay", "PngDly", "Ping-pong stereo delay line (uses both buses)",
     nullptr, 0, 0, 7.2f, nullptr, pingpong_delay_layout, patch_section_fx, 32, 0, 32,
     pingpong_delay_params, std::size(pingpong_delay_params),
     pingpong_delay_targets, std::size(pingpong_delay_targets),
     nullptr, 0},
    {"pingpong_delay_sync", "Ping-pong delay (sync)", "PingDlS", "Ping-pong stereo delay line (uses both buses, synced to the tempo)",
     nullptr, 0, 0, 7.2f, nullptr, pingpong_delay_sync_layout, patch_section_fx, 33, 0, 33,
     pingpong_delay_sync_params, std::size(pingpong_delay_sync_params),
     pingpong_delay_sync_targets, std::size(pingpong_delay_sync_targets),
     nullptr, 0},
    {"reverb", "Reverb", "Reverb", "Mono reverberation effect",
     nullptr, 0, 0, 13.0f, nullptr, reverb_layout, patch_section_fx, 34, 0, 10,
     reverb_params, std::size(reverb_params),
     reverb_targets, std::size(reverb_targets),
     nullptr, 0},
    {"granular_processor", "Granular processor", "Grains", "Creates audio textures by combining short segments of the input",
     nullptr, 0, 0, 0.0f, metapatch_section_fx_module_granular_processor_cpu_load, granular_processor_layout, patch_section_fx, 35, 0, 20,
     granular_processor_params, std::size(granular_processor_params),
     granular_processor_targets, std::size(granular_processor_targets),
     nullptr, 0},
};

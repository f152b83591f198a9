// The oscillator modules, indexed by module ordinal (byte 0 of an oscillator slot).
// Byte 0 of every slot is parameter 0 `type`, the module ordinal (never randomised, display position 0,
// default 0). Each module carries its own `type` record, since a parameter record names its module, so
// that parameter k is always byte k.

#include "patch/metapatch.h"
#include "patch/metapatch_cost.h"
#include "patch/metapatch_types.h"

#include <iterator>

namespace {

constexpr uint8_t xx = metapatch_empty_cell;

// Parameter records: key, name, short name, description, randomisable, display position, module ordinal,
// byte index, value type, default byte. Layouts map a display position to a byte; xx marks an empty cell.
// Target entries below 32 are bytes, 32 + k is extra target k.

// The one extra target of every oscillator but none: its expression, which has no byte in the slot.
constexpr metapatch_extra_target_t expression_target[] = {
    {"expression", "Expression", "Expr", nullptr, &metapatch_type_default},
};

// none
constexpr metapatch_param_t none_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 0, 0, &metapatch_type_osc_type, 0},
};
constexpr uint8_t none_layout[32] = {
     0, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};

// bow
constexpr metapatch_param_t bow_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 1, 0, &metapatch_type_osc_type, 0},
    {"timbre", "Timbre", "TIMBRE", nullptr, 1, 1, 1, 1, &metapatch_type_default, 64},
    {"pressure", "Bow pressure", "PRESSR", nullptr, 1, 2, 1, 2, &metapatch_type_default, 89},
};
constexpr uint8_t bow_layout[32] = {
     0,  1,  2, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t bow_targets[] = {32, 1, 2}; // expression, timbre, pressure

// wind
constexpr metapatch_param_t wind_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 2, 0, &metapatch_type_osc_type, 0},
    {"timbre", "Timbre", "TIMBRE", nullptr, 1, 1, 2, 1, &metapatch_type_default, 64},
    {"color", "Color", "COLOR", nullptr, 1, 2, 2, 2, &metapatch_type_default, 64},
    {"flow", "Flow", "FLOW", nullptr, 1, 3, 2, 3, &metapatch_type_default, 64},
};
constexpr uint8_t wind_layout[32] = {
     0,  1,  2,  3, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t wind_targets[] = {32, 1, 2, 3}; // expression, timbre, color, flow

// strike
constexpr metapatch_param_t strike_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 3, 0, &metapatch_type_osc_type, 0},
    {"timbre", "Timbre", "TIMBRE", nullptr, 1, 1, 3, 1, &metapatch_type_default, 64},
    {"mallet", "Mallet type", "MALLET", "The kind of percussive noise generated (samples, impulses, bouncing particles)", 1, 2, 3, 2, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to produce the noise", 0, 3, 3, 3, &metapatch_type_trigger_source, 1},
};
constexpr uint8_t strike_layout[32] = {
     0,  1,  2,  3, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t strike_targets[] = {32, 1, 2}; // expression, timbre, mallet

// noise
constexpr metapatch_param_t noise_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 4, 0, &metapatch_type_osc_type, 0},
};
constexpr uint8_t noise_layout[32] = {
     0, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t noise_targets[] = {32}; // expression

// tressel_nois
constexpr metapatch_param_t tressel_nois_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 5, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 5, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 5, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 5, 3, &metapatch_type_pitch_fine, 64},
    {"resonance", "Filter resonance", "RESO", nullptr, 1, 4, 5, 4, &metapatch_type_default, 127},
    {"mode", "Filter mode", "FILTER", "Cross-fades between the low-pass and high-pass outputs of the filter", 1, 5, 5, 5, &metapatch_type_default, 64},
};
constexpr uint8_t tressel_nois_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_nois_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, resonance, mode

// tressel_twnq
constexpr metapatch_param_t tressel_twnq_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 6, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 6, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 6, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 6, 3, &metapatch_type_pitch_fine, 64},
    {"resonance", "Filter resonance", "RESO", nullptr, 1, 4, 6, 4, &metapatch_type_default, 64},
    {"peak_distance", "Peak distance", "PEAK", nullptr, 1, 5, 6, 5, &metapatch_type_default, 64},
};
constexpr uint8_t tressel_twnq_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_twnq_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, resonance, peak_distance

// tressel_clkn
constexpr metapatch_param_t tressel_clkn_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 7, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 7, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 7, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 7, 3, &metapatch_type_pitch_fine, 64},
    {"cycle_length", "Cycle length", "CYCLE", "The length of the generated sample", 1, 4, 7, 4, &metapatch_type_default, 121},
    {"quantization", "Quantization", "BITS", "The quantization level", 1, 5, 7, 5, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to select a new random sample", 0, 7, 7, 6, &metapatch_type_trigger_source, 1},
};
constexpr uint8_t tressel_clkn_layout[32] = {
     0,  1,  2,  3,  4,  5, xx,  6, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_clkn_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, cycle_length, quantization

// tressel_clou
constexpr metapatch_param_t tressel_clou_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 8, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 8, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 8, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 8, 3, &metapatch_type_pitch_fine, 64},
    {"density", "Grain density/overlap", "DENSITY", "The density and overlap of the grains", 1, 4, 8, 4, &metapatch_type_default, 64},
    {"randomization", "Grain randomization", "RANDOM", "The amount of randomization of the grains", 1, 5, 8, 5, &metapatch_type_default, 0},
};
constexpr uint8_t tressel_clou_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_clou_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, density, randomization

// tressel_prtc
constexpr metapatch_param_t tressel_prtc_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 9, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 9, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 9, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 9, 3, &metapatch_type_pitch_fine, 64},
    {"density", "Particle density/overlap", "DENSITY", "The density and overlap of the particles", 1, 4, 9, 4, &metapatch_type_default, 64},
    {"randomization", "Particle randomization", "RANDOM", "The amount of randomization of the particles", 1, 5, 9, 5, &metapatch_type_default, 64},
};
constexpr uint8_t tressel_prtc_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_prtc_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, density, randomization

// tressel_qpsk
constexpr metapatch_param_t tressel_qpsk_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 10, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 10, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 10, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 10, 3, &metapatch_type_pitch_fine, 64},
    {"baud_rate", "Baud rate", "BAUD", nullptr, 1, 4, 10, 4, &metapatch_type_default, 64},
    {"modulation", "Data modulation", "MOD", nullptr, 1, 5, 10, 5, &metapatch_type_default, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to start a new data frame", 0, 7, 10, 6, &metapatch_type_trigger_source, 1},
};
constexpr uint8_t tressel_qpsk_layout[32] = {
     0,  1,  2,  3,  4,  5, xx,  6, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_qpsk_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, baud_rate, modulation

// tressel_toy
constexpr metapatch_param_t tressel_toy_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 11, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 11, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 11, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 11, 3, &metapatch_type_pitch_fine, 64},
    {"clock_rate", "Clock rate", "CLK.RATE", "Lo-fi -> Hi-fi", 1, 4, 11, 4, &metapatch_type_default, 127},
    {"bit_crushing", "Bit-crushing", "BITCRUSH", "Simulates glitches and short-circuits", 1, 5, 11, 5, &metapatch_type_default, 64},
};
constexpr uint8_t tressel_toy_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_toy_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, clock_rate, bit_crushing

// corroboree
constexpr metapatch_param_t corroboree_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 12, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 12, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 12, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 12, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Drive", "DRIVE", nullptr, 0, 4, 12, 4, &metapatch_type_default, 0},
    {"color", "Resonance", "RESO", nullptr, 0, 5, 12, 5, &metapatch_type_default, 0},
};
constexpr uint8_t corroboree_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t corroboree_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, timbre, color

// modal_resonator
constexpr metapatch_param_t modal_resonator_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 13, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 13, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 13, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 13, 3, &metapatch_type_pitch_fine, 64},
    {"structure", "Harmonic structure", "STRUCT", "The nature of the structure (plate, bar, string...)", 1, 4, 13, 4, &metapatch_type_default, 64},
    {"brightness", "Brightness", "BRIGHT", "The type of material (nylon, wood, steel, glass...)", 1, 5, 13, 5, &metapatch_type_default, 64},
    {"damping", "Damping", "DAMPING", "The amount of damping on the material, making the sound decay slower or faster", 1, 6, 13, 6, &metapatch_type_default, 64},
    {"position", "Position", "POSITION", "The position of the excitation point on the structure", 1, 7, 13, 7, &metapatch_type_default, 64},
    {"voices", "Voice count", "VOICES", "The number of voices", 0, 8, 13, 8, &metapatch_type_modal_resonator_voice_count, 1},
    {"quality", "Quality", "QUALITY", "Changes sound quality", 0, 9, 13, 9, &metapatch_type_modal_resonator_quality, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to excite the resonator", 0, 11, 13, 10, &metapatch_type_trigger_source, 1},
};
constexpr uint8_t modal_resonator_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7,  8,  9, xx, 10, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: expression, semitone, fine, structure, brightness, damping, position
constexpr uint8_t modal_resonator_targets[] = {32, 2, 3, 4, 5, 6, 7};

// string_resonator
constexpr metapatch_param_t string_resonator_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 14, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 14, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 14, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 14, 3, &metapatch_type_pitch_fine, 64},
    {"structure", "Structure", "STRUCT", "Accentuates the non-linear response of the string", 1, 4, 14, 4, &metapatch_type_default, 0},
    {"brightness", "Brightness", "BRIGHT", "The type of material used to excite the string", 1, 5, 14, 5, &metapatch_type_default, 127},
    {"damping", "Damping", "DAMPING", "The amount of damping on the string, making the sound decay slower or faster", 1, 6, 14, 6, &metapatch_type_default, 64},
    {"position", "Position", "POSITION", "The position of the excitation point on the string", 1, 7, 14, 7, &metapatch_type_default, 64},
    {"voices", "Voice count", "VOICES", "The number of voices", 0, 8, 14, 8, &metapatch_type_string_resonator_voice_count, 1},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to excite the resonator", 0, 11, 14, 9, &metapatch_type_trigger_source, 1},
};
constexpr uint8_t string_resonator_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7,  8, xx, xx,  9, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: expression, semitone, fine, structure, brightness, damping, position
constexpr uint8_t string_resonator_targets[] = {32, 2, 3, 4, 5, 6, 7};

// windora
constexpr metapatch_param_t windora_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 15, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 15, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 15, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 15, 3, &metapatch_type_pitch_fine, 64},
    {"loss_filter", "Loss filter", "LSS.FLT", nullptr, 0, 4, 15, 4, &metapatch_type_bidirectional, 64},
    {"noise", "Noise", "NOISE", nullptr, 1, 5, 15, 5, &metapatch_type_default, 0},
    {"growl", "Growl", "GROWL", nullptr, 0, 6, 15, 6, &metapatch_type_default, 0},
    {"am_depth", "AM depth", "AM.DEPTH", nullptr, 1, 7, 15, 7, &metapatch_type_bidirectional, 64},
    {"preset", "Preset", "PRESET", nullptr, 1, 8, 15, 8, &metapatch_type_windora_preset, 0},
};
constexpr uint8_t windora_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7,  8, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: expression, semitone, fine, loss_filter, noise, growl, am_depth
constexpr uint8_t windora_targets[] = {32, 2, 3, 4, 5, 6, 7};

// brass
constexpr metapatch_param_t brass_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 16, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 16, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 16, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 16, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 0, 4, 16, 4, &metapatch_type_default, 0},
    {"drive", "Drive", "DRIVE", nullptr, 0, 5, 16, 5, &metapatch_type_default, 0},
    {"growl", "Growl", "GROWL", nullptr, 0, 6, 16, 6, &metapatch_type_default, 0},
    {"reflection", "Reflection", "REFL", nullptr, 0, 7, 16, 7, &metapatch_type_default, 0},
};
constexpr uint8_t brass_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: expression, semitone, fine, timbre, drive, growl, reflection
constexpr uint8_t brass_targets[] = {32, 2, 3, 4, 5, 6, 7};

// bass_brass
constexpr metapatch_param_t bass_brass_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 17, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 17, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 17, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 17, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 0, 4, 17, 4, &metapatch_type_default, 0},
    {"drive", "Drive", "DRIVE", nullptr, 0, 5, 17, 5, &metapatch_type_default, 0},
    {"growl", "Growl", "GROWL", nullptr, 0, 6, 17, 6, &metapatch_type_default, 0},
    {"reflection", "Reflection", "REFL", nullptr, 0, 7, 17, 7, &metapatch_type_default, 0},
};
constexpr uint8_t bass_brass_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: expression, semitone, fine, timbre, drive, growl, reflection
constexpr uint8_t bass_brass_targets[] = {32, 2, 3, 4, 5, 6, 7};

// flute
constexpr metapatch_param_t flute_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 18, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 18, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 18, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 18, 3, &metapatch_type_pitch_fine, 64},
    {"growl", "Growl", "GROWL", nullptr, 0, 6, 18, 4, &metapatch_type_default, 0},
};
constexpr uint8_t flute_layout[32] = {
     0,  1,  2,  3, xx, xx,  4, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t flute_targets[] = {32, 2, 3, 4}; // expression, semitone, fine, growl

// pocketsax
constexpr metapatch_param_t pocketsax_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 19, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 19, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 19, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 19, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 0, 4, 19, 4, &metapatch_type_default, 0},
    {"noise", "Noise", "NOISE", nullptr, 0, 5, 19, 5, &metapatch_type_default, 0},
    {"growl", "Growl", "GROWL", nullptr, 0, 6, 19, 6, &metapatch_type_default, 0},
    {"color", "Color", "COLOR", nullptr, 0, 7, 19, 7, &metapatch_type_default, 0},
};
constexpr uint8_t pocketsax_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: expression, semitone, fine, timbre, noise, growl, color
constexpr uint8_t pocketsax_targets[] = {32, 2, 3, 4, 5, 6, 7};

// cylysax
constexpr metapatch_param_t cylysax_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 20, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 20, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 20, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 20, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 0, 4, 20, 4, &metapatch_type_default, 0},
    {"noise", "Noise", "NOISE", nullptr, 0, 5, 20, 5, &metapatch_type_default, 0},
    {"growl", "Growl", "GROWL", nullptr, 0, 6, 20, 6, &metapatch_type_default, 0},
    {"color", "Color", "COLOR", nullptr, 0, 7, 20, 7, &metapatch_type_default, 0},
};
constexpr uint8_t cylysax_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: expression, semitone, fine, timbre, noise, growl, color
constexpr uint8_t cylysax_targets[] = {32, 2, 3, 4, 5, 6, 7};

// tressel_pluk
constexpr metapatch_param_t tressel_pluk_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 21, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 21, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 21, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 21, 3, &metapatch_type_pitch_fine, 64},
    {"damping", "Damping", "DAMPING", "The amount by which the vibration is damped", 1, 4, 21, 4, &metapatch_type_default, 64},
    {"position", "Pluck position", "POSITION", "Low -> High", 1, 5, 21, 5, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to pluck the string", 0, 7, 21, 6, &metapatch_type_trigger_source, 1},
};
constexpr uint8_t tressel_pluk_layout[32] = {
     0,  1,  2,  3,  4,  5, xx,  6, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_pluk_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, damping, position

// tressel_bowd
constexpr metapatch_param_t tressel_bowd_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 22, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 22, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 22, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 22, 3, &metapatch_type_pitch_fine, 64},
    {"friction", "Friction", "FRICTION", nullptr, 1, 4, 22, 4, &metapatch_type_default, 64},
    {"position", "Bow position", "POSITION", "Low -> High", 1, 5, 22, 5, &metapatch_type_default, 64},
};
constexpr uint8_t tressel_bowd_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_bowd_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, friction, position

// tressel_blow
constexpr metapatch_param_t tressel_blow_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 23, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 23, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 23, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 23, 3, &metapatch_type_pitch_fine, 64},
    {"pressure", "Air pressure", "PRESSR", nullptr, 1, 4, 23, 4, &metapatch_type_default, 0},
    {"geometry", "Instrument geometry", "GEOM", "Determines how the instrument's body acts on the resulting timbre", 1, 5, 23, 5, &metapatch_type_default, 64},
};
constexpr uint8_t tressel_blow_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_blow_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, pressure, geometry

// tressel_flut
constexpr metapatch_param_t tressel_flut_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 24, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 24, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 24, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 24, 3, &metapatch_type_pitch_fine, 64},
    {"pressure", "Air pressure", "PRESSR", nullptr, 1, 4, 24, 4, &metapatch_type_default, 0},
    {"geometry", "Instrument geometry", "GEOM", "Determines how the instrument's body acts on the resulting timbre", 1, 5, 24, 5, &metapatch_type_default, 64},
};
constexpr uint8_t tressel_flut_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_flut_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, pressure, geometry

// tonewheel_organ
constexpr metapatch_param_t tonewheel_organ_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 25, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 25, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 25, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 25, 3, &metapatch_type_pitch_fine, 64},
    {"gain", "Gain", "GAIN", nullptr, 0, 4, 25, 4, &metapatch_type_default, 95},
    {"click_level", "Key click level", "CLICK", nullptr, 1, 5, 25, 5, &metapatch_type_default, 32},
    {"perc_level", "Percussion level", "PERC", nullptr, 1, 6, 25, 6, &metapatch_type_bidirectional, 95},
    {"preset", "Preset", "PRESET", nullptr, 1, 7, 25, 7, &metapatch_type_default, 64},
    {"mix", "Preset/custom mix", "MIX", nullptr, 1, 8, 25, 8, &metapatch_type_default, 0},
    {"drawbar0", "Sub-fundamental", "16'", "The drawbar controlling the amplitude of the sub-fundamental harmonic", 0, 9, 25, 9, &metapatch_type_tonewheel_organ_drawbar, 0},
    {"drawbar1", "Sub-third", "5.1/3'", "The drawbar controlling the amplitude of the harmonic at a fifth", 0, 10, 25, 10, &metapatch_type_tonewheel_organ_drawbar, 0},
    {"drawbar2", "Fundamental", "8'", "The drawbar controlling the amplitude of the fundamental harmonic", 0, 11, 25, 11, &metapatch_type_tonewheel_organ_drawbar, 127},
    {"drawbar3", "2nd harmonic", "4'", "The drawbar controlling the amplitude of the second harmonic", 0, 12, 25, 12, &metapatch_type_tonewheel_organ_drawbar, 0},
    {"drawbar4", "3rd harmonic", "2.2/3'", "The drawbar controlling the amplitude of the third harmonic", 0, 13, 25, 13, &metapatch_type_tonewheel_organ_drawbar, 0},
    {"drawbar5", "4th harmonic", "2'", "The drawbar controlling the amplitude of the fourth harmonic", 0, 14, 25, 14, &metapatch_type_tonewheel_organ_drawbar, 64},
    {"drawbar6", "5th harmonic", "1.3/5'", "The drawbar controlling the amplitude of the fifth harmonic", 0, 15, 25, 15, &metapatch_type_tonewheel_organ_drawbar, 0},
    {"drawbar7", "6th harmonic", "1.1/3'", "The drawbar controlling the amplitude of the sixth harmonic", 0, 16, 25, 16, &metapatch_type_tonewheel_organ_drawbar, 0},
    {"drawbar8", "8th harmonic", "1'", "The drawbar controlling the amplitude of the eighth harmonic", 0, 17, 25, 17, &metapatch_type_tonewheel_organ_drawbar, 0},
};
constexpr uint8_t tonewheel_organ_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, 12, 13, 14, 15,
    16, 17, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets:
//   expression, semitone, fine, gain, click_level, perc_level, preset, mix, drawbar0, drawbar1, drawbar2,
//   drawbar3, drawbar4, drawbar5, drawbar6, drawbar7, drawbar8
constexpr uint8_t tonewheel_organ_targets[] = {32, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

// melodica
constexpr metapatch_param_t melodica_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 26, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 26, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 26, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 26, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 1, 4, 26, 4, &metapatch_type_default, 64},
    {"color", "Color", "COLOR", nullptr, 1, 5, 26, 5, &metapatch_type_default, 64},
    {"oversampling", "Oversampling", "OVERSPL", "Whether to use oversampling to improve the sound quality", 0, 6, 26, 6, &metapatch_type_boolean, 1},
    {"trigger", "Note trigger", "TRIGGER", "The trigger used to signal note changes", 0, 7, 26, 7, &metapatch_type_trigger_source, 1},
};
constexpr uint8_t melodica_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t melodica_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, timbre, color

// bagpipe
constexpr metapatch_param_t bagpipe_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 27, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 27, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 27, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 27, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 0, 4, 27, 4, &metapatch_type_default, 76},
    {"color", "Color", "COLOR", nullptr, 0, 5, 27, 5, &metapatch_type_default, 102},
    {"drone", "Drone level", "DRONE", "The pitch of the drone pipe is determined by the last note played on the chanter when drone level is >0%, or any low note below C4", 0, 6, 27, 6, &metapatch_type_default, 0},
    {"trigger", "Note trigger", "TRIGGER", "The trigger used to signal note changes", 0, 7, 27, 7, &metapatch_type_trigger_source, 2},
};
constexpr uint8_t bagpipe_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t bagpipe_targets[] = {32, 2, 3, 4, 5, 6}; // expression, semitone, fine, timbre, color, drone

// electrofuse
constexpr metapatch_param_t electrofuse_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 28, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 28, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 28, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 28, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 0, 4, 28, 4, &metapatch_type_default, 0},
    {"dampen", "Dampen", "DAMPEN", nullptr, 0, 5, 28, 5, &metapatch_type_default, 0},
    {"feedback", "Feedback", "FEEDBK", nullptr, 0, 6, 28, 6, &metapatch_type_default, 0},
    {"feedback_pitch", "Feedback pitch", "FBK.PTC", nullptr, 0, 7, 28, 7, &metapatch_type_default, 0},
};
constexpr uint8_t electrofuse_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: expression, semitone, fine, timbre, dampen, feedback, feedback_pitch
constexpr uint8_t electrofuse_targets[] = {32, 2, 3, 4, 5, 6, 7};

// tressel_bell
constexpr metapatch_param_t tressel_bell_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 29, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 29, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 29, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 29, 3, &metapatch_type_pitch_fine, 64},
    {"damping", "Damping", "DAMPING", nullptr, 1, 4, 29, 4, &metapatch_type_default, 95},
    {"inharmonicity", "Inharmonicity", "INHARM.", nullptr, 1, 5, 29, 5, &metapatch_type_default, 127},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to ring the bell", 0, 7, 29, 6, &metapatch_type_trigger_source, 1},
};
constexpr uint8_t tressel_bell_layout[32] = {
     0,  1,  2,  3,  4,  5, xx,  6, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_bell_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, damping, inharmonicity

// tressel_drum
constexpr metapatch_param_t tressel_drum_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 30, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 30, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 30, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 30, 3, &metapatch_type_pitch_fine, 64},
    {"damping", "Damping", "DAMPING", nullptr, 1, 4, 30, 4, &metapatch_type_default, 95},
    {"brightness", "Brightness", "BRIGHT", nullptr, 1, 5, 30, 5, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to strike the drum", 0, 7, 30, 6, &metapatch_type_trigger_source, 1},
};
constexpr uint8_t tressel_drum_layout[32] = {
     0,  1,  2,  3,  4,  5, xx,  6, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_drum_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, damping, brightness

// tressel_kick
constexpr metapatch_param_t tressel_kick_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 31, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 31, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 31, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 31, 3, &metapatch_type_pitch_fine, 64},
    {"decay", "Resonant decay", "DECAY", nullptr, 1, 4, 31, 4, &metapatch_type_default, 64},
    {"tone", "Tone", "TONE", nullptr, 1, 5, 31, 5, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to produce a kick sound", 0, 7, 31, 6, &metapatch_type_trigger_source, 1},
};
constexpr uint8_t tressel_kick_layout[32] = {
     0,  1,  2,  3,  4,  5, xx,  6, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_kick_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, decay, tone

// tressel_cymb
constexpr metapatch_param_t tressel_cymb_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 32, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 32, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 32, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 32, 3, &metapatch_type_pitch_fine, 64},
    {"filter", "Filter", "FILTER", "The cutoff of the filters applied to the signal", 1, 4, 32, 4, &metapatch_type_default, 64},
    {"tone", "Tone", "TONE", nullptr, 1, 5, 32, 5, &metapatch_type_default, 64},
};
constexpr uint8_t tressel_cymb_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_cymb_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, filter, tone

// tressel_snar
constexpr metapatch_param_t tressel_snar_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 33, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 33, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 33, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 33, 3, &metapatch_type_pitch_fine, 64},
    {"tone", "Tone", "TONE", nullptr, 1, 4, 33, 4, &metapatch_type_default, 64},
    {"snappy", "Noise mix", "SNAPPY", nullptr, 1, 5, 33, 5, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to produce a snare sound", 0, 7, 33, 6, &metapatch_type_trigger_source, 1},
};
constexpr uint8_t tressel_snar_layout[32] = {
     0,  1,  2,  3,  4,  5, xx,  6, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_snar_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, tone, snappy

// sine
constexpr metapatch_param_t sine_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 34, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 34, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 34, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 34, 3, &metapatch_type_pitch_fine, 64},
};
constexpr uint8_t sine_layout[32] = {
     0,  1,  2,  3, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t sine_targets[] = {32, 2, 3}; // expression, semitone, fine

// triangle
constexpr metapatch_param_t triangle_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 35, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 35, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 35, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 35, 3, &metapatch_type_pitch_fine, 64},
};
constexpr uint8_t triangle_layout[32] = {
     0,  1,  2,  3, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t triangle_targets[] = {32, 2, 3}; // expression, semitone, fine

// square
constexpr metapatch_param_t square_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 36, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 36, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 36, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 36, 3, &metapatch_type_pitch_fine, 64},
    {"pulse_width", "Pulse width", "PWM", "The proportion of time the square is \"on\" during its period", 1, 4, 36, 4, &metapatch_type_default, 64},
};
constexpr uint8_t square_layout[32] = {
     0,  1,  2,  3,  4, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t square_targets[] = {32, 2, 3, 4}; // expression, semitone, fine, pulse_width

// sawtooth
constexpr metapatch_param_t sawtooth_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 37, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 37, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 37, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 37, 3, &metapatch_type_pitch_fine, 64},
};
constexpr uint8_t sawtooth_layout[32] = {
     0,  1,  2,  3, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t sawtooth_targets[] = {32, 2, 3}; // expression, semitone, fine

// va
constexpr metapatch_param_t va_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 38, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 38, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 38, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 38, 3, &metapatch_type_pitch_fine, 64},
    {"waveform", "Waveform", "WAVE", "The waveform to use (sine, triangle, sawtooth, square, pulse)", 1, 4, 38, 4, &metapatch_type_va_waveform, 0},
};
constexpr uint8_t va_layout[32] = {
     0,  1,  2,  3,  4, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t va_targets[] = {32, 2, 3, 4}; // expression, semitone, fine, waveform

// tressel_sub
constexpr metapatch_param_t tressel_sub_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 39, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 39, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 39, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 39, 3, &metapatch_type_pitch_fine, 64},
    {"pwm", "Pulse width", "PWM", "The proportion of time the square is \"on\" during its period", 1, 4, 39, 4, &metapatch_type_default, 64},
    {"sub", "Sub-oscillator", "SUB", "-2 octaves -> No sub -> -1 octave", 1, 5, 39, 5, &metapatch_type_default, 0},
    {"waveform", "Waveform", "WAVE", nullptr, 1, 6, 39, 6, &metapatch_type_tressel_sub_waveform, 0},
};
constexpr uint8_t tressel_sub_layout[32] = {
     0,  1,  2,  3,  4,  5,  6, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_sub_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, pwm, sub

// tressel_csaw
constexpr metapatch_param_t tressel_csaw_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 40, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 40, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 40, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 40, 3, &metapatch_type_pitch_fine, 64},
    {"notch_width", "Notch width", "NOTCH", "The width of the notch at the raising edge", 1, 4, 40, 4, &metapatch_type_25percent, 64},
    {"discontinuity_depth", "Discontinuity depth", "DEPTH", "Delays the rising edge in either direction, adding a discontinuity", 1, 5, 40, 5, &metapatch_type_bidirectional, 64},
};
constexpr uint8_t tressel_csaw_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: expression, semitone, fine, notch_width, discontinuity_depth
constexpr uint8_t tressel_csaw_targets[] = {32, 2, 3, 4, 5};

// tressel_morph
constexpr metapatch_param_t tressel_morph_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 41, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 41, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 41, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 41, 3, &metapatch_type_pitch_fine, 64},
    {"waveform", "Waveform", "WAVE", "Triangle -> Sawtooth -> Square -> Pulse", 1, 4, 41, 4, &metapatch_type_default, 64},
    {"tone", "Tone", "TONE", "Applies low-pass filtering and distortion", 1, 5, 41, 5, &metapatch_type_default, 64},
};
constexpr uint8_t tressel_morph_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_morph_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, waveform, tone

// tressel_sawsqr
constexpr metapatch_param_t tressel_sawsqr_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 42, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 42, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 42, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 42, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", "Controls saw dephasing and square PWM", 1, 4, 42, 4, &metapatch_type_default, 64},
    {"waveform", "Waveform", "WAVE", "Sawtooth -> Square", 1, 5, 42, 5, &metapatch_type_default, 64},
};
constexpr uint8_t tressel_sawsqr_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_sawsqr_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, timbre, waveform

// tressel_fold
constexpr metapatch_param_t tressel_fold_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 43, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 43, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 43, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 43, 3, &metapatch_type_pitch_fine, 64},
    {"fold", "Folding strength", "FOLD", "Amplifies more so that the waveform folds back onto itself", 1, 4, 43, 4, &metapatch_type_default, 64},
    {"waveform", "Waveform", "WAVE", "Sine -> Triangle", 1, 5, 43, 5, &metapatch_type_default, 64},
};
constexpr uint8_t tressel_fold_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_fold_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, fold, waveform

// tressel_sync
constexpr metapatch_param_t tressel_sync_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 44, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 44, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 44, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 44, 3, &metapatch_type_pitch_fine, 64},
    {"sync", "Sync frequency", "SYNC", "The frequency interval between master and slave waveform", 1, 4, 44, 4, &metapatch_type_default, 64},
    {"balance", "Balance", "BALANCE", "Master -> Slave", 1, 5, 44, 5, &metapatch_type_default, 0},
    {"waveform", "Waveform", "WAVE", nullptr, 0, 6, 44, 6, &metapatch_type_tressel_sync_waveform, 0},
    {"pwm", "Pulse width", "PWM", "The proportion of time the square is \"on\" during its period", 0, 7, 44, 7, &metapatch_type_default, 64},
};
constexpr uint8_t tressel_sync_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_sync_targets[] = {32, 2, 3, 4, 5, 7}; // expression, semitone, fine, sync, balance, pwm

// tressel_x3
constexpr metapatch_param_t tressel_x3_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 45, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 45, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 45, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 45, 3, &metapatch_type_pitch_fine, 64},
    {"pitch2", "Pitch 2", "PITCH2", "The relative pitch of the second oscillator", 1, 4, 45, 4, &metapatch_type_pitch_semitone, 52},
    {"pitch3", "Pitch 3", "PITCH3", "The relative pitch of the third oscillator", 1, 5, 45, 5, &metapatch_type_pitch_semitone, 76},
    {"waveform", "Waveform", "WAVE", nullptr, 0, 7, 45, 6, &metapatch_type_tressel_x3_waveform, 0},
    {"detune", "Detune", "DETUNE", "The amount of detuning between each oscillator", 0, 6, 45, 7, &metapatch_type_tressel_x3_detune, 64},
};
constexpr uint8_t tressel_x3_layout[32] = {
     0,  1,  2,  3,  4,  5,  7,  6, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_x3_targets[] = {32, 2, 3, 4, 5, 7}; // expression, semitone, fine, pitch2, pitch3, detune

// tressel_sawswarm
constexpr metapatch_param_t tressel_sawswarm_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 46, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 46, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 46, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 46, 3, &metapatch_type_pitch_fine, 64},
    {"detune", "Detune amount", "DETUNE", "The amount of detuning between each sawtooth", 1, 4, 46, 4, &metapatch_type_default, 64},
    {"filter", "High-pass filter", "FILTER", "The amount of high-pass filtering applied on the resulting sound", 1, 5, 46, 5, &metapatch_type_default, 64},
};
constexpr uint8_t tressel_sawswarm_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_sawswarm_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, detune, filter

// tressel_sawcomb
constexpr metapatch_param_t tressel_sawcomb_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 47, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 47, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 47, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 47, 3, &metapatch_type_pitch_fine, 64},
    {"tuning", "Tuning", "TUNING", "The transposition applied to the tuned delay line", 1, 4, 47, 4, &metapatch_type_pitch_semitone, 64},
    {"feedback", "Delay feedback", "FEEDBK", "Negative -> Positive", 1, 5, 47, 5, &metapatch_type_default, 64},
};
constexpr uint8_t tressel_sawcomb_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_sawcomb_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, tuning, feedback

// tressel_buzz
constexpr metapatch_param_t tressel_buzz_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 48, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 48, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 48, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 48, 3, &metapatch_type_pitch_fine, 64},
    {"waveform", "Waveform", "WAVE", "Single sine -> Many sines", 1, 4, 48, 4, &metapatch_type_default, 64},
    {"detune", "Detune", "DETUNE", "The amount of space between each sine wave", 1, 5, 48, 5, &metapatch_type_pitch_fine, 64},
};
constexpr uint8_t tressel_buzz_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_buzz_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, waveform, detune

// tressel_vosm
constexpr metapatch_param_t tressel_vosm_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 49, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 49, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 49, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 49, 3, &metapatch_type_pitch_fine, 64},
    {"formant2", "Second formant", "FMT2", "The frequency of the second formant", 1, 4, 49, 4, &metapatch_type_bidirectional, 32},
    {"formant3", "Third formant", "FMT3", "The frequency of the third formant", 1, 5, 49, 5, &metapatch_type_bidirectional, 96},
    {"carrier_shape", "Carrier shape", "CARRIER", "The shape of the carrier", 1, 6, 49, 6, &metapatch_type_default, 64},
};
constexpr uint8_t tressel_vosm_layout[32] = {
     0,  1,  2,  3,  4,  5,  6, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: expression, semitone, fine, formant2, formant3, carrier_shape
constexpr uint8_t tressel_vosm_targets[] = {32, 2, 3, 4, 5, 6};

// tressel_vowl
constexpr metapatch_param_t tressel_vowl_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 50, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 50, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 50, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 50, 3, &metapatch_type_pitch_fine, 64},
    {"vowel", "Vowel", "VOWEL", "A -> E -> I -> O -> U", 1, 4, 50, 4, &metapatch_type_default, 64},
    {"age", "Age", "AGE", "Old -> Young", 1, 5, 50, 5, &metapatch_type_default, 64},
    {"consonant", "Consonant", "CONSON.", "The shape of the consonant to be produced when triggered", 1, 6, 50, 6, &metapatch_type_default, 0},
    {"consonant_length", "Consonant length", "CONS.LEN", "The duration of a consonant when triggered", 1, 7, 50, 7, &metapatch_type_default, 0},
    {"trigger", "Consonant trigger", "CNS.TRIG", "A trigger used to produce a consonant", 0, 11, 50, 8, &metapatch_type_trigger_source, 1},
};
constexpr uint8_t tressel_vowl_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx,  8, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: expression, semitone, fine, vowel, age, consonant, consonant_length
constexpr uint8_t tressel_vowl_targets[] = {32, 2, 3, 4, 5, 6, 7};

// tressel_vfof
constexpr metapatch_param_t tressel_vfof_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 51, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 51, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 51, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 51, 3, &metapatch_type_pitch_fine, 64},
    {"vowel", "Vowel", "VOWEL", "A -> E -> I -> O -> U", 1, 4, 51, 4, &metapatch_type_default, 64},
    {"age", "Age", "AGE", "Old -> Young", 1, 5, 51, 5, &metapatch_type_default, 64},
};
constexpr uint8_t tressel_vfof_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_vfof_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, vowel, age

// tressel_harm
constexpr metapatch_param_t tressel_harm_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 52, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 52, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 52, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 52, 3, &metapatch_type_pitch_fine, 64},
    {"frequency", "Central frequency", "FREQ", "The frequency of the central harmonic", 1, 4, 52, 4, &metapatch_type_default, 64},
    {"bandwidth", "Bandwidth", "BW", "The distribution of harmonics and presence of the fundamental", 1, 5, 52, 5, &metapatch_type_bidirectional, 64},
};
constexpr uint8_t tressel_harm_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_harm_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, frequency, bandwidth

// tressel_fm
constexpr metapatch_param_t tressel_fm_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 53, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 53, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 53, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 53, 3, &metapatch_type_pitch_fine, 64},
    {"modulation_index", "Modulation index", "MOD.IDX", "The amount of modulation of the carrier phase", 1, 4, 53, 4, &metapatch_type_default, 64},
    {"harmonicity_ratio", "Harmonicity ratio", "RATIO", "The relative frequency interval between modulator and carrier", 1, 5, 53, 5, &metapatch_type_default, 64},
    {"topology", "Operator topology", "TPLG", "The arrangement of the feedback paths between modulator and carrier", 0, 7, 53, 6, &metapatch_type_tressel_fm_topology, 0},
    {"harmonicity_ratio_fine", "Harmonicity ratio (fine)", "RT.FINE", "The relative frequency interval between modulator and carrier (x0.01)", 0, 6, 53, 7, &metapatch_type_bidirectional, 64},
};
constexpr uint8_t tressel_fm_layout[32] = {
     0,  1,  2,  3,  4,  5,  7,  6, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: expression, semitone, fine, modulation_index, harmonicity_ratio, harmonicity_ratio_fine
constexpr uint8_t tressel_fm_targets[] = {32, 2, 3, 4, 5, 7};

// meow
constexpr metapatch_param_t meow_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 54, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 54, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 54, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 54, 3, &metapatch_type_pitch_fine, 64},
    {"index", "Modulation", "MOD", "The amount of modulation", 1, 4, 54, 4, &metapatch_type_default, 0},
    {"feedback", "Feedback", "FEEDBK", "The amount of feedback", 1, 5, 54, 5, &metapatch_type_default, 0},
    {"crossfade", "Crossfade", "XFADE", "The amount of crossfade (left: saw alone, right: two-operator saw FM)", 1, 6, 54, 6, &metapatch_type_default, 64},
};
constexpr uint8_t meow_layout[32] = {
     0,  1,  2,  3,  4,  5,  6, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t meow_targets[] = {32, 2, 3, 4, 5, 6}; // expression, semitone, fine, index, feedback, crossfade

// tressel_zpdf
constexpr metapatch_param_t tressel_zpdf_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 55, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 55, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 55, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 55, 3, &metapatch_type_pitch_fine, 64},
    {"cutoff", "Filter cutoff", "CUTOFF", "The frequency cutoff of the filter", 1, 4, 55, 4, &metapatch_type_default, 64},
    {"waveform", "Waveform", "WAVE", "Sawtooth -> Square -> Triangle", 1, 5, 55, 5, &metapatch_type_default, 64},
    {"mode", "Filter mode", "MODE", "The type of filter simulated using phase distortion", 0, 6, 55, 6, &metapatch_type_tressel_zpdf_mode, 0},
};
constexpr uint8_t tressel_zpdf_layout[32] = {
     0,  1,  2,  3,  4,  5,  6, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_zpdf_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, cutoff, waveform

// tressel_wtbl
constexpr metapatch_param_t tressel_wtbl_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 56, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 56, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 56, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 56, 3, &metapatch_type_pitch_fine, 64},
    {"sweep", "Sweep", "SWEEP", "Travels through the selected wavetable", 1, 4, 56, 4, &metapatch_type_default, 64},
    {"wavetable", "Wavetable", "WAVETBL", "Selects the current wavetable", 1, 5, 56, 5, &metapatch_type_tressel_wtbl_wavetable, 0},
};
constexpr uint8_t tressel_wtbl_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_wtbl_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, sweep, wavetable

// tressel_wmap
constexpr metapatch_param_t tressel_wmap_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 57, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 57, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 57, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 57, 3, &metapatch_type_pitch_fine, 64},
    {"xpos", "X scanning", "X", "The horizontal position in the grid", 1, 4, 57, 4, &metapatch_type_default, 64},
    {"ypos", "Y scanning", "Y", "The vertical position in the grid", 1, 5, 57, 5, &metapatch_type_default, 64},
};
constexpr uint8_t tressel_wmap_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_wmap_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, xpos, ypos

// tressel_wlin
constexpr metapatch_param_t tressel_wlin_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 58, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 58, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 58, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 58, 3, &metapatch_type_pitch_fine, 64},
    {"wavetable", "Wavetable", "WAVETBL", "Selects the current wavetable", 1, 4, 58, 4, &metapatch_type_default, 64},
    {"lerp", "Interpolation", "LERP", "The interpolation method used for playback", 1, 5, 58, 5, &metapatch_type_default, 64},
};
constexpr uint8_t tressel_wlin_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_wlin_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, wavetable, lerp

// tressel_wtx4
constexpr metapatch_param_t tressel_wtx4_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 59, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 59, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 59, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 59, 3, &metapatch_type_pitch_fine, 64},
    {"morph", "Morph", "MORPH", "Morphs through wavetables", 1, 4, 59, 4, &metapatch_type_default, 64},
    {"chord", "Detune/chord", "CHORD", "Detunes the oscillators or selects a fixed chord", 1, 5, 59, 5, &metapatch_type_default, 0},
};
constexpr uint8_t tressel_wtx4_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tressel_wtx4_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, morph, chord

// replicant
constexpr metapatch_param_t replicant_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 60, 0, &metapatch_type_osc_type, 0},
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, 60, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, 60, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, 60, 3, &metapatch_type_pitch_fine, 64},
};
constexpr uint8_t replicant_layout[32] = {
     0,  1,  2,  3, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t replicant_targets[] = {32, 2, 3}; // expression, semitone, fine

} // namespace

// Module records: key, name, short name, description; groups, flag, fixed cost (percent), cost hook,
// layout; section, ordinal, reserved, stable id; parameters, targets, extra targets.
// A module with a cost hook has a fixed cost of 0: the hook alone gives its cost.
constinit const metapatch_module_t metapatch_section_osc_module[61] = {
    {"none", "None", "None", nullptr,
     nullptr, 0, 0, 0.0f, nullptr, none_layout, patch_section_osc, 0, 0, 0,
     none_params, std::size(none_params),
     nullptr, 0,
     nullptr, 0},
    {"bow", "Bow", "Bow", "Bowing noise generator",
     nullptr, 0, 0, 3.0f, nullptr, bow_layout, patch_section_osc, 1, 0, 30,
     bow_params, std::size(bow_params),
     bow_targets, std::size(bow_targets),
     expression_target, std::size(expression_target)},
    {"wind", "Wind", "Wind", "Wind noise generator",
     nullptr, 0, 0, 5.34f, nullptr, wind_layout, patch_section_osc, 2, 0, 31,
     wind_params, std::size(wind_params),
     wind_targets, std::size(wind_targets),
     expression_target, std::size(expression_target)},
    {"strike", "Strike", "Strike", "Percussive noise generator",
     nullptr, 0, 0, 4.67f, nullptr, strike_layout, patch_section_osc, 3, 0, 32,
     strike_params, std::size(strike_params),
     strike_targets, std::size(strike_targets),
     expression_target, std::size(expression_target)},
    {"noise", "White noise", "Noise", "A simple white noise generator.",
     nullptr, 0, 0, 1.34f, nullptr, noise_layout, patch_section_osc, 4, 0, 23,
     noise_params, std::size(noise_params),
     noise_targets, std::size(noise_targets),
     expression_target, std::size(expression_target)},
    {"tressel_nois", "Tressel NOIS", "NOIS", "Filtered noise",
     nullptr, 0, 0, 3.67f, nullptr, tressel_nois_layout, patch_section_osc, 5, 0, 24,
     tressel_nois_params, std::size(tressel_nois_params),
     tressel_nois_targets, std::size(tressel_nois_targets),
     expression_target, std::size(expression_target)},
    {"tressel_twnq", "Tressel TWNQ", "TWNQ", "Resonant noise",
     nullptr, 0, 0, 4.67f, nullptr, tressel_twnq_layout, patch_section_osc, 6, 0, 25,
     tressel_twnq_params, std::size(tressel_twnq_params),
     tressel_twnq_targets, std::size(tressel_twnq_targets),
     expression_target, std::size(expression_target)},
    {"tressel_clkn", "Tressel CLKN", "CLKN", "Random sample generator",
     nullptr, 0, 0, 2.34f, nullptr, tressel_clkn_layout, patch_section_osc, 7, 0, 26,
     tressel_clkn_params, std::size(tressel_clkn_params),
     tressel_clkn_targets, std::size(tressel_clkn_targets),
     expression_target, std::size(expression_target)},
    {"tressel_clou", "Tressel CLOU", "CLOU", "Granular cloud generator",
     nullptr, 0, 0, 13.34f, nullptr, tressel_clou_layout, patch_section_osc, 8, 0, 27,
     tressel_clou_params, std::size(tressel_clou_params),
     tressel_clou_targets, std::size(tressel_clou_targets),
     expression_target, std::size(expression_target)},
    {"tressel_prtc", "Tressel PRTC", "PRTC", "Particle system simulator",
     nullptr, 0, 0, 5.34f, nullptr, tressel_prtc_layout, patch_section_osc, 9, 0, 28,
     tressel_prtc_params, std::size(tressel_prtc_params),
     tressel_prtc_targets, std::size(tressel_prtc_targets),
     expression_target, std::size(expression_target)},
    {"tressel_qpsk", "Tressel QPSK", "QPSK", "Telecommunication data generator",
     nullptr, 0, 0, 3.0f, nullptr, tressel_qpsk_layout, patch_section_osc, 10, 0, 29,
     tressel_qpsk_params, std::size(tressel_qpsk_params),
     tressel_qpsk_targets, std::size(tressel_qpsk_targets),
     expression_target, std::size(expression_target)},
    {"tressel_toy", "Tressel TOY*", "TOY*", "Circuit-bent toy",
     nullptr, 0, 0, 3.67f, nullptr, tressel_toy_layout, patch_section_osc, 11, 0, 36,
     tressel_toy_params, std::size(tressel_toy_params),
     tressel_toy_targets, std::size(tressel_toy_targets),
     expression_target, std::size(expression_target)},
    {"corroboree", "Corroboree", "Corrob", "Electro-ethnic noise and percussion",
     nullptr, 0, 0, 12.0f, nullptr, corroboree_layout, patch_section_osc, 12, 0, 55,
     corroboree_params, std::size(corroboree_params),
     corroboree_targets, std::size(corroboree_targets),
     expression_target, std::size(expression_target)},
    {"modal_resonator", "Modal resonator", "Modal", "Vibrating structure simulator",
     nullptr, 0, 0, 0.0f, metapatch_section_osc_module_modal_resonator_cpu_load, modal_resonator_layout, patch_section_osc, 13, 0, 1,
     modal_resonator_params, std::size(modal_resonator_params),
     modal_resonator_targets, std::size(modal_resonator_targets),
     expression_target, std::size(expression_target)},
    {"string_resonator", "String resonator", "String", "Vibrating string simulator",
     nullptr, 0, 0, 0.0f, metapatch_section_osc_module_string_resonator_cpu_load, string_resonator_layout, patch_section_osc, 14, 0, 2,
     string_resonator_params, std::size(string_resonator_params),
     string_resonator_targets, std::size(string_resonator_targets),
     expression_target, std::size(expression_target)},
    {"windora", "Windora", "Windora", "Complex reed-based physical models",
     nullptr, 0, 0, 50.0f, nullptr, windora_layout, patch_section_osc, 15, 0, 4,
     windora_params, std::size(windora_params),
     windora_targets, std::size(windora_targets),
     expression_target, std::size(expression_target)},
    {"brass", "Brass", "Brass", "Brass physical model",
     nullptr, 0, 0, 49.0f, nullptr, brass_layout, patch_section_osc, 16, 0, 52,
     brass_params, std::size(brass_params),
     brass_targets, std::size(brass_targets),
     expression_target, std::size(expression_target)},
    {"bass_brass", "Bass Brass", "BsBrss", "A bass-oriented version of the Brass physical model",
     nullptr, 0, 0, 53.0f, nullptr, bass_brass_layout, patch_section_osc, 17, 0, 57,
     bass_brass_params, std::size(bass_brass_params),
     bass_brass_targets, std::size(bass_brass_targets),
     expression_target, std::size(expression_target)},
    {"flute", "Flute", "Flute", "A flute-like reed physical model",
     nullptr, 0, 0, 65.0f, nullptr, flute_layout, patch_section_osc, 18, 0, 58,
     flute_params, std::size(flute_params),
     flute_targets, std::size(flute_targets),
     expression_target, std::size(expression_target)},
    {"pocketsax", "Pocket Sax", "PktSax", "A reed physical model inspired by the pocket sax",
     nullptr, 0, 0, 67.0f, nullptr, pocketsax_layout, patch_section_osc, 19, 0, 59,
     pocketsax_params, std::size(pocketsax_params),
     pocketsax_targets, std::size(pocketsax_targets),
     expression_target, std::size(expression_target)},
    {"cylysax", "Cylysax", "CylSax", "A soprano saxophone-like reed physical model",
     nullptr, 0, 0, 69.0f, nullptr, cylysax_layout, patch_section_osc, 20, 0, 60,
     cylysax_params, std::size(cylysax_params),
     cylysax_targets, std::size(cylysax_targets),
     expression_target, std::size(expression_target)},
    {"tressel_pluk", "Tressel PLUK", "PLUK", "Simple plucked string",
     nullptr, 0, 0, 12.5f, nullptr, tressel_pluk_layout, patch_section_osc, 21, 0, 5,
     tressel_pluk_params, std::size(tressel_pluk_params),
     tressel_pluk_targets, std::size(tressel_pluk_targets),
     expression_target, std::size(expression_target)},
    {"tressel_bowd", "Tressel BOWD", "BOWD", "Simple bowed string",
     nullptr, 0, 0, 5.67f, nullptr, tressel_bowd_layout, patch_section_osc, 22, 0, 6,
     tressel_bowd_params, std::size(tressel_bowd_params),
     tressel_bowd_targets, std::size(tressel_bowd_targets),
     expression_target, std::size(expression_target)},
    {"tressel_blow", "Tressel BLOW", "BLOW", "Simple single-reed wind",
     nullptr, 0, 0, 4.67f, nullptr, tressel_blow_layout, patch_section_osc, 23, 0, 7,
     tressel_blow_params, std::size(tressel_blow_params),
     tressel_blow_targets, std::size(tressel_blow_targets),
     expression_target, std::size(expression_target)},
    {"tressel_flut", "Tressel FLUT", "FLUT", "Simple flute",
     nullptr, 0, 0, 5.34f, nullptr, tressel_flut_layout, patch_section_osc, 24, 0, 8,
     tressel_flut_params, std::size(tressel_flut_params),
     tressel_flut_targets, std::size(tressel_flut_targets),
     expression_target, std::size(expression_target)},
    {"tonewheel_organ", "Drawbar organ", "ORGAN", "Classic drawbar organ sound",
     nullptr, 0, 0, 21.0f, nullptr, tonewheel_organ_layout, patch_section_osc, 25, 0, 34,
     tonewheel_organ_params, std::size(tonewheel_organ_params),
     tonewheel_organ_targets, std::size(tonewheel_organ_targets),
     expression_target, std::size(expression_target)},
    {"melodica", "Free Reed", "FreeRd", "Free-reed aerophone model",
     nullptr, 0, 0, 0.0f, metapatch_section_osc_module_melodica_cpu_load, melodica_layout, patch_section_osc, 26, 0, 53,
     melodica_params, std::size(melodica_params),
     melodica_targets, std::size(melodica_targets),
     expression_target, std::size(expression_target)},
    {"bagpipe", "Bagpipe", "Bagpipe", "Bagpipe with a chanter and a drone pipe",
     nullptr, 0, 0, 33.0f, nullptr, bagpipe_layout, patch_section_osc, 27, 0, 54,
     bagpipe_params, std::size(bagpipe_params),
     bagpipe_targets, std::size(bagpipe_targets),
     expression_target, std::size(expression_target)},
    {"electrofuse", "Overdrive guitar", "DrvGtr", "Guitar with distortion and feedback",
     nullptr, 0, 0, 27.0f, nullptr, electrofuse_layout, patch_section_osc, 28, 0, 56,
     electrofuse_params, std::size(electrofuse_params),
     electrofuse_targets, std::size(electrofuse_targets),
     expression_target, std::size(expression_target)},
    {"tressel_bell", "Tressel BELL", "BELL", "Additive bell sound synthesizer",
     nullptr, 0, 0, 12.34f, nullptr, tressel_bell_layout, patch_section_osc, 29, 0, 9,
     tressel_bell_params, std::size(tressel_bell_params),
     tressel_bell_targets, std::size(tressel_bell_targets),
     expression_target, std::size(expression_target)},
    {"tressel_drum", "Tressel DRUM", "DRUM", "Additive metal drum synthesizer",
     nullptr, 0, 0, 12.0f, nullptr, tressel_drum_layout, patch_section_osc, 30, 0, 10,
     tressel_drum_params, std::size(tressel_drum_params),
     tressel_drum_targets, std::size(tressel_drum_targets),
     expression_target, std::size(expression_target)},
    {"tressel_kick", "Tressel KICK", "KICK", "808-style kick drum",
     nullptr, 0, 0, 6.34f, nullptr, tressel_kick_layout, patch_section_osc, 31, 0, 11,
     tressel_kick_params, std::size(tressel_kick_params),
     tressel_kick_targets, std::size(tressel_kick_targets),
     expression_target, std::size(expression_target)},
    {"tressel_cymb", "Tressel CYMB", "CYMB", "808-style cymbal",
     nullptr, 0, 0, 7.0f, nullptr, tressel_cymb_layout, patch_section_osc, 32, 0, 12,
     tressel_cymb_params, std::size(tressel_cymb_params),
     tressel_cymb_targets, std::size(tressel_cymb_targets),
     expression_target, std::size(expression_target)},
    {"tressel_snar", "Tressel SNAR", "SNAR", "808-style snare drum",
     nullptr, 0, 0, 10.34f, nullptr, tressel_snar_layout, patch_section_osc, 33, 0, 13,
     tressel_snar_params, std::size(tressel_snar_params),
     tressel_snar_targets, std::size(tressel_snar_targets),
     expression_target, std::size(expression_target)},
    {"sine", "Sine wave", "Sine", "Pure tone without any harmonics",
     nullptr, 0, 0, 2.67f, nullptr, sine_layout, patch_section_osc, 34, 0, 14,
     sine_params, std::size(sine_params),
     sine_targets, std::size(sine_targets),
     expression_target, std::size(expression_target)},
    {"triangle", "Triangle wave", "Tri", "Soft tone with some odd harmonics",
     nullptr, 0, 0, 3.0f, nullptr, triangle_layout, patch_section_osc, 35, 0, 15,
     triangle_params, std::size(triangle_params),
     triangle_targets, std::size(triangle_targets),
     expression_target, std::size(expression_target)},
    {"square", "Square wave", "Square", "Harsh, rich tone with many odd harmonics",
     nullptr, 0, 0, 3.0f, nullptr, square_layout, patch_section_osc, 36, 0, 16,
     square_params, std::size(square_params),
     square_targets, std::size(square_targets),
     expression_target, std::size(expression_target)},
    {"sawtooth", "Sawtooth wave", "Saw", "Very rich tone with many harmonics",
     nullptr, 0, 0, 2.34f, nullptr, sawtooth_layout, patch_section_osc, 37, 0, 17,
     sawtooth_params, std::size(sawtooth_params),
     sawtooth_targets, std::size(sawtooth_targets),
     expression_target, std::size(expression_target)},
    {"va", "Virtual analog", "VA", "A virtual analog oscillator with smooth waveform transition",
     nullptr, 0, 0, 6.66667f, nullptr, va_layout, patch_section_osc, 38, 0, 33,
     va_params, std::size(va_params),
     va_targets, std::size(va_targets),
     expression_target, std::size(expression_target)},
    {"tressel_sub", "Tressel SUB", "SUB", "Waveform with sub-oscillator",
     nullptr, 0, 0, 4.0f, nullptr, tressel_sub_layout, patch_section_osc, 39, 0, 3,
     tressel_sub_params, std::size(tressel_sub_params),
     tressel_sub_targets, std::size(tressel_sub_targets),
     expression_target, std::size(expression_target)},
    {"tressel_csaw", "Tressel CSAW", "CSAW", "CS-80 style sawtooth with variable notch",
     nullptr, 0, 0, 3.3f, nullptr, tressel_csaw_layout, patch_section_osc, 40, 0, 45,
     tressel_csaw_params, std::size(tressel_csaw_params),
     tressel_csaw_targets, std::size(tressel_csaw_targets),
     expression_target, std::size(expression_target)},
    {"tressel_morph", "Tressel MORPH", "MORPH", nullptr,
     nullptr, 0, 0, 7.0f, nullptr, tressel_morph_layout, patch_section_osc, 41, 0, 46,
     tressel_morph_params, std::size(tressel_morph_params),
     tressel_morph_targets, std::size(tressel_morph_targets),
     expression_target, std::size(expression_target)},
    {"tressel_sawsqr", "Tressel SAWSQR", "SAWSQR", "Blends sawtooth and square wave",
     nullptr, 0, 0, 4.34f, nullptr, tressel_sawsqr_layout, patch_section_osc, 42, 0, 47,
     tressel_sawsqr_params, std::size(tressel_sawsqr_params),
     tressel_sawsqr_targets, std::size(tressel_sawsqr_targets),
     expression_target, std::size(expression_target)},
    {"tressel_fold", "Tressel FOLD", "FOLD", "Folded sine/triangle",
     nullptr, 0, 0, 6.34f, nullptr, tressel_fold_layout, patch_section_osc, 43, 0, 37,
     tressel_fold_params, std::size(tressel_fold_params),
     tressel_fold_targets, std::size(tressel_fold_targets),
     expression_target, std::size(expression_target)},
    {"tressel_sync", "Tressel SYNC", "SYNC", "Dual hard-synced waveforms",
     nullptr, 0, 0, 6.67f, nullptr, tressel_sync_layout, patch_section_osc, 44, 0, 38,
     tressel_sync_params, std::size(tressel_sync_params),
     tressel_sync_targets, std::size(tressel_sync_targets),
     expression_target, std::size(expression_target)},
    {"tressel_x3", "Tressel X3", "X3", "Triple oscillator",
     nullptr, 0, 0, 0.0f, metapatch_section_osc_module_tressel_x3_cpu_load, tressel_x3_layout, patch_section_osc, 45, 0, 39,
     tressel_x3_params, std::size(tressel_x3_params),
     tressel_x3_targets, std::size(tressel_x3_targets),
     expression_target, std::size(expression_target)},
    {"tressel_sawswarm", "Tressel SAWSWARM", "SAWSWARM", "Seven detuned sawtooths",
     nullptr, 0, 0, 7.34f, nullptr, tressel_sawswarm_layout, patch_section_osc, 46, 0, 40,
     tressel_sawswarm_params, std::size(tressel_sawswarm_params),
     tressel_sawswarm_targets, std::size(tressel_sawswarm_targets),
     expression_target, std::size(expression_target)},
    {"tressel_sawcomb", "Tressel SAWCOMB", "SAWCOMB", "Sawtooth and tuned comb filter",
     nullptr, 0, 0, 4.0f, nullptr, tressel_sawcomb_layout, patch_section_osc, 47, 0, 48,
     tressel_sawcomb_params, std::size(tressel_sawcomb_params),
     tressel_sawcomb_targets, std::size(tressel_sawcomb_targets),
     expression_target, std::size(expression_target)},
    {"tressel_buzz", "Tressel BUZZ", "BUZZ", "One to many sine waves",
     nullptr, 0, 0, 4.0f, nullptr, tressel_buzz_layout, patch_section_osc, 48, 0, 18,
     tressel_buzz_params, std::size(tressel_buzz_params),
     tressel_buzz_targets, std::size(tressel_buzz_targets),
     expression_target, std::size(expression_target)},
    {"tressel_vosm", "Tressel VOSM", "VOSM", "Voice simulator",
     nullptr, 0, 0, 3.67f, nullptr, tressel_vosm_layout, patch_section_osc, 49, 0, 19,
     tressel_vosm_params, std::size(tressel_vosm_params),
     tressel_vosm_targets, std::size(tressel_vosm_targets),
     expression_target, std::size(expression_target)},
    {"tressel_vowl", "Tressel VOWL", "VOWL", "Early speech synthesizer",
     nullptr, 0, 0, 4.34f, nullptr, tressel_vowl_layout, patch_section_osc, 50, 0, 20,
     tressel_vowl_params, std::size(tressel_vowl_params),
     tressel_vowl_targets, std::size(tressel_vowl_targets),
     expression_target, std::size(expression_target)},
    {"tressel_vfof", "Tressel VFOF", "VFOF", "FoF vowel simulator",
     nullptr, 0, 0, 8.67f, nullptr, tressel_vfof_layout, patch_section_osc, 51, 0, 21,
     tressel_vfof_params, std::size(tressel_vfof_params),
     tressel_vfof_targets, std::size(tressel_vfof_targets),
     expression_target, std::size(expression_target)},
    {"tressel_harm", "Tressel HARM", "HARM", "Additive synthesizer",
     nullptr, 0, 0, 14.0f, nullptr, tressel_harm_layout, patch_section_osc, 52, 0, 22,
     tressel_harm_params, std::size(tressel_harm_params),
     tressel_harm_targets, std::size(tressel_harm_targets),
     expression_target, std::size(expression_target)},
    {"tressel_fm", "Tressel FM", "FM", "Two-operator Sine FM synthesizer",
     nullptr, 0, 0, 3.0f, nullptr, tressel_fm_layout, patch_section_osc, 53, 0, 49,
     tressel_fm_params, std::size(tressel_fm_params),
     tressel_fm_targets, std::size(tressel_fm_targets),
     expression_target, std::size(expression_target)},
    {"meow", "Saw FM", "SawFM", "Two-operator Saw FM synthesiser",
     nullptr, 0, 0, 5.0f, nullptr, meow_layout, patch_section_osc, 54, 0, 50,
     meow_params, std::size(meow_params),
     meow_targets, std::size(meow_targets),
     expression_target, std::size(expression_target)},
    {"tressel_zpdf", "Tressel ZPDF", "ZPDF", "CZ-style phase-distorted waveform",
     nullptr, 0, 0, 5.34f, nullptr, tressel_zpdf_layout, patch_section_osc, 55, 0, 51,
     tressel_zpdf_params, std::size(tressel_zpdf_params),
     tressel_zpdf_targets, std::size(tressel_zpdf_targets),
     expression_target, std::size(expression_target)},
    {"tressel_wtbl", "Tressel WTBL", "WTBL", "Wavetable synthesizer",
     nullptr, 0, 0, 3.67f, nullptr, tressel_wtbl_layout, patch_section_osc, 56, 0, 41,
     tressel_wtbl_params, std::size(tressel_wtbl_params),
     tressel_wtbl_targets, std::size(tressel_wtbl_targets),
     expression_target, std::size(expression_target)},
    {"tressel_wmap", "Tressel WMAP", "WMAP", "2D wavetable synthesizer",
     nullptr, 0, 0, 4.34f, nullptr, tressel_wmap_layout, patch_section_osc, 57, 0, 42,
     tressel_wmap_params, std::size(tressel_wmap_params),
     tressel_wmap_targets, std::size(tressel_wmap_targets),
     expression_target, std::size(expression_target)},
    {"tressel_wlin", "Tressel WLIN", "WLIN", "Interpolated wavetable synthesizer",
     nullptr, 0, 0, 4.67f, nullptr, tressel_wlin_layout, patch_section_osc, 58, 0, 43,
     tressel_wlin_params, std::size(tressel_wlin_params),
     tressel_wlin_targets, std::size(tressel_wlin_targets),
     expression_target, std::size(expression_target)},
    {"tressel_wtx4", "Tressel WTx4", "WTx4", "Four-voice wavetable synthesizer",
     nullptr, 0, 0, 7.67f, nullptr, tressel_wtx4_layout, patch_section_osc, 59, 0, 44,
     tressel_wtx4_params, std::size(tressel_wtx4_params),
     tressel_wtx4_targets, std::size(tressel_wtx4_targets),
     expression_target, std::size(expression_target)},
    {"replicant", "Replicant", "Replica", "A copy of the previous oscillator",
     nullptr, 0, 0, 0.0f, nullptr, replicant_layout, patch_section_osc, 60, 0, 35,
     replicant_params, std::size(replicant_params),
     replicant_targets, std::size(replicant_targets),
     expression_target, std::size(expression_target)},
};

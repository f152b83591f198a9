// The oscillator modules, indexed by module ordinal (byte 0 of an oscillator slot).
// Byte 0 of every slot is parameter 0 `type`, the module ordinal, which osc_params writes into each
// module's records.

#include "patch/metapatch.h"
#include "patch/metapatch_cost.h"
#include "patch/metapatch_modules.h"
#include "patch/metapatch_rows.h"
#include "patch/metapatch_types.h"

#include <iterator>

namespace {

// Builds, at compile time, the table that describes the 61 oscillator modules. Every module takes
// the same path: osc_params joins its ordinal to its parameter rows, metapatch_layout derives a
// panel layout from them, and a small byte array names the parameters that can be targets. The
// records in the closing table hold only pointers and counts into these objects, so each one is a
// named namespace-scope constant that lives as long as the table. Byte numbers follow row order
// and are typed by hand in the target arrays, so moving a row means renumbering that module's
// targets. A record's index in the table must equal its ordinal.
constexpr metapatch_typed_params_t osc_params{&metapatch_type_osc_type};

// Parameter rows: key, name, short name, description, randomisable, display position, value type,
// default byte. Row k is byte k + 1; the panel layout follows from the display positions.
// Target entries below 32 are bytes, 32 + k is extra target k.

// The one extra target of every oscillator but none: its expression, which has no byte in the slot.
constexpr metapatch_extra_target_t expression_target[] = {
    {"expression", "Expression", "Expr", nullptr, &metapatch_type_default},
};

// none
constexpr auto none_params = osc_params(metapatch_osc::none);
// No rows are passed, so the parameter list holds nothing beyond the `type` entry that osc_params
// supplies. There is no target array either: the record passes null with a count of 0 for both
// targets and extra targets, which makes this the one module without an expression target.
constexpr auto none_layout = metapatch_layout(none_params);

// bow
constexpr auto bow_params = osc_params(metapatch_osc::bow, {
    {"timbre", "Timbre", "TIMBRE", nullptr, 1, 1, &metapatch_type_default, 64},
    {"pressure", "Bow pressure", "PRESSR", nullptr, 1, 2, &metapatch_type_default, 89},
});
// The record stores bow_layout.data(), a bare pointer, so the layout has to be an object that
// outlives the table. Calling metapatch_layout inside the initialiser would leave the record
// pointing at a temporary.
constexpr auto bow_layout = metapatch_layout(bow_params);
// This module has no pitch rows, so its own parameters start at byte 1: timbre is row 0 and
// therefore byte 1, pressure is row 1 and byte 2. Entry 32 is 32 + 0, which selects
// expression_target[0].
constexpr uint8_t bow_targets[] = {32, 1, 2}; // expression, timbre, pressure

// wind
constexpr auto wind_params = osc_params(metapatch_osc::wind, {
    {"timbre", "Timbre", "TIMBRE", nullptr, 1, 1, &metapatch_type_default, 64},
    {"color", "Color", "COLOR", nullptr, 1, 2, &metapatch_type_default, 64},
    {"flow", "Flow", "FLOW", nullptr, 1, 3, &metapatch_type_default, 64},
});
// Display positions count from 1, as the parameter bytes do, so for these rows position and byte
// agree: flow is row 2, byte 3 and position 3. Other modules break that match, so neither number
// can stand in for the other.
constexpr auto wind_layout = metapatch_layout(wind_params);
// Every row of the module is a target here. The record takes the count from std::size, which gives
// 4, so adding an entry needs no second edit in the table.
constexpr uint8_t wind_targets[] = {32, 1, 2, 3}; // expression, timbre, color, flow

// strike
constexpr auto strike_params = osc_params(metapatch_osc::strike, {
    {"timbre", "Timbre", "TIMBRE", nullptr, 1, 1, &metapatch_type_default, 64},
    {"mallet", "Mallet type", "MALLET", "The kind of percussive noise generated (samples, impulses, bouncing particles)", 1, 2, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to produce the noise", 0, 3, &metapatch_type_trigger_source, 1},
});
// The trigger row has its randomisable flag at 0 while timbre and mallet have 1, so randomising
// the sound leaves the choice of trigger source alone. Its byte selects a source and is not an
// amount, hence metapatch_type_trigger_source in place of the default type.
constexpr auto strike_layout = metapatch_layout(strike_params);
// Byte 3 is missing because it holds the trigger selection. The same rule holds throughout these
// modules: a trigger byte is never listed as a target.
constexpr uint8_t strike_targets[] = {32, 1, 2}; // expression, timbre, mallet

// noise
constexpr auto noise_params = osc_params(metapatch_osc::noise);
// The rows are as empty as those of none, yet the object cannot be shared: osc_params stores the
// module's own ordinal with the `type` parameter, and this module sits at index 4.
constexpr auto noise_layout = metapatch_layout(noise_params);
// With no slot parameters to offer, expression is the only target. The one-entry array is still
// needed, because the record lists the extra target and the targets separately, and entry 32 is
// what ties the two together.
constexpr uint8_t noise_targets[] = {32}; // expression

// tressel_nois
constexpr auto tressel_nois_params = osc_params(metapatch_osc::tressel_nois, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"resonance", "Filter resonance", "RESO", nullptr, 1, 4, &metapatch_type_default, 127},
    {"mode", "Filter mode", "FILTER", "Cross-fades between the low-pass and high-pass outputs of the filter", 1, 5, &metapatch_type_default, 64},
});
// The pitch source, semitone and fine rows fill bytes 1 to 3, so the module's own parameters begin
// at byte 4. Pitched modules all start with these three rows in this order, which keeps pitch at
// the same bytes whichever of them is chosen. Resonance starts at 127 here, against 64 in
// tressel_twnq.
constexpr auto tressel_nois_layout = metapatch_layout(tressel_nois_params);
// Byte 1 is skipped because it selects a pitch source, while bytes 2 and 3 carry the pitch offsets
// and can be targets. Every pitched module follows this pattern, so its list opens with 32, 2, 3.
constexpr uint8_t tressel_nois_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, resonance, mode

// tressel_twnq
constexpr auto tressel_twnq_params = osc_params(metapatch_osc::tressel_twnq, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"resonance", "Filter resonance", "RESO", nullptr, 1, 4, &metapatch_type_default, 64},
    {"peak_distance", "Peak distance", "PEAK", nullptr, 1, 5, &metapatch_type_default, 64},
});
// The rows match tressel_nois up to byte 4, apart from the resonance default, then byte 5 changes
// meaning from filter mode to peak distance. A byte at 4 or above can thus be interpreted only
// together with the ordinal in byte 0.
constexpr auto tressel_twnq_layout = metapatch_layout(tressel_twnq_params);
// Entries 4 and 5 come from rows 3 and 4, resonance and peak_distance, by the k + 1 rule. A row
// inserted above them would shift both bytes, and the numbers here would then point at the wrong
// parameters without any compile error.
constexpr uint8_t tressel_twnq_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, resonance, peak_distance

// tressel_clkn
constexpr auto tressel_clkn_params = osc_params(metapatch_osc::tressel_clkn, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"cycle_length", "Cycle length", "CYCLE", "The length of the generated sample", 1, 4, &metapatch_type_default, 121},
    {"quantization", "Quantization", "BITS", "The quantization level", 1, 5, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to select a new random sample", 0, 7, &metapatch_type_trigger_source, 1},
});
// The trigger is row 5, so it lives in byte 6, but its display position is 7 and no row claims
// position 6. The gap affects only the panel: bytes stay contiguous whatever positions are chosen.
constexpr auto tressel_clkn_layout = metapatch_layout(tressel_clkn_params);
// The list stops at 5 because byte 6 is the trigger. Cycle length starts at 121 and quantization
// at 64, and both are plain amounts that a target can move.
constexpr uint8_t tressel_clkn_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, cycle_length, quantization

// tressel_clou
constexpr auto tressel_clou_params = osc_params(metapatch_osc::tressel_clou, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"density", "Grain density/overlap", "DENSITY", "The density and overlap of the grains", 1, 4, &metapatch_type_default, 64},
    {"randomization", "Grain randomization", "RANDOM", "The amount of randomization of the grains", 1, 5, &metapatch_type_default, 0},
});
// Randomization starts at 0, so a freshly chosen module adds no randomness to its grains until the
// byte is raised. Density starts at 64. Both rows are randomisable, unlike the three pitch rows
// above them.
constexpr auto tressel_clou_layout = metapatch_layout(tressel_clou_params);
// Bytes 4 and 5 are density and randomization, the two rows that belong to this module. The table
// takes the length, 5, from std::size, and the last record field pair adds the single expression
// entry that 32 refers to.
constexpr uint8_t tressel_clou_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, density, randomization

// tressel_prtc
constexpr auto tressel_prtc_params = osc_params(metapatch_osc::tressel_prtc, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"density", "Particle density/overlap", "DENSITY", "The density and overlap of the particles", 1, 4, &metapatch_type_default, 64},
    {"randomization", "Particle randomization", "RANDOM", "The amount of randomization of the particles", 1, 5, &metapatch_type_default, 64},
});
// The keys and positions are the same as in tressel_clou, but randomization starts at 64 here and
// not at 0, and the labels speak of particles. Merging the two sets of rows would change one
// module's default.
constexpr auto tressel_prtc_layout = metapatch_layout(tressel_prtc_params);
// The numbers equal those of tressel_clou because both modules order their rows alike. Each record
// still names its own array, so a change to one module's rows can be matched here without touching
// the other.
constexpr uint8_t tressel_prtc_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, density, randomization

// tressel_qpsk
constexpr auto tressel_qpsk_params = osc_params(metapatch_osc::tressel_qpsk, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"baud_rate", "Baud rate", "BAUD", nullptr, 1, 4, &metapatch_type_default, 64},
    {"modulation", "Data modulation", "MOD", nullptr, 1, 5, &metapatch_type_default, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to start a new data frame", 0, 7, &metapatch_type_trigger_source, 1},
});
// As in tressel_clkn, the trigger is byte 6 but sits at display position 7, leaving position 6
// free. Modulation starts at 0 and baud rate at 64.
constexpr auto tressel_qpsk_layout = metapatch_layout(tressel_qpsk_params);
// Baud rate (byte 4) and modulation (byte 5) can be targets. Byte 6 picks the trigger that starts
// a data frame, so it is left out.
constexpr uint8_t tressel_qpsk_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, baud_rate, modulation

// tressel_toy
constexpr auto tressel_toy_params = osc_params(metapatch_osc::tressel_toy, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"clock_rate", "Clock rate", "CLK.RATE", "Lo-fi -> Hi-fi", 1, 4, &metapatch_type_default, 127},
    {"bit_crushing", "Bit-crushing", "BITCRUSH", "Simulates glitches and short-circuits", 1, 5, &metapatch_type_default, 64},
});
// Clock rate starts at 127, toward the Hi-fi end of the range its description gives, while
// bit-crushing starts at 64. The module has no trigger row, so bytes 1 to 5 and positions 1 to 5
// run in parallel.
constexpr auto tressel_toy_layout = metapatch_layout(tressel_toy_params);
// Clock rate is row 3 and bit_crushing row 4, giving bytes 4 and 5. Its record has ordinal 11 but
// stable id 36: the id is a separate literal that does not follow table order.
constexpr uint8_t tressel_toy_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, clock_rate, bit_crushing

// corroboree
constexpr auto corroboree_params = osc_params(metapatch_osc::corroboree, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Drive", "DRIVE", nullptr, 0, 4, &metapatch_type_default, 0},
    {"color", "Resonance", "RESO", nullptr, 0, 5, &metapatch_type_default, 0},
});
// Keys and labels differ here: the row keyed timbre is shown as Drive, and the one keyed color as
// Resonance. Both start at 0 with the randomisable flag off, so randomising cannot alter any row
// of this module.
constexpr auto corroboree_layout = metapatch_layout(corroboree_params);
// Targets 4 and 5 are named by key in the note on this line; on the panel they appear as Drive and
// Resonance. Renaming a label leaves these numbers valid, while reordering the rows does not.
constexpr uint8_t corroboree_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, timbre, color

// modal_resonator
constexpr auto modal_resonator_params = osc_params(metapatch_osc::modal_resonator, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"structure", "Harmonic structure", "STRUCT", "The nature of the structure (plate, bar, string...)", 1, 4, &metapatch_type_default, 64},
    {"brightness", "Brightness", "BRIGHT", "The type of material (nylon, wood, steel, glass...)", 1, 5, &metapatch_type_default, 64},
    {"damping", "Damping", "DAMPING", "The amount of damping on the material, making the sound decay slower or faster", 1, 6, &metapatch_type_default, 64},
    {"position", "Position", "POSITION", "The position of the excitation point on the structure", 1, 7, &metapatch_type_default, 64},
    {"voices", "Voice count", "VOICES", "The number of voices", 0, 8, &metapatch_type_modal_resonator_voice_count, 1},
    {"quality", "Quality", "QUALITY", "Changes sound quality", 0, 9, &metapatch_type_modal_resonator_quality, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to excite the resonator", 0, 11, &metapatch_type_trigger_source, 1},
});
// Ten rows fill bytes 1 to 10. The trigger is row 9 and so byte 10, yet its display position is
// 11, with position 10 unclaimed. Voices (byte 8), quality (byte 9) and the trigger are all
// selections, so the target list below ends at byte 7. The module's record has a fixed cost of 0
// and relies on its cost hook, so a load figure cannot be read from the table alone.
constexpr auto modal_resonator_layout = metapatch_layout(modal_resonator_params);
// Targets: expression, semitone, fine, structure, brightness, damping, position
constexpr uint8_t modal_resonator_targets[] = {32, 2, 3, 4, 5, 6, 7};

// string_resonator
constexpr auto string_resonator_params = osc_params(metapatch_osc::string_resonator, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"structure", "Structure", "STRUCT", "Accentuates the non-linear response of the string", 1, 4, &metapatch_type_default, 0},
    {"brightness", "Brightness", "BRIGHT", "The type of material used to excite the string", 1, 5, &metapatch_type_default, 127},
    {"damping", "Damping", "DAMPING", "The amount of damping on the string, making the sound decay slower or faster", 1, 6, &metapatch_type_default, 64},
    {"position", "Position", "POSITION", "The position of the excitation point on the string", 1, 7, &metapatch_type_default, 64},
    {"voices", "Voice count", "VOICES", "The number of voices", 0, 8, &metapatch_type_string_resonator_voice_count, 1},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to excite the resonator", 0, 11, &metapatch_type_trigger_source, 1},
});
// There is no quality row here, so the trigger moves up to byte 9, although it keeps position 11
// as in modal_resonator; positions 9 and 10 have no row. The same key therefore sits in different
// bytes in the two resonators, and code that copies one slot to the other by byte number would mix
// them up. Structure starts at 0 and brightness at 127, where modal_resonator uses 64 for both.
// The record also uses a cost hook with a fixed cost of 0.
constexpr auto string_resonator_layout = metapatch_layout(string_resonator_params);
// Targets: expression, semitone, fine, structure, brightness, damping, position
constexpr uint8_t string_resonator_targets[] = {32, 2, 3, 4, 5, 6, 7};

// windora
constexpr auto windora_params = osc_params(metapatch_osc::windora, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"loss_filter", "Loss filter", "LSS.FLT", nullptr, 0, 4, &metapatch_type_bidirectional, 64},
    {"noise", "Noise", "NOISE", nullptr, 1, 5, &metapatch_type_default, 0},
    {"growl", "Growl", "GROWL", nullptr, 0, 6, &metapatch_type_default, 0},
    {"am_depth", "AM depth", "AM.DEPTH", nullptr, 1, 7, &metapatch_type_bidirectional, 64},
    {"preset", "Preset", "PRESET", nullptr, 1, 8, &metapatch_type_windora_preset, 0},
});
// Loss filter and AM depth use the bidirectional type and start at 64, whereas noise and growl use
// the default type and start at 0. The preset in byte 8 is randomisable but absent from the
// targets, which shows that the two properties are set independently. Loss filter and growl are
// the reverse: they can be targets but are not randomised.
constexpr auto windora_layout = metapatch_layout(windora_params);
// Targets: expression, semitone, fine, loss_filter, noise, growl, am_depth
constexpr uint8_t windora_targets[] = {32, 2, 3, 4, 5, 6, 7};

// brass
constexpr auto brass_params = osc_params(metapatch_osc::brass, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 0, 4, &metapatch_type_default, 0},
    {"drive", "Drive", "DRIVE", nullptr, 0, 5, &metapatch_type_default, 0},
    {"growl", "Growl", "GROWL", nullptr, 0, 6, &metapatch_type_default, 0},
    {"reflection", "Reflection", "REFL", nullptr, 0, 7, &metapatch_type_default, 0},
});
// All seven rows have the randomisable flag at 0, and the four sound rows start at 0. Randomising
// therefore leaves this module's parameters as they are, while targets can still reach everything
// except the pitch source.
constexpr auto brass_layout = metapatch_layout(brass_params);
// Targets: expression, semitone, fine, timbre, drive, growl, reflection
constexpr uint8_t brass_targets[] = {32, 2, 3, 4, 5, 6, 7};

// bass_brass
constexpr auto bass_brass_params = osc_params(metapatch_osc::bass_brass, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 0, 4, &metapatch_type_default, 0},
    {"drive", "Drive", "DRIVE", nullptr, 0, 5, &metapatch_type_default, 0},
    {"growl", "Growl", "GROWL", nullptr, 0, 6, &metapatch_type_default, 0},
    {"reflection", "Reflection", "REFL", nullptr, 0, 7, &metapatch_type_default, 0},
});
// The rows are identical to those of brass, but the parameter object cannot be reused. osc_params
// ties each object to one ordinal, 16 for brass and 17 here, and sharing it would describe the
// wrong module in byte 0. The cost also differs, 53 percent against 49. A change meant for both
// models has to be made in both row lists.
constexpr auto bass_brass_layout = metapatch_layout(bass_brass_params);
// Targets: expression, semitone, fine, timbre, drive, growl, reflection
constexpr uint8_t bass_brass_targets[] = {32, 2, 3, 4, 5, 6, 7};

// flute
constexpr auto flute_params = osc_params(metapatch_osc::flute, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"growl", "Growl", "GROWL", nullptr, 0, 6, &metapatch_type_default, 0},
});
// Growl is the fourth row, so it is byte 4, but it keeps display position 6, the place it has in
// brass and the saxophone models. Positions 4 and 5 are left without a row.
constexpr auto flute_layout = metapatch_layout(flute_params);
// Entry 4 is growl's byte, not its display position. Writing 6 here would name a byte that this
// module does not define. In brass the same key is byte 6, so the two lists cannot be swapped.
constexpr uint8_t flute_targets[] = {32, 2, 3, 4}; // expression, semitone, fine, growl

// pocketsax
constexpr auto pocketsax_params = osc_params(metapatch_osc::pocketsax, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 0, 4, &metapatch_type_default, 0},
    {"noise", "Noise", "NOISE", nullptr, 0, 5, &metapatch_type_default, 0},
    {"growl", "Growl", "GROWL", nullptr, 0, 6, &metapatch_type_default, 0},
    {"color", "Color", "COLOR", nullptr, 0, 7, &metapatch_type_default, 0},
});
// Noise takes byte 5 and color byte 7, where brass has drive and reflection; growl stays at byte 6
// in both. No row is randomisable, and the four sound rows start at 0.
constexpr auto pocketsax_layout = metapatch_layout(pocketsax_params);
// Targets: expression, semitone, fine, timbre, noise, growl, color
constexpr uint8_t pocketsax_targets[] = {32, 2, 3, 4, 5, 6, 7};

// cylysax
constexpr auto cylysax_params = osc_params(metapatch_osc::cylysax, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 0, 4, &metapatch_type_default, 0},
    {"noise", "Noise", "NOISE", nullptr, 0, 5, &metapatch_type_default, 0},
    {"growl", "Growl", "GROWL", nullptr, 0, 6, &metapatch_type_default, 0},
    {"color", "Color", "COLOR", nullptr, 0, 7, &metapatch_type_default, 0},
});
// The rows repeat those of pocketsax exactly and exist a second time so that osc_params can attach
// ordinal 20 and not 19. At 69 percent this module has the highest fixed cost in the table, so it
// is the first to consider when load limits are changed.
constexpr auto cylysax_layout = metapatch_layout(cylysax_params);
// Targets: expression, semitone, fine, timbre, noise, growl, color
constexpr uint8_t cylysax_targets[] = {32, 2, 3, 4, 5, 6, 7};

// tressel_pluk
constexpr auto tressel_pluk_params = osc_params(metapatch_osc::tressel_pluk, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"damping", "Damping", "DAMPING", "The amount by which the vibration is damped", 1, 4, &metapatch_type_default, 64},
    {"position", "Pluck position", "POSITION", "Low -> High", 1, 5, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to pluck the string", 0, 7, &metapatch_type_trigger_source, 1},
});
// The trigger that plucks the string is byte 6 at display position 7, with position 6 left free.
// Damping and position both start at 64 and are randomisable, while the trigger source is not.
constexpr auto tressel_pluk_layout = metapatch_layout(tressel_pluk_params);
// The position entry, byte 5, is the pluck point on the string and has nothing to do with the
// display position column. Byte 6 is the trigger and stays out.
constexpr uint8_t tressel_pluk_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, damping, position

// tressel_bowd
constexpr auto tressel_bowd_params = osc_params(metapatch_osc::tressel_bowd, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"friction", "Friction", "FRICTION", nullptr, 1, 4, &metapatch_type_default, 64},
    {"position", "Bow position", "POSITION", "Low -> High", 1, 5, &metapatch_type_default, 64},
});
// Bowing needs no trigger row, so this module ends at byte 5, one byte earlier than tressel_pluk.
// Byte 5 is a position in both, but byte 4 is friction here and damping there.
constexpr auto tressel_bowd_layout = metapatch_layout(tressel_bowd_params);
// Friction and bow position follow the pitch pair as bytes 4 and 5. All of the module's rows
// except the pitch source appear in the list.
constexpr uint8_t tressel_bowd_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, friction, position

// tressel_blow
constexpr auto tressel_blow_params = osc_params(metapatch_osc::tressel_blow, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"pressure", "Air pressure", "PRESSR", nullptr, 1, 4, &metapatch_type_default, 0},
    {"geometry", "Instrument geometry", "GEOM", "Determines how the instrument's body acts on the resulting timbre", 1, 5, &metapatch_type_default, 64},
});
// Air pressure starts at 0 and geometry at 64. Both rows have the randomisable flag set, so a
// randomised patch may raise the pressure from its default.
constexpr auto tressel_blow_layout = metapatch_layout(tressel_blow_params);
// Pressure is byte 4 here but byte 2 in bow, because bow has no pitch rows in front of it. A
// shared key does not mean a shared byte.
constexpr uint8_t tressel_blow_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, pressure, geometry

// tressel_flut
constexpr auto tressel_flut_params = osc_params(metapatch_osc::tressel_flut, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"pressure", "Air pressure", "PRESSR", nullptr, 1, 4, &metapatch_type_default, 0},
    {"geometry", "Instrument geometry", "GEOM", "Determines how the instrument's body acts on the resulting timbre", 1, 5, &metapatch_type_default, 64},
});
// These five rows are the same as in tressel_blow, defaults included. Only the ordinal bound by
// osc_params differs, 24 against 23, and that is why a separate parameter object and layout exist.
constexpr auto tressel_flut_layout = metapatch_layout(tressel_flut_params);
// The list equals the one for tressel_blow, since the rows have the same order. The record for
// this module has stable id 8 and a fixed cost of 5.34 percent, against 7 and 4.67 for
// tressel_blow.
constexpr uint8_t tressel_flut_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, pressure, geometry

// tonewheel_organ
constexpr auto tonewheel_organ_params = osc_params(metapatch_osc::tonewheel_organ, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"gain", "Gain", "GAIN", nullptr, 0, 4, &metapatch_type_default, 95},
    {"click_level", "Key click level", "CLICK", nullptr, 1, 5, &metapatch_type_default, 32},
    {"perc_level", "Percussion level", "PERC", nullptr, 1, 6, &metapatch_type_bidirectional, 95},
    {"preset", "Preset", "PRESET", nullptr, 1, 7, &metapatch_type_default, 64},
    {"mix", "Preset/custom mix", "MIX", nullptr, 1, 8, &metapatch_type_default, 0},
    {"drawbar0", "Sub-fundamental", "16'", "The drawbar controlling the amplitude of the sub-fundamental harmonic", 0, 9, &metapatch_type_tonewheel_organ_drawbar, 0},
    {"drawbar1", "Sub-third", "5.1/3'", "The drawbar controlling the amplitude of the harmonic at a fifth", 0, 10, &metapatch_type_tonewheel_organ_drawbar, 0},
    {"drawbar2", "Fundamental", "8'", "The drawbar controlling the amplitude of the fundamental harmonic", 0, 11, &metapatch_type_tonewheel_organ_drawbar, 127},
    {"drawbar3", "2nd harmonic", "4'", "The drawbar controlling the amplitude of the second harmonic", 0, 12, &metapatch_type_tonewheel_organ_drawbar, 0},
    {"drawbar4", "3rd harmonic", "2.2/3'", "The drawbar controlling the amplitude of the third harmonic", 0, 13, &metapatch_type_tonewheel_organ_drawbar, 0},
    {"drawbar5", "4th harmonic", "2'", "The drawbar controlling the amplitude of the fourth harmonic", 0, 14, &metapatch_type_tonewheel_organ_drawbar, 64},
    {"drawbar6", "5th harmonic", "1.3/5'", "The drawbar controlling the amplitude of the fifth harmonic", 0, 15, &metapatch_type_tonewheel_organ_drawbar, 0},
    {"drawbar7", "6th harmonic", "1.1/3'", "The drawbar controlling the amplitude of the sixth harmonic", 0, 16, &metapatch_type_tonewheel_organ_drawbar, 0},
    {"drawbar8", "8th harmonic", "1'", "The drawbar controlling the amplitude of the eighth harmonic", 0, 17, &metapatch_type_tonewheel_organ_drawbar, 0},
});
// Seventeen rows make this the largest module, running from byte 1 to byte 17. Drawbar n sits at
// byte 9 + n: drawbar0 is row 8 and byte 9, drawbar8 is row 16 and byte 17. By default only
// drawbar2 (127) and drawbar5 (64) are raised. The drawbars are not randomisable, but preset, mix,
// click and percussion level are. Unlike the windora preset, this one uses the default value type
// and is a target. Even the last byte stays well under 32, where the numbering of extra targets
// begins.
constexpr auto tonewheel_organ_layout = metapatch_layout(tonewheel_organ_params);
// Targets:
//   expression, semitone, fine, gain, click_level, perc_level, preset, mix, drawbar0, drawbar1, drawbar2,
//   drawbar3, drawbar4, drawbar5, drawbar6, drawbar7, drawbar8
constexpr uint8_t tonewheel_organ_targets[] = {32, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

// melodica
constexpr auto melodica_params = osc_params(metapatch_osc::melodica, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 1, 4, &metapatch_type_default, 64},
    {"color", "Color", "COLOR", nullptr, 1, 5, &metapatch_type_default, 64},
    {"oversampling", "Oversampling", "OVERSPL", "Whether to use oversampling to improve the sound quality", 0, 6, &metapatch_type_boolean, 1},
    {"trigger", "Note trigger", "TRIGGER", "The trigger used to signal note changes", 0, 7, &metapatch_type_trigger_source, 1},
});
// Oversampling is a boolean in byte 6 that starts switched on, and the note trigger follows in
// byte 7. Neither is randomisable. The record gives a fixed cost of 0 and a cost hook, so the load
// comes from the hook alone. The module is shown to the user as Free Reed; melodica is only its
// key.
constexpr auto melodica_layout = metapatch_layout(melodica_params);
// Timbre and color are the last targets. Bytes 6 and 7 hold an on/off switch and a trigger
// selection, which are not amounts that a target could sweep.
constexpr uint8_t melodica_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, timbre, color

// bagpipe
constexpr auto bagpipe_params = osc_params(metapatch_osc::bagpipe, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 0, 4, &metapatch_type_default, 76},
    {"color", "Color", "COLOR", nullptr, 0, 5, &metapatch_type_default, 102},
    {"drone", "Drone level", "DRONE", "The pitch of the drone pipe is determined by the last note played on the chanter when drone level is >0%, or any low note below C4", 0, 6, &metapatch_type_default, 0},
    {"trigger", "Note trigger", "TRIGGER", "The trigger used to signal note changes", 0, 7, &metapatch_type_trigger_source, 2},
});
// The trigger starts at 2 here, whereas trigger rows in the other modules start at 1, so copying a
// trigger row from elsewhere would change this module's behaviour. Timbre and color also have
// defaults of their own, 76 and 102, and no row is randomisable.
constexpr auto bagpipe_layout = metapatch_layout(bagpipe_params);
// Byte 6 is the drone level and belongs in the list, although the same byte is a trigger in
// tressel_pluk and a switch in melodica. The trigger of this module is byte 7, so the list ends
// before it.
constexpr uint8_t bagpipe_targets[] = {32, 2, 3, 4, 5, 6}; // expression, semitone, fine, timbre, color, drone

// electrofuse
constexpr auto electrofuse_params = osc_params(metapatch_osc::electrofuse, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 0, 4, &metapatch_type_default, 0},
    {"dampen", "Dampen", "DAMPEN", nullptr, 0, 5, &metapatch_type_default, 0},
    {"feedback", "Feedback", "FEEDBK", nullptr, 0, 6, &metapatch_type_default, 0},
    {"feedback_pitch", "Feedback pitch", "FBK.PTC", nullptr, 0, 7, &metapatch_type_default, 0},
});
// The four sound rows all start at 0 and none is randomisable. Feedback and feedback pitch are
// separate bytes, 6 and 7, and both can be targets. The key electrofuse appears to the user as
// Overdrive guitar, with the short name DrvGtr, so searching for the visible name will not find
// these rows.
constexpr auto electrofuse_layout = metapatch_layout(electrofuse_params);
// Targets: expression, semitone, fine, timbre, dampen, feedback, feedback_pitch
constexpr uint8_t electrofuse_targets[] = {32, 2, 3, 4, 5, 6, 7};

// tressel_bell
constexpr auto tressel_bell_params = osc_params(metapatch_osc::tressel_bell, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"damping", "Damping", "DAMPING", nullptr, 1, 4, &metapatch_type_default, 95},
    {"inharmonicity", "Inharmonicity", "INHARM.", nullptr, 1, 5, &metapatch_type_default, 127},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to ring the bell", 0, 7, &metapatch_type_trigger_source, 1},
});
// Damping starts at 95 and inharmonicity at 127, both away from the 64 that most comparable rows
// use. The trigger is byte 6 at display position 7, and position 6 has no row.
constexpr auto tressel_bell_layout = metapatch_layout(tressel_bell_params);
// Damping is byte 4 and inharmonicity byte 5. The trigger that rings the bell, byte 6, is a source
// selection and so is not offered.
constexpr uint8_t tressel_bell_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, damping, inharmonicity

// tressel_drum
constexpr auto tressel_drum_params = osc_params(metapatch_osc::tressel_drum, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"damping", "Damping", "DAMPING", nullptr, 1, 4, &metapatch_type_default, 95},
    {"brightness", "Brightness", "BRIGHT", nullptr, 1, 5, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to strike the drum", 0, 7, &metapatch_type_trigger_source, 1},
});
// The layout matches tressel_bell in shape: damping again starts at 95, and the trigger is again
// byte 6 at position 7. Only byte 5 differs, holding brightness with a default of 64 where the
// bell has inharmonicity at 127.
constexpr auto tressel_drum_layout = metapatch_layout(tressel_drum_params);
// Brightness is byte 5 both here and in the two resonators, but damping is byte 4 here and byte 6
// there. Bytes have to be looked up per module, not carried over by key.
constexpr uint8_t tressel_drum_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, damping, brightness

// tressel_kick
constexpr auto tressel_kick_params = osc_params(metapatch_osc::tressel_kick, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"decay", "Resonant decay", "DECAY", nullptr, 1, 4, &metapatch_type_default, 64},
    {"tone", "Tone", "TONE", nullptr, 1, 5, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to produce a kick sound", 0, 7, &metapatch_type_trigger_source, 1},
});
// Decay and tone both start at 64 and are randomisable. The trigger keeps the arrangement of the
// other struck sounds, byte 6 at display position 7.
constexpr auto tressel_kick_layout = metapatch_layout(tressel_kick_params);
// Decay is row 3, so 3 + 1 gives byte 4, and tone follows as byte 5. The trigger in byte 6 is
// excluded.
constexpr uint8_t tressel_kick_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, decay, tone

// tressel_cymb
constexpr auto tressel_cymb_params = osc_params(metapatch_osc::tressel_cymb, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"filter", "Filter", "FILTER", "The cutoff of the filters applied to the signal", 1, 4, &metapatch_type_default, 64},
    {"tone", "Tone", "TONE", nullptr, 1, 5, &metapatch_type_default, 64},
});
// Unlike the kick and the snare, this module has no trigger row, so its parameters end at byte 5
// and every display position from 1 to 5 is taken.
constexpr auto tressel_cymb_layout = metapatch_layout(tressel_cymb_params);
// Tone is byte 5 here and in tressel_kick, but byte 4 in tressel_snar. The key alone is therefore
// not enough to find the byte.
constexpr uint8_t tressel_cymb_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, filter, tone

// tressel_snar
constexpr auto tressel_snar_params = osc_params(metapatch_osc::tressel_snar, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"tone", "Tone", "TONE", nullptr, 1, 4, &metapatch_type_default, 64},
    {"snappy", "Noise mix", "SNAPPY", nullptr, 1, 5, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to produce a snare sound", 0, 7, &metapatch_type_trigger_source, 1},
});
// The row keyed snappy is labelled Noise mix, with SNAPPY kept as its short name. The trigger is
// byte 6 at position 7, as in tressel_kick.
constexpr auto tressel_snar_layout = metapatch_layout(tressel_snar_params);
// Tone comes before snappy, giving bytes 4 and 5. Swapping those two rows without swapping these
// entries would leave the array valid but make the note beside it wrong.
constexpr uint8_t tressel_snar_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, tone, snappy

// sine
constexpr auto sine_params = osc_params(metapatch_osc::sine, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
});
// Nothing follows the pitch rows, so the module uses bytes 1 to 3 only. With all three flagged 0,
// it has no randomisable row.
constexpr auto sine_layout = metapatch_layout(sine_params);
// This is the shortest list a pitched module has: expression and the two pitch offsets. Byte 1
// selects the pitch source and is left out even though little else is on offer.
constexpr uint8_t sine_targets[] = {32, 2, 3}; // expression, semitone, fine

// triangle
constexpr auto triangle_params = osc_params(metapatch_osc::triangle, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
});
// The rows are those of sine. A separate object is needed because the `type` parameter must carry
// ordinal 35 and not 34.
constexpr auto triangle_layout = metapatch_layout(triangle_params);
// Three entries, like sine. The record passes this array together with its std::size, so the
// module can gain a target of its own without affecting sine.
constexpr uint8_t triangle_targets[] = {32, 2, 3}; // expression, semitone, fine

// square
constexpr auto square_params = osc_params(metapatch_osc::square, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"pulse_width", "Pulse width", "PWM", "The proportion of time the square is \"on\" during its period", 1, 4, &metapatch_type_default, 64},
});
// Pulse width is the one row added to the pitch rows, in byte 4 at position 4. It starts at 64 and
// is the only randomisable row of the module.
constexpr auto square_layout = metapatch_layout(square_params);
// The note names the target by its key, pulse_width. The same label belongs to the key pwm in
// tressel_sub and tressel_sync, at bytes 4 and 7, so neither label nor key gives the byte across
// modules.
constexpr uint8_t square_targets[] = {32, 2, 3, 4}; // expression, semitone, fine, pulse_width

// sawtooth
constexpr auto sawtooth_params = osc_params(metapatch_osc::sawtooth, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
});
// The same three pitch rows as sine and triangle, bound to ordinal 37. The square module sits
// between triangle and this one in the table, so its record index must not be assumed from the row
// pattern.
constexpr auto sawtooth_layout = metapatch_layout(sawtooth_params);
// Expression, semitone and fine are the whole list. The record's stable id is 17, which is
// unrelated to its index of 37.
constexpr uint8_t sawtooth_targets[] = {32, 2, 3}; // expression, semitone, fine

// va
constexpr auto va_params = osc_params(metapatch_osc::va, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"waveform", "Waveform", "WAVE", "The waveform to use (sine, triangle, sawtooth, square, pulse)", 1, 4, &metapatch_type_va_waveform, 0},
});
// Waveform uses its own value type and starts at 0, the first choice in the row's description if
// the order there is followed. It is randomisable, unlike the pitch rows.
constexpr auto va_layout = metapatch_layout(va_params);
// Byte 4 is the waveform and is a target here. In tressel_sub, tressel_sync and tressel_x3 the
// waveform byte is a selection that the target list omits, so this inclusion is particular to the
// module.
constexpr uint8_t va_targets[] = {32, 2, 3, 4}; // expression, semitone, fine, waveform

// tressel_sub
constexpr auto tressel_sub_params = osc_params(metapatch_osc::tressel_sub, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"pwm", "Pulse width", "PWM", "The proportion of time the square is \"on\" during its period", 1, 4, &metapatch_type_default, 64},
    {"sub", "Sub-oscillator", "SUB", "-2 octaves -> No sub -> -1 octave", 1, 5, &metapatch_type_default, 0},
    {"waveform", "Waveform", "WAVE", nullptr, 1, 6, &metapatch_type_tressel_sub_waveform, 0},
});
// The sub-oscillator row starts at 0. Its description runs from -2 octaves through no sub to -1
// octave, so the low end of the byte is not the silent setting; that lies in the middle. Waveform
// is byte 6 with a value type of its own.
constexpr auto tressel_sub_layout = metapatch_layout(tressel_sub_params);
// The list stops at 5 because byte 6 is the waveform selection. It is still randomisable, so it
// can change when a patch is randomised even though no target reaches it.
constexpr uint8_t tressel_sub_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, pwm, sub

// tressel_csaw
constexpr auto tressel_csaw_params = osc_params(metapatch_osc::tressel_csaw, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"notch_width", "Notch width", "NOTCH", "The width of the notch at the raising edge", 1, 4, &metapatch_type_25percent, 64},
    {"discontinuity_depth", "Discontinuity depth", "DEPTH", "Delays the rising edge in either direction, adding a discontinuity", 1, 5, &metapatch_type_bidirectional, 64},
});
// The two sound rows both start at 64 but are read through different value types: notch width
// through the 25 percent type, and discontinuity depth through the bidirectional one. Replacing
// either type with the default would leave the stored byte unchanged but alter what it stands for.
// Both rows are targets, as bytes 4 and 5.
constexpr auto tressel_csaw_layout = metapatch_layout(tressel_csaw_params);
// Targets: expression, semitone, fine, notch_width, discontinuity_depth
constexpr uint8_t tressel_csaw_targets[] = {32, 2, 3, 4, 5};

// tressel_morph
constexpr auto tressel_morph_params = osc_params(metapatch_osc::tressel_morph, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"waveform", "Waveform", "WAVE", "Triangle -> Sawtooth -> Square -> Pulse", 1, 4, &metapatch_type_default, 64},
    {"tone", "Tone", "TONE", "Applies low-pass filtering and distortion", 1, 5, &metapatch_type_default, 64},
});
// Waveform here uses the default value type, since it blends along a range from triangle to pulse
// and does not pick from a list. Its default of 64 lies part of the way along. The record gives
// null for the description, so whatever reads the table must accept a module without one.
constexpr auto tressel_morph_layout = metapatch_layout(tressel_morph_params);
// Because the waveform is a continuous amount, byte 4 can sensibly be a target, in contrast to the
// waveform selection left out of tressel_sub.
constexpr uint8_t tressel_morph_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, waveform, tone

// tressel_sawsqr
constexpr auto tressel_sawsqr_params = osc_params(metapatch_osc::tressel_sawsqr, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", "Controls saw dephasing and square PWM", 1, 4, &metapatch_type_default, 64},
    {"waveform", "Waveform", "WAVE", "Sawtooth -> Square", 1, 5, &metapatch_type_default, 64},
});
// Timbre acts on both shapes, as its description says, while byte 5 sets the blend from sawtooth
// to square. Both start at 64, so the default sound is a mixture and not one end of the blend.
constexpr auto tressel_sawsqr_layout = metapatch_layout(tressel_sawsqr_params);
// Waveform is byte 5 here but byte 4 in tressel_morph. Both are blends with the default value
// type, and both are targets.
constexpr uint8_t tressel_sawsqr_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, timbre, waveform

// tressel_fold
constexpr auto tressel_fold_params = osc_params(metapatch_osc::tressel_fold, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"fold", "Folding strength", "FOLD", "Amplifies more so that the waveform folds back onto itself", 1, 4, &metapatch_type_default, 64},
    {"waveform", "Waveform", "WAVE", "Sine -> Triangle", 1, 5, &metapatch_type_default, 64},
});
// The byte 5 range runs from sine to triangle and starts at 64, between the two. Folding strength
// also starts at 64, so the default tone is already folded to some degree.
constexpr auto tressel_fold_layout = metapatch_layout(tressel_fold_params);
// Fold is row 3 and waveform row 4, hence bytes 4 and 5. Both are ranges, so nothing apart from
// the pitch source is held back from the list.
constexpr uint8_t tressel_fold_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, fold, waveform

// tressel_sync
constexpr auto tressel_sync_params = osc_params(metapatch_osc::tressel_sync, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"sync", "Sync frequency", "SYNC", "The frequency interval between master and slave waveform", 1, 4, &metapatch_type_default, 64},
    {"balance", "Balance", "BALANCE", "Master -> Slave", 1, 5, &metapatch_type_default, 0},
    {"waveform", "Waveform", "WAVE", nullptr, 0, 6, &metapatch_type_tressel_sync_waveform, 0},
    {"pwm", "Pulse width", "PWM", "The proportion of time the square is \"on\" during its period", 0, 7, &metapatch_type_default, 64},
});
// Balance starts at 0, the Master end of its range, and sync at 64. Waveform and pulse width are
// bytes 6 and 7 with the randomisable flag off, whereas tressel_sub randomises the rows with those
// keys.
constexpr auto tressel_sync_layout = metapatch_layout(tressel_sync_params);
// The list jumps from 5 to 7 on purpose. Byte 6 is the waveform selection and is left out, and
// byte 7 is the pulse width, which can be swept. Filling the gap would offer the waveform as a
// target.
constexpr uint8_t tressel_sync_targets[] = {32, 2, 3, 4, 5, 7}; // expression, semitone, fine, sync, balance, pwm

// tressel_x3
constexpr auto tressel_x3_params = osc_params(metapatch_osc::tressel_x3, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"pitch2", "Pitch 2", "PITCH2", "The relative pitch of the second oscillator", 1, 4, &metapatch_type_pitch_semitone, 52},
    {"pitch3", "Pitch 3", "PITCH3", "The relative pitch of the third oscillator", 1, 5, &metapatch_type_pitch_semitone, 76},
    {"waveform", "Waveform", "WAVE", nullptr, 0, 7, &metapatch_type_tressel_x3_waveform, 0},
    {"detune", "Detune", "DETUNE", "The amount of detuning between each oscillator", 0, 6, &metapatch_type_tressel_x3_detune, 64},
});
// The rows are stored in a different order from the one shown. Waveform is row 5, so byte 6, at
// position 7; detune is row 6, so byte 7, at position 6. Reordering the rows to match the panel
// would swap two stored bytes. Pitch 2 and pitch 3 start at 52 and 76, which is 12 below and 12
// above the 64 used for the main semitone row. The cost comes from a hook, so the record's fixed
// cost is 0.
constexpr auto tressel_x3_layout = metapatch_layout(tressel_x3_params);
// Entry 7 is detune, which the panel shows in sixth place. Reading the display column in place of
// the row order would give 6 and select the waveform. Byte numbers count rows: detune is row 6,
// and 6 + 1 is 7.
constexpr uint8_t tressel_x3_targets[] = {32, 2, 3, 4, 5, 7}; // expression, semitone, fine, pitch2, pitch3, detune

// tressel_sawswarm
constexpr auto tressel_sawswarm_params = osc_params(metapatch_osc::tressel_sawswarm, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"detune", "Detune amount", "DETUNE", "The amount of detuning between each sawtooth", 1, 4, &metapatch_type_default, 64},
    {"filter", "High-pass filter", "FILTER", "The amount of high-pass filtering applied on the resulting sound", 1, 5, &metapatch_type_default, 64},
});
// Detune uses the default value type here, while tressel_x3 gives its detune row a type of its
// own. The two share a key and a default of 64, but the byte is not interpreted through the same
// type.
constexpr auto tressel_sawswarm_layout = metapatch_layout(tressel_sawswarm_params);
// Detune is byte 4 in this module and byte 7 in tressel_x3. The high-pass amount follows as byte
// 5.
constexpr uint8_t tressel_sawswarm_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, detune, filter

// tressel_sawcomb
constexpr auto tressel_sawcomb_params = osc_params(metapatch_osc::tressel_sawcomb, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"tuning", "Tuning", "TUNING", "The transposition applied to the tuned delay line", 1, 4, &metapatch_type_pitch_semitone, 64},
    {"feedback", "Delay feedback", "FEEDBK", "Negative -> Positive", 1, 5, &metapatch_type_default, 64},
});
// Tuning reuses the semitone value type, because it transposes the delay line and starts at 64
// like the main semitone row. Feedback runs from negative to positive, yet it uses the default
// type and not the bidirectional one, so its sign is conveyed by the description.
constexpr auto tressel_sawcomb_layout = metapatch_layout(tressel_sawcomb_params);
// Tuning (byte 4) shifts only the delay line, while semitone (byte 2) corrects the pitch of the
// oscillator. Both are listed, so they can be moved separately.
constexpr uint8_t tressel_sawcomb_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, tuning, feedback

// tressel_buzz
constexpr auto tressel_buzz_params = osc_params(metapatch_osc::tressel_buzz, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"waveform", "Waveform", "WAVE", "Single sine -> Many sines", 1, 4, &metapatch_type_default, 64},
    {"detune", "Detune", "DETUNE", "The amount of space between each sine wave", 1, 5, &metapatch_type_pitch_fine, 64},
});
// Detune borrows the type of the fine pitch row, so bytes 3 and 5 are interpreted through the same
// type although they control different things. Unlike the main fine row, this one is randomisable.
constexpr auto tressel_buzz_layout = metapatch_layout(tressel_buzz_params);
// Waveform is a blend from one sine to many and so qualifies as a target in byte 4. Detune, in
// byte 5, is the third pitch-related target after semitone and fine.
constexpr uint8_t tressel_buzz_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, waveform, detune

// tressel_vosm
constexpr auto tressel_vosm_params = osc_params(metapatch_osc::tressel_vosm, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"formant2", "Second formant", "FMT2", "The frequency of the second formant", 1, 4, &metapatch_type_bidirectional, 32},
    {"formant3", "Third formant", "FMT3", "The frequency of the third formant", 1, 5, &metapatch_type_bidirectional, 96},
    {"carrier_shape", "Carrier shape", "CARRIER", "The shape of the carrier", 1, 6, &metapatch_type_default, 64},
});
// The two formants use the bidirectional type and start at 32 and 96, which is 32 below and 32
// above 64, so they lie on opposite sides by default. The carrier shape starts at 64. All three
// rows are randomisable, and all three are targets, so the list reaches byte 6.
constexpr auto tressel_vosm_layout = metapatch_layout(tressel_vosm_params);
// Targets: expression, semitone, fine, formant2, formant3, carrier_shape
constexpr uint8_t tressel_vosm_targets[] = {32, 2, 3, 4, 5, 6};

// tressel_vowl
constexpr auto tressel_vowl_params = osc_params(metapatch_osc::tressel_vowl, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"vowel", "Vowel", "VOWEL", "A -> E -> I -> O -> U", 1, 4, &metapatch_type_default, 64},
    {"age", "Age", "AGE", "Old -> Young", 1, 5, &metapatch_type_default, 64},
    {"consonant", "Consonant", "CONSON.", "The shape of the consonant to be produced when triggered", 1, 6, &metapatch_type_default, 0},
    {"consonant_length", "Consonant length", "CONS.LEN", "The duration of a consonant when triggered", 1, 7, &metapatch_type_default, 0},
    {"trigger", "Consonant trigger", "CNS.TRIG", "A trigger used to produce a consonant", 0, 11, &metapatch_type_trigger_source, 1},
});
// The consonant trigger is row 7 and byte 8, but its display position is 11, leaving 8, 9 and 10
// without a row. The consonant shape and length only matter when the trigger fires, as their
// descriptions say, yet both are randomisable and both are targets. The trigger is neither. Shape
// and length start at 0.
constexpr auto tressel_vowl_layout = metapatch_layout(tressel_vowl_params);
// Targets: expression, semitone, fine, vowel, age, consonant, consonant_length
constexpr uint8_t tressel_vowl_targets[] = {32, 2, 3, 4, 5, 6, 7};

// tressel_vfof
constexpr auto tressel_vfof_params = osc_params(metapatch_osc::tressel_vfof, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"vowel", "Vowel", "VOWEL", "A -> E -> I -> O -> U", 1, 4, &metapatch_type_default, 64},
    {"age", "Age", "AGE", "Old -> Young", 1, 5, &metapatch_type_default, 64},
});
// Vowel and age repeat the rows of tressel_vowl with the same bytes, positions and defaults. The
// consonant rows and the trigger have no counterpart here, so bytes 6 to 8 have no meaning for
// this module.
constexpr auto tressel_vfof_layout = metapatch_layout(tressel_vfof_params);
// The first five entries match those of tressel_vowl, so vowel and age keep their target numbers
// between the two. Entries 6 and 7 must not be copied over, as this module has no rows for them.
constexpr uint8_t tressel_vfof_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, vowel, age

// tressel_harm
constexpr auto tressel_harm_params = osc_params(metapatch_osc::tressel_harm, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"frequency", "Central frequency", "FREQ", "The frequency of the central harmonic", 1, 4, &metapatch_type_default, 64},
    {"bandwidth", "Bandwidth", "BW", "The distribution of harmonics and presence of the fundamental", 1, 5, &metapatch_type_bidirectional, 64},
});
// Bandwidth uses the bidirectional type and frequency the default one, although both start at 64.
// The frequency row concerns the central harmonic and not the pitch played, which is still set by
// bytes 1 to 3.
constexpr auto tressel_harm_layout = metapatch_layout(tressel_harm_params);
// Frequency is byte 4 and bandwidth byte 5. The record has ordinal 52 and stable id 22, so the id
// cannot be used to index the table.
constexpr uint8_t tressel_harm_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, frequency, bandwidth

// tressel_fm
constexpr auto tressel_fm_params = osc_params(metapatch_osc::tressel_fm, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"modulation_index", "Modulation index", "MOD.IDX", "The amount of modulation of the carrier phase", 1, 4, &metapatch_type_default, 64},
    {"harmonicity_ratio", "Harmonicity ratio", "RATIO", "The relative frequency interval between modulator and carrier", 1, 5, &metapatch_type_default, 64},
    {"topology", "Operator topology", "TPLG", "The arrangement of the feedback paths between modulator and carrier", 0, 7, &metapatch_type_tressel_fm_topology, 0},
    {"harmonicity_ratio_fine", "Harmonicity ratio (fine)", "RT.FINE", "The relative frequency interval between modulator and carrier (x0.01)", 0, 6, &metapatch_type_bidirectional, 64},
});
// Storage and display order differ for the last two rows. Topology is row 5, so byte 6, at
// position 7, and the fine ratio is row 6, so byte 7, at position 6, where it appears next to the
// coarse ratio in position 5. The target list uses the bytes, which is why it skips 6, the
// topology selection, and ends in 7. Neither of these two rows is randomisable.
constexpr auto tressel_fm_layout = metapatch_layout(tressel_fm_params);
// Targets: expression, semitone, fine, modulation_index, harmonicity_ratio, harmonicity_ratio_fine
constexpr uint8_t tressel_fm_targets[] = {32, 2, 3, 4, 5, 7};

// meow
constexpr auto meow_params = osc_params(metapatch_osc::meow, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"index", "Modulation", "MOD", "The amount of modulation", 1, 4, &metapatch_type_default, 0},
    {"feedback", "Feedback", "FEEDBK", "The amount of feedback", 1, 5, &metapatch_type_default, 0},
    {"crossfade", "Crossfade", "XFADE", "The amount of crossfade (left: saw alone, right: two-operator saw FM)", 1, 6, &metapatch_type_default, 64},
});
// Modulation and feedback start at 0 and the crossfade at 64, between the plain saw and the
// two-operator sound its description names. The row labelled Modulation has the key index, and the
// module labelled Saw FM has the key meow.
constexpr auto meow_layout = metapatch_layout(meow_params);
// Index here is the key of the modulation amount in byte 4, not a position in an array. Crossfade
// is byte 6 and is included, since the module has no selection rows after the pitch source.
constexpr uint8_t meow_targets[] = {32, 2, 3, 4, 5, 6}; // expression, semitone, fine, index, feedback, crossfade

// tressel_zpdf
constexpr auto tressel_zpdf_params = osc_params(metapatch_osc::tressel_zpdf, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"cutoff", "Filter cutoff", "CUTOFF", "The frequency cutoff of the filter", 1, 4, &metapatch_type_default, 64},
    {"waveform", "Waveform", "WAVE", "Sawtooth -> Square -> Triangle", 1, 5, &metapatch_type_default, 64},
    {"mode", "Filter mode", "MODE", "The type of filter simulated using phase distortion", 0, 6, &metapatch_type_tressel_zpdf_mode, 0},
});
// Byte 5 is a blend from sawtooth through square to triangle and uses the default type. Byte 6
// selects the filter being imitated, uses its own type, starts at 0 and is not randomised.
constexpr auto tressel_zpdf_layout = metapatch_layout(tressel_zpdf_params);
// The blend in byte 5 is a target, whereas the mode in byte 6 is a choice between filter types and
// is left out.
constexpr uint8_t tressel_zpdf_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, cutoff, waveform

// tressel_wtbl
constexpr auto tressel_wtbl_params = osc_params(metapatch_osc::tressel_wtbl, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"sweep", "Sweep", "SWEEP", "Travels through the selected wavetable", 1, 4, &metapatch_type_default, 64},
    {"wavetable", "Wavetable", "WAVETBL", "Selects the current wavetable", 1, 5, &metapatch_type_tressel_wtbl_wavetable, 0},
});
// Wavetable has its own value type and starts at 0, while sweep moves through the chosen table
// from a default of 64. Both are randomisable, so randomising may switch to another table.
constexpr auto tressel_wtbl_layout = metapatch_layout(tressel_wtbl_params);
// Byte 5 selects the wavetable and is listed all the same, so a target can change the table while
// a note plays. In this respect it resembles the waveform of the va module and not the selections
// that other lists omit.
constexpr uint8_t tressel_wtbl_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, sweep, wavetable

// tressel_wmap
constexpr auto tressel_wmap_params = osc_params(metapatch_osc::tressel_wmap, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"xpos", "X scanning", "X", "The horizontal position in the grid", 1, 4, &metapatch_type_default, 64},
    {"ypos", "Y scanning", "Y", "The vertical position in the grid", 1, 5, &metapatch_type_default, 64},
});
// The X and Y labels are the short names; the keys are xpos and ypos. Both start at 64, part of
// the way across the grid in each direction, and have nothing to do with panel positions.
constexpr auto tressel_wmap_layout = metapatch_layout(tressel_wmap_params);
// The grid coordinates are two separate targets, bytes 4 and 5, so movement along one axis does
// not require the other to change.
constexpr uint8_t tressel_wmap_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, xpos, ypos

// tressel_wlin
constexpr auto tressel_wlin_params = osc_params(metapatch_osc::tressel_wlin, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"wavetable", "Wavetable", "WAVETBL", "Selects the current wavetable", 1, 4, &metapatch_type_default, 64},
    {"lerp", "Interpolation", "LERP", "The interpolation method used for playback", 1, 5, &metapatch_type_default, 64},
});
// Wavetable is byte 4 with the default type here, while in tressel_wtbl it is byte 5 with a type
// of its own. The same key thus differs in both place and interpretation, and a value cannot be
// carried from one module to the other unchanged.
constexpr auto tressel_wlin_layout = metapatch_layout(tressel_wlin_params);
// The interpolation row, key lerp, is stored as an ordinary amount with the default type and is a
// target like the wavetable before it.
constexpr uint8_t tressel_wlin_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, wavetable, lerp

// tressel_wtx4
constexpr auto tressel_wtx4_params = osc_params(metapatch_osc::tressel_wtx4, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"morph", "Morph", "MORPH", "Morphs through wavetables", 1, 4, &metapatch_type_default, 64},
    {"chord", "Detune/chord", "CHORD", "Detunes the oscillators or selects a fixed chord", 1, 5, &metapatch_type_default, 0},
});
// The chord row starts at 0 and the morph row at 64. One byte covers both detuning and fixed
// chords, as its description says, so moving it can pass from one effect to the other.
constexpr auto tressel_wtx4_layout = metapatch_layout(tressel_wtx4_params);
// Byte 5 is a target, so a source that sweeps it may cross from detuning into the chords. Morph,
// in byte 4, moves through the wavetables independently.
constexpr uint8_t tressel_wtx4_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, morph, chord

// replicant
constexpr auto replicant_params = osc_params(metapatch_osc::replicant, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
});
// Only the pitch rows are present, so the copy of the previous oscillator can be given its own
// pitch source and offsets but has no tone settings here. The record has a fixed cost of 0 and no
// cost hook, as none does, so a cost of 0 does not by itself mean that a hook exists.
constexpr auto replicant_layout = metapatch_layout(replicant_params);
// This is the last module, with index 60 in the 61 records that follow. A new module goes after it
// with ordinal 61 and a larger array bound: too many initialisers fail to compile, but a bound
// that is too large silently leaves zeroed records at the end. The stable ids already in use are 0
// to 60, each exactly once and in a different order from the ordinals, so a new module needs an id
// outside that range. Moving a record changes its index and ordinal, while its stable id should
// stay with it.
constexpr uint8_t replicant_targets[] = {32, 2, 3}; // expression, semitone, fine

} // namespace

// Module records: key, name, short name, description; groups, flag, fixed cost (percent), cost hook,
// layout; section, ordinal, reserved, stable id; parameters, targets, extra targets.
// A module with a cost hook has a fixed cost of 0: the hook alone gives its cost.
constinit const metapatch_module_t metapatch_section_osc_module[61] = {
    {"none", "None", "None", nullptr,
     nullptr, 0, 0, 0.0f, nullptr, none_layout.data(), patch_section_osc, 0, 0, 0,
     none_params.data(), none_params.size(),
     nullptr, 0,
     nullptr, 0},
    {"bow", "Bow", "Bow", "Bowing noise generator",
     nullptr, 0, 0, 3.0f, nullptr, bow_layout.data(), patch_section_osc, 1, 0, 30,
     bow_params.data(), bow_params.size(),
     bow_targets, std::size(bow_targets),
     expression_target, std::size(expression_target)},
    {"wind", "Wind", "Wind", "Wind noise generator",
     nullptr, 0, 0, 5.34f, nullptr, wind_layout.data(), patch_section_osc, 2, 0, 31,
     wind_params.data(), wind_params.size(),
     wind_targets, std::size(wind_targets),
     expression_target, std::size(expression_target)},
    {"strike", "Strike", "Strike", "Percussive noise generator",
     nullptr, 0, 0, 4.67f, nullptr, strike_layout.data(), patch_section_osc, 3, 0, 32,
     strike_params.data(), strike_params.size(),
     strike_targets, std::size(strike_targets),
     expression_target, std::size(expression_target)},
    {"noise", "White noise", "Noise", "A simple white noise generator.",
     nullptr, 0, 0, 1.34f, nullptr, noise_layout.data(), patch_section_osc, 4, 0, 23,
     noise_params.data(), noise_params.size(),
     noise_targets, std::size(noise_targets),
     expression_target, std::size(expression_target)},
    {"tressel_nois", "Tressel NOIS", "NOIS", "Filtered noise",
     nullptr, 0, 0, 3.67f, nullptr, tressel_nois_layout.data(), patch_section_osc, 5, 0, 24,
     tressel_nois_params.data(), tressel_nois_params.size(),
     tressel_nois_targets, std::size(tressel_nois_targets),
     expression_target, std::size(expression_target)},
    {"tressel_twnq", "Tressel TWNQ", "TWNQ", "Resonant noise",
     nullptr, 0, 0, 4.67f, nullptr, tressel_twnq_layout.data(), patch_section_osc, 6, 0, 25,
     tressel_twnq_params.data(), tressel_twnq_params.size(),
     tressel_twnq_targets, std::size(tressel_twnq_targets),
     expression_target, std::size(expression_target)},
    {"tressel_clkn", "Tressel CLKN", "CLKN", "Random sample generator",
     nullptr, 0, 0, 2.34f, nullptr, tressel_clkn_layout.data(), patch_section_osc, 7, 0, 26,
     tressel_clkn_params.data(), tressel_clkn_params.size(),
     tressel_clkn_targets, std::size(tressel_clkn_targets),
     expression_target, std::size(expression_target)},
    {"tressel_clou", "Tressel CLOU", "CLOU", "Granular cloud generator",
     nullptr, 0, 0, 13.34f, nullptr, tressel_clou_layout.data(), patch_section_osc, 8, 0, 27,
     tressel_clou_params.data(), tressel_clou_params.size(),
     tressel_clou_targets, std::size(tressel_clou_targets),
     expression_target, std::size(expression_target)},
    {"tressel_prtc", "Tressel PRTC", "PRTC", "Particle system simulator",
     nullptr, 0, 0, 5.34f, nullptr, tressel_prtc_layout.data(), patch_section_osc, 9, 0, 28,
     tressel_prtc_params.data(), tressel_prtc_params.size(),
     tressel_prtc_targets, std::size(tressel_prtc_targets),
     expression_target, std::size(expression_target)},
    {"tressel_qpsk", "Tressel QPSK", "QPSK", "Telecommunication data generator",
     nullptr, 0, 0, 3.0f, nullptr, tressel_qpsk_layout.data(), patch_section_osc, 10, 0, 29,
     tressel_qpsk_params.data(), tressel_qpsk_params.size(),
     tressel_qpsk_targets, std::size(tressel_qpsk_targets),
     expression_target, std::size(expression_target)},
    {"tressel_toy", "Tressel TOY*", "TOY*", "Circuit-bent toy",
     nullptr, 0, 0, 3.67f, nullptr, tressel_toy_layout.data(), patch_section_osc, 11, 0, 36,
     tressel_toy_params.data(), tressel_toy_params.size(),
     tressel_toy_targets, std::size(tressel_toy_targets),
     expression_target, std::size(expression_target)},
    {"corroboree", "Corroboree", "Corrob", "Electro-ethnic noise and percussion",
     nullptr, 0, 0, 12.0f, nullptr, corroboree_layout.data(), patch_section_osc, 12, 0, 55,
     corroboree_params.data(), corroboree_params.size(),
     corroboree_targets, std::size(corroboree_targets),
     expression_target, std::size(expression_target)},
    {"modal_resonator", "Modal resonator", "Modal", "Vibrating structure simulator",
     nullptr, 0, 0, 0.0f, metapatch_section_osc_module_modal_resonator_cpu_load, modal_resonator_layout.data(), patch_section_osc, 13, 0, 1,
     modal_resonator_params.data(), modal_resonator_params.size(),
     modal_resonator_targets, std::size(modal_resonator_targets),
     expression_target, std::size(expression_target)},
    {"string_resonator", "String resonator", "String", "Vibrating string simulator",
     nullptr, 0, 0, 0.0f, metapatch_section_osc_module_string_resonator_cpu_load, string_resonator_layout.data(), patch_section_osc, 14, 0, 2,
     string_resonator_params.data(), string_resonator_params.size(),
     string_resonator_targets, std::size(string_resonator_targets),
     expression_target, std::size(expression_target)},
    {"windora", "Windora", "Windora", "Complex reed-based physical models",
     nullptr, 0, 0, 50.0f, nullptr, windora_layout.data(), patch_section_osc, 15, 0, 4,
     windora_params.data(), windora_params.size(),
     windora_targets, std::size(windora_targets),
     expression_target, std::size(expression_target)},
    {"brass", "Brass", "Brass", "Brass physical model",
     nullptr, 0, 0, 49.0f, nullptr, brass_layout.data(), patch_section_osc, 16, 0, 52,
     brass_params.data(), brass_params.size(),
     brass_targets, std::size(brass_targets),
     expression_target, std::size(expression_target)},
    {"bass_brass", "Bass Brass", "BsBrss", "A bass-oriented version of the Brass physical model",
     nullptr, 0, 0, 53.0f, nullptr, bass_brass_layout.data(), patch_section_osc, 17, 0, 57,
     bass_brass_params.data(), bass_brass_params.size(),
     bass_brass_targets, std::size(bass_brass_targets),
     expression_target, std::size(expression_target)},
    {"flute", "Flute", "Flute", "A flute-like reed physical model",
     nullptr, 0, 0, 65.0f, nullptr, flute_layout.data(), patch_section_osc, 18, 0, 58,
     flute_params.data(), flute_params.size(),
     flute_targets, std::size(flute_targets),
     expression_target, std::size(expression_target)},
    {"pocketsax", "Pocket Sax", "PktSax", "A reed physical model inspired by the pocket sax",
     nullptr, 0, 0, 67.0f, nullptr, pocketsax_layout.data(), patch_section_osc, 19, 0, 59,
     pocketsax_params.data(), pocketsax_params.size(),
     pocketsax_targets, std::size(pocketsax_targets),
     expression_target, std::size(expression_target)},
    {"cylysax", "Cylysax", "CylSax", "A soprano saxophone-like reed physical model",
     nullptr, 0, 0, 69.0f, nullptr, cylysax_layout.data(), patch_section_osc, 20, 0, 60,
     cylysax_params.data(), cylysax_params.size(),
     cylysax_targets, std::size(cylysax_targets),
     expression_target, std::size(expression_target)},
    {"tressel_pluk", "Tressel PLUK", "PLUK", "Simple plucked string",
     nullptr, 0, 0, 12.5f, nullptr, tressel_pluk_layout.data(), patch_section_osc, 21, 0, 5,
     tressel_pluk_params.data(), tressel_pluk_params.size(),
     tressel_pluk_targets, std::size(tressel_pluk_targets),
     expression_target, std::size(expression_target)},
    {"tressel_bowd", "Tressel BOWD", "BOWD", "Simple bowed string",
     nullptr, 0, 0, 5.67f, nullptr, tressel_bowd_layout.data(), patch_section_osc, 22, 0, 6,
     tressel_bowd_params.data(), tressel_bowd_params.size(),
     tressel_bowd_targets, std::size(tressel_bowd_targets),
     expression_target, std::size(expression_target)},
    {"tressel_blow", "Tressel BLOW", "BLOW", "Simple single-reed wind",
     nullptr, 0, 0, 4.67f, nullptr, tressel_blow_layout.data(), patch_section_osc, 23, 0, 7,
     tressel_blow_params.data(), tressel_blow_params.size(),
     tressel_blow_targets, std::size(tressel_blow_targets),
     expression_target, std::size(expression_target)},
    {"tressel_flut", "Tressel FLUT", "FLUT", "Simple flute",
     nullptr, 0, 0, 5.34f, nullptr, tressel_flut_layout.data(), patch_section_osc, 24, 0, 8,
     tressel_flut_params.data(), tressel_flut_params.size(),
     tressel_flut_targets, std::size(tressel_flut_targets),
     expression_target, std::size(expression_target)},
    {"tonewheel_organ", "Drawbar organ", "ORGAN", "Classic drawbar organ sound",
     nullptr, 0, 0, 21.0f, nullptr, tonewheel_organ_layout.data(), patch_section_osc, 25, 0, 34,
     tonewheel_organ_params.data(), tonewheel_organ_params.size(),
     tonewheel_organ_targets, std::size(tonewheel_organ_targets),
     expression_target, std::size(expression_target)},
    {"melodica", "Free Reed", "FreeRd", "Free-reed aerophone model",
     nullptr, 0, 0, 0.0f, metapatch_section_osc_module_melodica_cpu_load, melodica_layout.data(), patch_section_osc, 26, 0, 53,
     melodica_params.data(), melodica_params.size(),
     melodica_targets, std::size(melodica_targets),
     expression_target, std::size(expression_target)},
    {"bagpipe", "Bagpipe", "Bagpipe", "Bagpipe with a chanter and a drone pipe",
     nullptr, 0, 0, 33.0f, nullptr, bagpipe_layout.data(), patch_section_osc, 27, 0, 54,
     bagpipe_params.data(), bagpipe_params.size(),
     bagpipe_targets, std::size(bagpipe_targets),
     expression_target, std::size(expression_target)},
    {"electrofuse", "Overdrive guitar", "DrvGtr", "Guitar with distortion and feedback",
     nullptr, 0, 0, 27.0f, nullptr, electrofuse_layout.data(), patch_section_osc, 28, 0, 56,
     electrofuse_params.data(), electrofuse_params.size(),
     electrofuse_targets, std::size(electrofuse_targets),
     expression_target, std::size(expression_target)},
    {"tressel_bell", "Tressel BELL", "BELL", "Additive bell sound synthesizer",
     nullptr, 0, 0, 12.34f, nullptr, tressel_bell_layout.data(), patch_section_osc, 29, 0, 9,
     tressel_bell_params.data(), tressel_bell_params.size(),
     tressel_bell_targets, std::size(tressel_bell_targets),
     expression_target, std::size(expression_target)},
    {"tressel_drum", "Tressel DRUM", "DRUM", "Additive metal drum synthesizer",
     nullptr, 0, 0, 12.0f, nullptr, tressel_drum_layout.data(), patch_section_osc, 30, 0, 10,
     tressel_drum_params.data(), tressel_drum_params.size(),
     tressel_drum_targets, std::size(tressel_drum_targets),
     expression_target, std::size(expression_target)},
    {"tressel_kick", "Tressel KICK", "KICK", "808-style kick drum",
     nullptr, 0, 0, 6.34f, nullptr, tressel_kick_layout.data(), patch_section_osc, 31, 0, 11,
     tressel_kick_params.data(), tressel_kick_params.size(),
     tressel_kick_targets, std::size(tressel_kick_targets),
     expression_target, std::size(expression_target)},
    {"tressel_cymb", "Tressel CYMB", "CYMB", "808-style cymbal",
     nullptr, 0, 0, 7.0f, nullptr, tressel_cymb_layout.data(), patch_section_osc, 32, 0, 12,
     tressel_cymb_params.data(), tressel_cymb_params.size(),
     tressel_cymb_targets, std::size(tressel_cymb_targets),
     expression_target, std::size(expression_target)},
    {"tressel_snar", "Tressel SNAR", "SNAR", "808-style snare drum",
     nullptr, 0, 0, 10.34f, nullptr, tressel_snar_layout.data(), patch_section_osc, 33, 0, 13,
     tressel_snar_params.data(), tressel_snar_params.size(),
     tressel_snar_targets, std::size(tressel_snar_targets),
     expression_target, std::size(expression_target)},
    {"sine", "Sine wave", "Sine", "Pure tone without any harmonics",
     nullptr, 0, 0, 2.67f, nullptr, sine_layout.data(), patch_section_osc, 34, 0, 14,
     sine_params.data(), sine_params.size(),
     sine_targets, std::size(sine_targets),
     expression_target, std::size(expression_target)},
    {"triangle", "Triangle wave", "Tri", "Soft tone with some odd harmonics",
     nullptr, 0, 0, 3.0f, nullptr, triangle_layout.data(), patch_section_osc, 35, 0, 15,
     triangle_params.data(), triangle_params.size(),
     triangle_targets, std::size(triangle_targets),
     expression_target, std::size(expression_target)},
    {"square", "Square wave", "Square", "Harsh, rich tone with many odd harmonics",
     nullptr, 0, 0, 3.0f, nullptr, square_layout.data(), patch_section_osc, 36, 0, 16,
     square_params.data(), square_params.size(),
     square_targets, std::size(square_targets),
     expression_target, std::size(expression_target)},
    {"sawtooth", "Sawtooth wave", "Saw", "Very rich tone with many harmonics",
     nullptr, 0, 0, 2.34f, nullptr, sawtooth_layout.data(), patch_section_osc, 37, 0, 17,
     sawtooth_params.data(), sawtooth_params.size(),
     sawtooth_targets, std::size(sawtooth_targets),
     expression_target, std::size(expression_target)},
    {"va", "Virtual analog", "VA", "A virtual analog oscillator with smooth waveform transition",
     nullptr, 0, 0, 6.66667f, nullptr, va_layout.data(), patch_section_osc, 38, 0, 33,
     va_params.data(), va_params.size(),
     va_targets, std::size(va_targets),
     expression_target, std::size(expression_target)},
    {"tressel_sub", "Tressel SUB", "SUB", "Waveform with sub-oscillator",
     nullptr, 0, 0, 4.0f, nullptr, tressel_sub_layout.data(), patch_section_osc, 39, 0, 3,
     tressel_sub_params.data(), tressel_sub_params.size(),
     tressel_sub_targets, std::size(tressel_sub_targets),
     expression_target, std::size(expression_target)},
    {"tressel_csaw", "Tressel CSAW", "CSAW", "CS-80 style sawtooth with variable notch",
     nullptr, 0, 0, 3.3f, nullptr, tressel_csaw_layout.data(), patch_section_osc, 40, 0, 45,
     tressel_csaw_params.data(), tressel_csaw_params.size(),
     tressel_csaw_targets, std::size(tressel_csaw_targets),
     expression_target, std::size(expression_target)},
    {"tressel_morph", "Tressel MORPH", "MORPH", nullptr,
     nullptr, 0, 0, 7.0f, nullptr, tressel_morph_layout.data(), patch_section_osc, 41, 0, 46,
     tressel_morph_params.data(), tressel_morph_params.size(),
     tressel_morph_targets, std::size(tressel_morph_targets),
     expression_target, std::size(expression_target)},
    {"tressel_sawsqr", "Tressel SAWSQR", "SAWSQR", "Blends sawtooth and square wave",
     nullptr, 0, 0, 4.34f, nullptr, tressel_sawsqr_layout.data(), patch_section_osc, 42, 0, 47,
     tressel_sawsqr_params.data(), tressel_sawsqr_params.size(),
     tressel_sawsqr_targets, std::size(tressel_sawsqr_targets),
     expression_target, std::size(expression_target)},
    {"tressel_fold", "Tressel FOLD", "FOLD", "Folded sine/triangle",
     nullptr, 0, 0, 6.34f, nullptr, tressel_fold_layout.data(), patch_section_osc, 43, 0, 37,
     tressel_fold_params.data(), tressel_fold_params.size(),
     tressel_fold_targets, std::size(tressel_fold_targets),
     expression_target, std::size(expression_target)},
    {"tressel_sync", "Tressel SYNC", "SYNC", "Dual hard-synced waveforms",
     nullptr, 0, 0, 6.67f, nullptr, tressel_sync_layout.data(), patch_section_osc, 44, 0, 38,
     tressel_sync_params.data(), tressel_sync_params.size(),
     tressel_sync_targets, std::size(tressel_sync_targets),
     expression_target, std::size(expression_target)},
    {"tressel_x3", "Tressel X3", "X3", "Triple oscillator",
     nullptr, 0, 0, 0.0f, metapatch_section_osc_module_tressel_x3_cpu_load, tressel_x3_layout.data(), patch_section_osc, 45, 0, 39,
     tressel_x3_params.data(), tressel_x3_params.size(),
     tressel_x3_targets, std::size(tressel_x3_targets),
     expression_target, std::size(expression_target)},
    {"tressel_sawswarm", "Tressel SAWSWARM", "SAWSWARM", "Seven detuned sawtooths",
     nullptr, 0, 0, 7.34f, nullptr, tressel_sawswarm_layout.data(), patch_section_osc, 46, 0, 40,
     tressel_sawswarm_params.data(), tressel_sawswarm_params.size(),
     tressel_sawswarm_targets, std::size(tressel_sawswarm_targets),
     expression_target, std::size(expression_target)},
    {"tressel_sawcomb", "Tressel SAWCOMB", "SAWCOMB", "Sawtooth and tuned comb filter",
     nullptr, 0, 0, 4.0f, nullptr, tressel_sawcomb_layout.data(), patch_section_osc, 47, 0, 48,
     tressel_sawcomb_params.data(), tressel_sawcomb_params.size(),
     tressel_sawcomb_targets, std::size(tressel_sawcomb_targets),
     expression_target, std::size(expression_target)},
    {"tressel_buzz", "Tressel BUZZ", "BUZZ", "One to many sine waves",
     nullptr, 0, 0, 4.0f, nullptr, tressel_buzz_layout.data(), patch_section_osc, 48, 0, 18,
     tressel_buzz_params.data(), tressel_buzz_params.size(),
     tressel_buzz_targets, std::size(tressel_buzz_targets),
     expression_target, std::size(expression_target)},
    {"tressel_vosm", "Tressel VOSM", "VOSM", "Voice simulator",
     nullptr, 0, 0, 3.67f, nullptr, tressel_vosm_layout.data(), patch_section_osc, 49, 0, 19,
     tressel_vosm_params.data(), tressel_vosm_params.size(),
     tressel_vosm_targets, std::size(tressel_vosm_targets),
     expression_target, std::size(expression_target)},
    {"tressel_vowl", "Tressel VOWL", "VOWL", "Early speech synthesizer",
     nullptr, 0, 0, 4.34f, nullptr, tressel_vowl_layout.data(), patch_section_osc, 50, 0, 20,
     tressel_vowl_params.data(), tressel_vowl_params.size(),
     tressel_vowl_targets, std::size(tressel_vowl_targets),
     expression_target, std::size(expression_target)},
    {"tressel_vfof", "Tressel VFOF", "VFOF", "FoF vowel simulator",
     nullptr, 0, 0, 8.67f, nullptr, tressel_vfof_layout.data(), patch_section_osc, 51, 0, 21,
     tressel_vfof_params.data(), tressel_vfof_params.size(),
     tressel_vfof_targets, std::size(tressel_vfof_targets),
     expression_target, std::size(expression_target)},
    {"tressel_harm", "Tressel HARM", "HARM", "Additive synthesizer",
     nullptr, 0, 0, 14.0f, nullptr, tressel_harm_layout.data(), patch_section_osc, 52, 0, 22,
     tressel_harm_params.data(), tressel_harm_params.size(),
     tressel_harm_targets, std::size(tressel_harm_targets),
     expression_target, std::size(expression_target)},
    {"tressel_fm", "Tressel FM", "FM", "Two-operator Sine FM synthesizer",
     nullptr, 0, 0, 3.0f, nullptr, tressel_fm_layout.data(), patch_section_osc, 53, 0, 49,
     tressel_fm_params.data(), tressel_fm_params.size(),
     tressel_fm_targets, std::size(tressel_fm_targets),
     expression_target, std::size(expression_target)},
    {"meow", "Saw FM", "SawFM", "Two-operator Saw FM synthesiser",
     nullptr, 0, 0, 5.0f, nullptr, meow_layout.data(), patch_section_osc, 54, 0, 50,
     meow_params.data(), meow_params.size(),
     meow_targets, std::size(meow_targets),
     expression_target, std::size(expression_target)},
    {"tressel_zpdf", "Tressel ZPDF", "ZPDF", "CZ-style phase-distorted waveform",
     nullptr, 0, 0, 5.34f, nullptr, tressel_zpdf_layout.data(), patch_section_osc, 55, 0, 51,
     tressel_zpdf_params.data(), tressel_zpdf_params.size(),
     tressel_zpdf_targets, std::size(tressel_zpdf_targets),
     expression_target, std::size(expression_target)},
    {"tressel_wtbl", "Tressel WTBL", "WTBL", "Wavetable synthesizer",
     nullptr, 0, 0, 3.67f, nullptr, tressel_wtbl_layout.data(), patch_section_osc, 56, 0, 41,
     tressel_wtbl_params.data(), tressel_wtbl_params.size(),
     tressel_wtbl_targets, std::size(tressel_wtbl_targets),
     expression_target, std::size(expression_target)},
    {"tressel_wmap", "Tressel WMAP", "WMAP", "2D wavetable synthesizer",
     nullptr, 0, 0, 4.34f, nullptr, tressel_wmap_layout.data(), patch_section_osc, 57, 0, 42,
     tressel_wmap_params.data(), tressel_wmap_params.size(),
     tressel_wmap_targets, std::size(tressel_wmap_targets),
     expression_target, std::size(expression_target)},
    {"tressel_wlin", "Tressel WLIN", "WLIN", "Interpolated wavetable synthesizer",
     nullptr, 0, 0, 4.67f, nullptr, tressel_wlin_layout.data(), patch_section_osc, 58, 0, 43,
     tressel_wlin_params.data(), tressel_wlin_params.size(),
     tressel_wlin_targets, std::size(tressel_wlin_targets),
     expression_target, std::size(expression_target)},
    {"tressel_wtx4", "Tressel WTx4", "WTx4", "Four-voice wavetable synthesizer",
     nullptr, 0, 0, 7.67f, nullptr, tressel_wtx4_layout.data(), patch_section_osc, 59, 0, 44,
     tressel_wtx4_params.data(), tressel_wtx4_params.size(),
     tressel_wtx4_targets, std::size(tressel_wtx4_targets),
     expression_target, std::size(expression_target)},
    {"replicant", "Replicant", "Replica", "A copy of the previous oscillator",
     nullptr, 0, 0, 0.0f, nullptr, replicant_layout.data(), patch_section_osc, 60, 0, 35,
     replicant_params.data(), replicant_params.size(),
     replicant_targets, std::size(replicant_targets),
     expression_target, std::size(expression_target)},
};

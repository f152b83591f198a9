/*
 * Compile-time parameter tables for seventeen modelled instruments, from a flute with four rows to
 * an organ with seventeen. Each row list becomes a params constant from which the layout is
 * derived, and the target list then picks rows by their place in that list, counted from 1, with
 * 32 added for expression. All the lists open with pitch_source, semitone and fine, so 1 is absent
 * from every target list, and 2 and 3 mean the same throughout. From 4 on, a number has meaning
 * only within its own oscillator, so a change in row order needs a matching change in the targets.
 */
#pragma once
// Oscillator module rows: the physical and instrument models (ordinals 12 to 28).
// The oscillator module table (metapatch_osc.cpp) reads them and describes the row format.

#include "patch/metapatch_modules.h"
#include "patch/metapatch_rows.h"
#include "patch/metapatch_types.h"

#include <cstdint>

namespace metapatch_osc_rows {

// corroboree
inline constexpr auto corroboree_params = metapatch_osc_params(metapatch_osc::corroboree, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Drive", "DRIVE", nullptr, 0, 4, &metapatch_type_default, 0},
    {"color", "Resonance", "RESO", nullptr, 0, 5, &metapatch_type_default, 0},
});
// Both rows after the pitch rows have 0 in the fifth column, while the matching pairs in the
// tressel_ lists further down have 1. Copying a row from one oscillator to another carries that
// setting along, so compare it before reusing a row.
inline constexpr auto corroboree_layout = metapatch_layout(corroboree_params);
// Targets 4 and 5 reach the rows keyed timbre and color, which are displayed as Drive and
// Resonance. Key and label are separate fields, so a search for the displayed word finds the row
// but not its name in the code.
inline constexpr uint8_t corroboree_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, timbre, color

// modal_resonator
inline constexpr auto modal_resonator_params = metapatch_osc_params(metapatch_osc::modal_resonator, {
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
// Ten rows go in, yet the last one has 11 in its number column, because 10 is skipped after the 9
// of quality. The target list below ends at 7, so voices, quality and trigger (rows 8, 9 and 10)
// are part of the layout without being targets. Each of those three has a type of its own, while
// structure, brightness, damping and position use metapatch_type_default.
inline constexpr auto modal_resonator_layout = metapatch_layout(modal_resonator_params);
// Targets: expression, semitone, fine, structure, brightness, damping, position
inline constexpr uint8_t modal_resonator_targets[] = {32, 2, 3, 4, 5, 6, 7};

// string_resonator
inline constexpr auto string_resonator_params = metapatch_osc_params(metapatch_osc::string_resonator, {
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
// The keys follow modal_resonator up to voices, but there is no quality row, so the number column
// jumps from 8 to 11. This leaves trigger with 11 in both resonators although it is row 10 there
// and row 9 here. The start values differ as well: structure is 0 and brightness 127, where
// modal_resonator has 64 for both. The voice count also has its own type, so that row can't be
// shared between the two.
inline constexpr auto string_resonator_layout = metapatch_layout(string_resonator_params);
// Targets: expression, semitone, fine, structure, brightness, damping, position
inline constexpr uint8_t string_resonator_targets[] = {32, 2, 3, 4, 5, 6, 7};

// windora
inline constexpr auto windora_params = metapatch_osc_params(metapatch_osc::windora, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"loss_filter", "Loss filter", "LSS.FLT", nullptr, 0, 4, &metapatch_type_bidirectional, 64},
    {"noise", "Noise", "NOISE", nullptr, 1, 5, &metapatch_type_default, 0},
    {"growl", "Growl", "GROWL", nullptr, 0, 6, &metapatch_type_default, 0},
    {"am_depth", "AM depth", "AM.DEPTH", nullptr, 1, 7, &metapatch_type_bidirectional, 64},
    {"preset", "Preset", "PRESET", nullptr, 1, 8, &metapatch_type_windora_preset, 0},
});
// The eighth row, preset, is not among the targets below, which end with am_depth at 7. The rows
// loss_filter and am_depth use the bidirectional type and start at 64, while noise and growl use
// the default type and start at 0. A start value is read through the type of its row, so look at
// both when changing either.
inline constexpr auto windora_layout = metapatch_layout(windora_params);
// Targets: expression, semitone, fine, loss_filter, noise, growl, am_depth
inline constexpr uint8_t windora_targets[] = {32, 2, 3, 4, 5, 6, 7};

// brass
inline constexpr auto brass_params = metapatch_osc_params(metapatch_osc::brass, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 0, 4, &metapatch_type_default, 0},
    {"drive", "Drive", "DRIVE", nullptr, 0, 5, &metapatch_type_default, 0},
    {"growl", "Growl", "GROWL", nullptr, 0, 6, &metapatch_type_default, 0},
    {"reflection", "Reflection", "REFL", nullptr, 0, 7, &metapatch_type_default, 0},
});
// Seven rows give seven targets, but the two do not line up index by index: pitch_source is left
// out and expression takes the first slot. From index 1 on, each entry is its index plus 1, so
// brass_targets[3] is 4, the timbre row.
inline constexpr auto brass_layout = metapatch_layout(brass_params);
// Targets: expression, semitone, fine, timbre, drive, growl, reflection
inline constexpr uint8_t brass_targets[] = {32, 2, 3, 4, 5, 6, 7};

// bass_brass
inline constexpr auto bass_brass_params = metapatch_osc_params(metapatch_osc::bass_brass, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 0, 4, &metapatch_type_default, 0},
    {"drive", "Drive", "DRIVE", nullptr, 0, 5, &metapatch_type_default, 0},
    {"growl", "Growl", "GROWL", nullptr, 0, 6, &metapatch_type_default, 0},
    {"reflection", "Reflection", "REFL", nullptr, 0, 7, &metapatch_type_default, 0},
});
// The rows repeat those of brass field for field, and only the metapatch_osc value passed with
// them differs. They are separate constants, so an edit to the brass rows does not reach these and
// has to be made twice if both should keep matching.
inline constexpr auto bass_brass_layout = metapatch_layout(bass_brass_params);
// Targets: expression, semitone, fine, timbre, drive, growl, reflection
inline constexpr uint8_t bass_brass_targets[] = {32, 2, 3, 4, 5, 6, 7};

// flute
inline constexpr auto flute_params = metapatch_osc_params(metapatch_osc::flute, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"growl", "Growl", "GROWL", nullptr, 0, 6, &metapatch_type_default, 0},
});
// Of the four rows that brass adds after the pitch rows, growl is the only one here. It keeps 6 in
// its number column, the same as in the other lists of this header that have a growl row, so the
// column jumps from 3 to 6.
inline constexpr auto flute_layout = metapatch_layout(flute_params);
// This list shows that targets go by position and not by the number column. The growl row has 6 in
// that column, but it is the fourth of four rows, so its target is 4, and a 6 here would point
// past the end. In brass_targets growl is 6 because it is the sixth row there.
inline constexpr uint8_t flute_targets[] = {32, 2, 3, 4}; // expression, semitone, fine, growl

// pocketsax
inline constexpr auto pocketsax_params = metapatch_osc_params(metapatch_osc::pocketsax, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 0, 4, &metapatch_type_default, 0},
    {"noise", "Noise", "NOISE", nullptr, 0, 5, &metapatch_type_default, 0},
    {"growl", "Growl", "GROWL", nullptr, 0, 6, &metapatch_type_default, 0},
    {"color", "Color", "COLOR", nullptr, 0, 7, &metapatch_type_default, 0},
});
// Compared with brass, timbre and growl keep places 4 and 6, but row 5 is noise instead of drive
// and row 7 is color instead of reflection. The two target lists hold equal numbers all the same,
// so the lists alone can't tell the two sets of rows apart.
inline constexpr auto pocketsax_layout = metapatch_layout(pocketsax_params);
// Targets: expression, semitone, fine, timbre, noise, growl, color
inline constexpr uint8_t pocketsax_targets[] = {32, 2, 3, 4, 5, 6, 7};

// cylysax
inline constexpr auto cylysax_params = metapatch_osc_params(metapatch_osc::cylysax, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 0, 4, &metapatch_type_default, 0},
    {"noise", "Noise", "NOISE", nullptr, 0, 5, &metapatch_type_default, 0},
    {"growl", "Growl", "GROWL", nullptr, 0, 6, &metapatch_type_default, 0},
    {"color", "Color", "COLOR", nullptr, 0, 7, &metapatch_type_default, 0},
});
// The rows are the same as those of pocketsax in every field, entered under another metapatch_osc
// value. A row inserted in one list shifts the positions in that list only, and then only its own
// targets need to be renumbered.
inline constexpr auto cylysax_layout = metapatch_layout(cylysax_params);
// Targets: expression, semitone, fine, timbre, noise, growl, color
inline constexpr uint8_t cylysax_targets[] = {32, 2, 3, 4, 5, 6, 7};

// tressel_pluk
inline constexpr auto tressel_pluk_params = metapatch_osc_params(metapatch_osc::tressel_pluk, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"damping", "Damping", "DAMPING", "The amount by which the vibration is damped", 1, 4, &metapatch_type_default, 64},
    {"position", "Pluck position", "POSITION", "Low -> High", 1, 5, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to pluck the string", 0, 7, &metapatch_type_trigger_source, 1},
});
// The fourth field of a row is free text: position gives the two ends of its range, damping has a
// full phrase, and many rows pass nullptr, such as friction in the next list. Code that displays
// this field has to handle the null pointer.
inline constexpr auto tressel_pluk_layout = metapatch_layout(tressel_pluk_params);
// The trigger, row 6, stays out of the list, so 5 is the last target although one more row follows
// it.
inline constexpr uint8_t tressel_pluk_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, damping, position

// tressel_bowd
inline constexpr auto tressel_bowd_params = metapatch_osc_params(metapatch_osc::tressel_bowd, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"friction", "Friction", "FRICTION", nullptr, 1, 4, &metapatch_type_default, 64},
    {"position", "Bow position", "POSITION", "Low -> High", 1, 5, &metapatch_type_default, 64},
});
inline constexpr auto tressel_bowd_layout = metapatch_layout(tressel_bowd_params);
// The key position is row 5 here and in tressel_pluk, with the same start value of 64, but the
// label is Bow position here and Pluck position there. With no trigger row, it is also the last
// row.
inline constexpr uint8_t tressel_bowd_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, friction, position

// tressel_blow
inline constexpr auto tressel_blow_params = metapatch_osc_params(metapatch_osc::tressel_blow, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"pressure", "Air pressure", "PRESSR", nullptr, 1, 4, &metapatch_type_default, 0},
    {"geometry", "Instrument geometry", "GEOM", "Determines how the instrument's body acts on the resulting timbre", 1, 5, &metapatch_type_default, 64},
});
// The pressure row starts at 0, while friction, in the same place in tressel_bowd, starts at 64.
// The start value belongs to the row and not to the position, so replacing a row means choosing
// its start value again.
inline constexpr auto tressel_blow_layout = metapatch_layout(tressel_blow_params);
inline constexpr uint8_t tressel_blow_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, pressure, geometry

// tressel_flut
inline constexpr auto tressel_flut_params = metapatch_osc_params(metapatch_osc::tressel_flut, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"pressure", "Air pressure", "PRESSR", nullptr, 1, 4, &metapatch_type_default, 0},
    {"geometry", "Instrument geometry", "GEOM", "Determines how the instrument's body acts on the resulting timbre", 1, 5, &metapatch_type_default, 64},
});
// All five rows equal those of tressel_blow, including the start value of 0 for pressure. The
// metapatch_osc value is what tells the two oscillators apart, so it must be changed whenever a
// block like this is copied.
inline constexpr auto tressel_flut_layout = metapatch_layout(tressel_flut_params);
inline constexpr uint8_t tressel_flut_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, pressure, geometry

// tonewheel_organ
inline constexpr auto tonewheel_organ_params = metapatch_osc_params(metapatch_osc::tonewheel_organ, {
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
// The drawbars fill rows 9 to 17, so the position is the drawbar number plus 9: drawbar0 is 9,
// drawbar2 is 11 and drawbar8 is 17. A new row ahead of them would move all nine positions. The
// keys count drawbars and not harmonics: drawbar7 is the 6th harmonic and drawbar8 the 8th, with
// no 7th between them. At the start drawbar2 is at 127, drawbar5 at 64 and the other seven at 0.
// Unlike the preset row of windora, preset is a target here, as row 7 with the default type.
inline constexpr auto tonewheel_organ_layout = metapatch_layout(tonewheel_organ_params);
// Targets:
//   expression, semitone, fine, gain, click_level, perc_level, preset, mix, drawbar0, drawbar1, drawbar2,
//   drawbar3, drawbar4, drawbar5, drawbar6, drawbar7, drawbar8
inline constexpr uint8_t tonewheel_organ_targets[] = {32, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

// melodica
inline constexpr auto melodica_params = metapatch_osc_params(metapatch_osc::melodica, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 1, 4, &metapatch_type_default, 64},
    {"color", "Color", "COLOR", nullptr, 1, 5, &metapatch_type_default, 64},
    {"oversampling", "Oversampling", "OVERSPL", "Whether to use oversampling to improve the sound quality", 0, 6, &metapatch_type_boolean, 1},
    {"trigger", "Note trigger", "TRIGGER", "The trigger used to signal note changes", 0, 7, &metapatch_type_trigger_source, 1},
});
// Here the trigger has 7 in its number column and is also the seventh row, because oversampling
// takes the sixth place. In tressel_pluk the same number belongs to a sixth row, so a match like
// this one can't be relied on.
inline constexpr auto melodica_layout = metapatch_layout(melodica_params);
// Seven rows give five entries: pitch_source, oversampling and trigger drop out and expression is
// added, so 7 - 3 + 1 = 5. The row left out at 6 is a boolean switch.
inline constexpr uint8_t melodica_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, timbre, color

// bagpipe
inline constexpr auto bagpipe_params = metapatch_osc_params(metapatch_osc::bagpipe, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 0, 4, &metapatch_type_default, 76},
    {"color", "Color", "COLOR", nullptr, 0, 5, &metapatch_type_default, 102},
    {"drone", "Drone level", "DRONE", "The pitch of the drone pipe is determined by the last note played on the chanter when drone level is >0%, or any low note below C4", 0, 6, &metapatch_type_default, 0},
    {"trigger", "Note trigger", "TRIGGER", "The trigger used to signal note changes", 0, 7, &metapatch_type_trigger_source, 2},
});
// The trigger starts at 2, while the other trigger rows in this header start at 1, so a row copied
// from a neighbour would change the default source. The drone row starts at 0, and by its own
// description the last chanter note sets the drone pitch only once that level is above zero.
inline constexpr auto bagpipe_layout = metapatch_layout(bagpipe_params);
// The sixth row is drone, a level, and it is listed, whereas the sixth row of melodica is a switch
// and is not. This makes the list one entry longer, and the trigger at row 7 stays out in both.
inline constexpr uint8_t bagpipe_targets[] = {32, 2, 3, 4, 5, 6}; // expression, semitone, fine, timbre, color, drone

// electrofuse
inline constexpr auto electrofuse_params = metapatch_osc_params(metapatch_osc::electrofuse, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", nullptr, 0, 4, &metapatch_type_default, 0},
    {"dampen", "Dampen", "DAMPEN", nullptr, 0, 5, &metapatch_type_default, 0},
    {"feedback", "Feedback", "FEEDBK", nullptr, 0, 6, &metapatch_type_default, 0},
    {"feedback_pitch", "Feedback pitch", "FBK.PTC", nullptr, 0, 7, &metapatch_type_default, 0},
});
// The four rows after the pitch rows all start at 0 with the default type. That includes
// feedback_pitch, which despite its key does not use the pitch types of semitone and fine, so its
// start value is 0 and not their 64.
inline constexpr auto electrofuse_layout = metapatch_layout(electrofuse_params);
// Targets: expression, semitone, fine, timbre, dampen, feedback, feedback_pitch
inline constexpr uint8_t electrofuse_targets[] = {32, 2, 3, 4, 5, 6, 7};

} // namespace metapatch_osc_rows

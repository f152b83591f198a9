/*
 * Builds, at compile time, the parameter rows of seven oscillator modules, with three linked
 * constants for each: a params list tied to one metapatch_osc value, a layout computed from that
 * list, and a targets array of parameter numbers. The targets point back into the params by row
 * position counted from 1, with 32 standing for expression, so row order matters as much as row
 * content. The first three rows are the same in every module: pitch source, semitone and fine.
 * Everything is inline constexpr, so all source files that include the header share one definition
 * of each constant.
 */
#pragma once
// Oscillator module rows: the FM, phase-distortion and wavetable oscillators (ordinals 53 to 59).
// The oscillator module table (metapatch_osc.cpp) reads them and describes the row format.

#include "patch/metapatch_modules.h"
#include "patch/metapatch_rows.h"
#include "patch/metapatch_types.h"

#include <cstdint>

namespace metapatch_osc_rows {

// tressel_fm
inline constexpr auto tressel_fm_params = metapatch_osc_params(metapatch_osc::tressel_fm, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"modulation_index", "Modulation index", "MOD.IDX", "The amount of modulation of the carrier phase", 1, 4, &metapatch_type_default, 64},
    {"harmonicity_ratio", "Harmonicity ratio", "RATIO", "The relative frequency interval between modulator and carrier", 1, 5, &metapatch_type_default, 64},
    {"topology", "Operator topology", "TPLG", "The arrangement of the feedback paths between modulator and carrier", 0, 7, &metapatch_type_tressel_fm_topology, 0},
    {"harmonicity_ratio_fine", "Harmonicity ratio (fine)", "RT.FINE", "The relative frequency interval between modulator and carrier (x0.01)", 0, 6, &metapatch_type_bidirectional, 64},
});
// Computed from the whole params list, so a changed row reaches the layout without a second edit.
// The last two rows are out of numeric order: topology, the sixth row, carries 7, and
// harmonicity_ratio_fine, the seventh, carries 6. Sorting them by that number would make position
// 7 mean topology, and the targets below would then name the wrong parameter.
inline constexpr auto tressel_fm_layout = metapatch_layout(tressel_fm_params);
// Targets: expression, semitone, fine, modulation_index, harmonicity_ratio, harmonicity_ratio_fine
inline constexpr uint8_t tressel_fm_targets[] = {32, 2, 3, 4, 5, 7};

// meow
inline constexpr auto meow_params = metapatch_osc_params(metapatch_osc::meow, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"index", "Modulation", "MOD", "The amount of modulation", 1, 4, &metapatch_type_default, 0},
    {"feedback", "Feedback", "FEEDBK", "The amount of feedback", 1, 5, &metapatch_type_default, 0},
    {"crossfade", "Crossfade", "XFADE", "The amount of crossfade (left: saw alone, right: two-operator saw FM)", 1, 6, &metapatch_type_default, 64},
});
// Three rows here (index, feedback, crossfade) have 1 as their fifth value, where the other
// modules in this header have two such rows.
inline constexpr auto meow_layout = metapatch_layout(meow_params);
// Position and row number agree for all six rows, so 6 is crossfade by either count. pitch_source,
// position 1, is left out, as it is in every targets list here.
inline constexpr uint8_t meow_targets[] = {32, 2, 3, 4, 5, 6}; // expression, semitone, fine, index, feedback, crossfade

// tressel_zpdf
inline constexpr auto tressel_zpdf_params = metapatch_osc_params(metapatch_osc::tressel_zpdf, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"cutoff", "Filter cutoff", "CUTOFF", "The frequency cutoff of the filter", 1, 4, &metapatch_type_default, 64},
    {"waveform", "Waveform", "WAVE", "Sawtooth -> Square -> Triangle", 1, 5, &metapatch_type_default, 64},
    {"mode", "Filter mode", "MODE", "The type of filter simulated using phase distortion", 0, 6, &metapatch_type_tressel_zpdf_mode, 0},
});
// The params list must stay above this line, since the layout is evaluated from it as a constant
// expression.
inline constexpr auto tressel_zpdf_layout = metapatch_layout(tressel_zpdf_params);
// Stops at 5 although there are six rows: mode, which picks a filter type, is not a target, just
// as topology is not one in tressel_fm.
inline constexpr uint8_t tressel_zpdf_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, cutoff, waveform

// tressel_wtbl
inline constexpr auto tressel_wtbl_params = metapatch_osc_params(metapatch_osc::tressel_wtbl, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"sweep", "Sweep", "SWEEP", "Travels through the selected wavetable", 1, 4, &metapatch_type_default, 64},
    {"wavetable", "Wavetable", "WAVETBL", "Selects the current wavetable", 1, 5, &metapatch_type_tressel_wtbl_wavetable, 0},
});
// Both wavetable and sweep are covered, though wavetable uses its own type rather than
// metapatch_type_default.
inline constexpr auto tressel_wtbl_layout = metapatch_layout(tressel_wtbl_params);
// Unlike mode in tressel_zpdf, the selector row is a target here: 5 is wavetable. A new row placed
// before sweep would move sweep to 5 and wavetable to 6, so these numbers have to be changed by
// hand along with the rows.
inline constexpr uint8_t tressel_wtbl_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, sweep, wavetable

// tressel_wmap
inline constexpr auto tressel_wmap_params = metapatch_osc_params(metapatch_osc::tressel_wmap, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"xpos", "X scanning", "X", "The horizontal position in the grid", 1, 4, &metapatch_type_default, 64},
    {"ypos", "Y scanning", "Y", "The vertical position in the grid", 1, 5, &metapatch_type_default, 64},
});
// xpos and ypos differ only in their texts and row numbers; their type and last value are the
// same.
inline constexpr auto tressel_wmap_layout = metapatch_layout(tressel_wmap_params);
// The order of the two rows decides the axis: 4 is xpos and 5 is ypos, so swapping the rows would
// swap the axes behind these numbers.
inline constexpr uint8_t tressel_wmap_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, xpos, ypos

// tressel_wlin
inline constexpr auto tressel_wlin_params = metapatch_osc_params(metapatch_osc::tressel_wlin, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"wavetable", "Wavetable", "WAVETBL", "Selects the current wavetable", 1, 4, &metapatch_type_default, 64},
    {"lerp", "Interpolation", "LERP", "The interpolation method used for playback", 1, 5, &metapatch_type_default, 64},
});
// The wavetable row shares its id with the one in tressel_wtbl but not its setup: it is the fourth
// row, uses metapatch_type_default and ends in 64 instead of 0.
inline constexpr auto tressel_wlin_layout = metapatch_layout(tressel_wlin_params);
// Here 4 is wavetable, while in tressel_wtbl 4 is sweep and wavetable is 5. A target number has
// meaning only together with the params list of its own module.
inline constexpr uint8_t tressel_wlin_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, wavetable, lerp

// tressel_wtx4
inline constexpr auto tressel_wtx4_params = metapatch_osc_params(metapatch_osc::tressel_wtx4, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"morph", "Morph", "MORPH", "Morphs through wavetables", 1, 4, &metapatch_type_default, 64},
    {"chord", "Detune/chord", "CHORD", "Detunes the oscillators or selects a fixed chord", 1, 5, &metapatch_type_default, 0},
});
// The last two rows end in different values, 64 for morph and 0 for chord.
inline constexpr auto tressel_wtx4_layout = metapatch_layout(tressel_wtx4_params);
// The numbers match those of the four modules before it, yet 4 and 5 stand for morph and chord
// here. Each entry is a uint8_t in a braced list, so a constant above 255 would not compile.
inline constexpr uint8_t tressel_wtx4_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, morph, chord

} // namespace metapatch_osc_rows

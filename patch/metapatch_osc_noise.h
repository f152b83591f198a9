/*
 * Compile-time descriptions of eleven noise oscillators, with no functions and no state that
 * changes at run time. For each oscillator a braced list of rows goes through metapatch_osc_params
 * together with its metapatch_osc value, and the result goes through metapatch_layout, so the
 * layout constant follows whatever the rows say. The byte list that comes last is written by hand
 * and refers back to the rows by position, which ties it to their order. Being inline, the
 * constants can be included from several source files without duplicate definitions.
 */
#pragma once
// Oscillator module rows: the noise generators (ordinals 1 to 11).
// The oscillator module table (metapatch_osc.cpp) reads them and describes the row format.

#include "patch/metapatch_modules.h"
#include "patch/metapatch_rows.h"
#include "patch/metapatch_types.h"

#include <cstdint>

namespace metapatch_osc_rows {

// bow
inline constexpr auto bow_params = metapatch_osc_params(metapatch_osc::bow, {
    {"timbre", "Timbre", "TIMBRE", nullptr, 1, 1, &metapatch_type_default, 64},
    {"pressure", "Bow pressure", "PRESSR", nullptr, 1, 2, &metapatch_type_default, 89},
});
// Derived from the rows just above, so a row that is added, removed or moved changes this constant
// at the next build with no edit here. It has to come after bow_params, since a constexpr
// initializer can only use a constant that is already declared.
inline constexpr auto bow_layout = metapatch_layout(bow_params);
// Each value other than 32 is the position of a row in the list above, counted from 1: 1 picks
// timbre and 2 picks pressure. The numbers carry no link to the row names, so inserting a row
// before pressure makes 2 mean that new row until this list is changed too.
inline constexpr uint8_t bow_targets[] = {32, 1, 2}; // expression, timbre, pressure

// wind
inline constexpr auto wind_params = metapatch_osc_params(metapatch_osc::wind, {
    {"timbre", "Timbre", "TIMBRE", nullptr, 1, 1, &metapatch_type_default, 64},
    {"color", "Color", "COLOR", nullptr, 1, 2, &metapatch_type_default, 64},
    {"flow", "Flow", "FLOW", nullptr, 1, 3, &metapatch_type_default, 64},
});
inline constexpr auto wind_layout = metapatch_layout(wind_params);
// The numbers are local to one oscillator. Here 2 means color and 3 means flow, while in
// bow_targets 2 means pressure, so check a copied list against its own rows.
inline constexpr uint8_t wind_targets[] = {32, 1, 2, 3}; // expression, timbre, color, flow

// strike
inline constexpr auto strike_params = metapatch_osc_params(metapatch_osc::strike, {
    {"timbre", "Timbre", "TIMBRE", nullptr, 1, 1, &metapatch_type_default, 64},
    {"mallet", "Mallet type", "MALLET", "The kind of percussive noise generated (samples, impulses, bouncing particles)", 1, 2, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to produce the noise", 0, 3, &metapatch_type_trigger_source, 1},
});
inline constexpr auto strike_layout = metapatch_layout(strike_params);
// The trigger is row 3 and has no entry here, as with the other trigger rows in this header. It
// names a source and does not hold a level.
inline constexpr uint8_t strike_targets[] = {32, 1, 2}; // expression, timbre, mallet

// noise
inline constexpr auto noise_params = metapatch_osc_params(metapatch_osc::noise);
// No row list is passed for this oscillator, so it declares no parameters of its own here. It
// still gets a layout and a target list, which gives it the same three constants as its
// neighbours.
inline constexpr auto noise_layout = metapatch_layout(noise_params);
inline constexpr uint8_t noise_targets[] = {32}; // expression

// tressel_nois
inline constexpr auto tressel_nois_params = metapatch_osc_params(metapatch_osc::tressel_nois, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"resonance", "Filter resonance", "RESO", nullptr, 1, 4, &metapatch_type_default, 127},
    {"mode", "Filter mode", "FILTER", "Cross-fades between the low-pass and high-pass outputs of the filter", 1, 5, &metapatch_type_default, 64},
});
inline constexpr auto tressel_nois_layout = metapatch_layout(tressel_nois_params);
// Counting starts at 2 because row 1 is pitch_source, which selects what to follow and is not a
// target. The same three pitch rows open each tressel_ list in this header, so 2 and 3 keep their
// meaning across them, while 4 and 5 depend on the oscillator.
inline constexpr uint8_t tressel_nois_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, resonance, mode

// tressel_twnq
inline constexpr auto tressel_twnq_params = metapatch_osc_params(metapatch_osc::tressel_twnq, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"resonance", "Filter resonance", "RESO", nullptr, 1, 4, &metapatch_type_default, 64},
    {"peak_distance", "Peak distance", "PEAK", nullptr, 1, 5, &metapatch_type_default, 64},
});
inline constexpr auto tressel_twnq_layout = metapatch_layout(tressel_twnq_params);
inline constexpr uint8_t tressel_twnq_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, resonance, peak_distance

// tressel_clkn
inline constexpr auto tressel_clkn_params = metapatch_osc_params(metapatch_osc::tressel_clkn, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"cycle_length", "Cycle length", "CYCLE", "The length of the generated sample", 1, 4, &metapatch_type_default, 121},
    {"quantization", "Quantization", "BITS", "The quantization level", 1, 5, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to select a new random sample", 0, 7, &metapatch_type_trigger_source, 1},
});
inline constexpr auto tressel_clkn_layout = metapatch_layout(tressel_clkn_params);
// The trigger is the sixth row but has 7 in its number column. That column can't be worked out by
// counting rows, and the values in this list must not be taken from it.
inline constexpr uint8_t tressel_clkn_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, cycle_length, quantization

// tressel_clou
inline constexpr auto tressel_clou_params = metapatch_osc_params(metapatch_osc::tressel_clou, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"density", "Grain density/overlap", "DENSITY", "The density and overlap of the grains", 1, 4, &metapatch_type_default, 64},
    {"randomization", "Grain randomization", "RANDOM", "The amount of randomization of the grains", 1, 5, &metapatch_type_default, 0},
});
inline constexpr auto tressel_clou_layout = metapatch_layout(tressel_clou_params);
inline constexpr uint8_t tressel_clou_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, density, randomization

// tressel_prtc
inline constexpr auto tressel_prtc_params = metapatch_osc_params(metapatch_osc::tressel_prtc, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"density", "Particle density/overlap", "DENSITY", "The density and overlap of the particles", 1, 4, &metapatch_type_default, 64},
    {"randomization", "Particle randomization", "RANDOM", "The amount of randomization of the particles", 1, 5, &metapatch_type_default, 64},
});
inline constexpr auto tressel_prtc_layout = metapatch_layout(tressel_prtc_params);
// The row keys match those of tressel_clou, but randomization starts at 64 here and at 0 there, so
// the two lists are not interchangeable.
inline constexpr uint8_t tressel_prtc_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, density, randomization

// tressel_qpsk
inline constexpr auto tressel_qpsk_params = metapatch_osc_params(metapatch_osc::tressel_qpsk, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"baud_rate", "Baud rate", "BAUD", nullptr, 1, 4, &metapatch_type_default, 64},
    {"modulation", "Data modulation", "MOD", nullptr, 1, 5, &metapatch_type_default, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to start a new data frame", 0, 7, &metapatch_type_trigger_source, 1},
});
inline constexpr auto tressel_qpsk_layout = metapatch_layout(tressel_qpsk_params);
// Six rows give five entries: pitch_source and trigger drop out and expression is added, so 6 - 2
// + 1 = 5.
inline constexpr uint8_t tressel_qpsk_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, baud_rate, modulation

// tressel_toy
inline constexpr auto tressel_toy_params = metapatch_osc_params(metapatch_osc::tressel_toy, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"clock_rate", "Clock rate", "CLK.RATE", "Lo-fi -> Hi-fi", 1, 4, &metapatch_type_default, 127},
    {"bit_crushing", "Bit-crushing", "BITCRUSH", "Simulates glitches and short-circuits", 1, 5, &metapatch_type_default, 64},
});
inline constexpr auto tressel_toy_layout = metapatch_layout(tressel_toy_params);
// With no trigger row, five rows also give five entries (5 - 1 + 1), the same as for tressel_qpsk.
// Equal target lists therefore don't show that two oscillators have the same rows.
inline constexpr uint8_t tressel_toy_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, clock_rate, bit_crushing

} // namespace metapatch_osc_rows

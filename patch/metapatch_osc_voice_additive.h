/*
 * Builds, at compile time, the parameter records, panel layout and target list of five vocal and
 * additive oscillators. The rows go through metapatch_osc_params, which puts the shared `type`
 * record at byte 0 and gives row k byte k + 1, so inserting or moving a row renumbers the bytes
 * after it. metapatch_layout then maps display cells to those bytes. The target lists are written
 * by hand as byte numbers behind a leading 32 for expression, so a change to the rows has to be
 * carried into them.
 */
#pragma once
// Oscillator module rows: the vocal and additive oscillators (ordinals 48 to 52).
// The oscillator module table (metapatch_osc.cpp) reads them and describes the row format.

#include "patch/metapatch_modules.h"
#include "patch/metapatch_rows.h"
#include "patch/metapatch_types.h"

#include <cstdint>

namespace metapatch_osc_rows {

// tressel_buzz
inline constexpr auto tressel_buzz_params = metapatch_osc_params(metapatch_osc::tressel_buzz, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"waveform", "Waveform", "WAVE", "Single sine -> Many sines", 1, 4, &metapatch_type_default, 64},
    {"detune", "Detune", "DETUNE", "The amount of space between each sine wave", 1, 5, &metapatch_type_pitch_fine, 64},
});
// Six records go in, the added `type` and the five rows, so cells 0 to 5 get bytes 0 to 5 and
// cells 6 to 31 hold metapatch_empty_cell. A repeated display position reaches the throw in
// metapatch_layout, which a constant expression can't execute, so the build stops.
inline constexpr auto tressel_buzz_layout = metapatch_layout(tressel_buzz_params);
// These are byte numbers: waveform has row index 3, and the `type` byte in front makes it byte 4.
// pitch_source, byte 1, is left out because its type is enumerated and built without modulation.
inline constexpr uint8_t tressel_buzz_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, waveform, detune

// tressel_vosm
inline constexpr auto tressel_vosm_params = metapatch_osc_params(metapatch_osc::tressel_vosm, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"formant2", "Second formant", "FMT2", "The frequency of the second formant", 1, 4, &metapatch_type_bidirectional, 32},
    {"formant3", "Third formant", "FMT3", "The frequency of the third formant", 1, 5, &metapatch_type_bidirectional, 96},
    {"carrier_shape", "Carrier shape", "CARRIER", "The shape of the carrier", 1, 6, &metapatch_type_default, 64},
});
// The formant defaults 32 and 96 lie 32 steps either side of 64, the neutral value of
// metapatch_type_bidirectional. A row's default is independent of its type's neutral value.
inline constexpr auto tressel_vosm_layout = metapatch_layout(tressel_vosm_params);
// Targets: expression, semitone, fine, formant2, formant3, carrier_shape
inline constexpr uint8_t tressel_vosm_targets[] = {32, 2, 3, 4, 5, 6};

// tressel_vowl
inline constexpr auto tressel_vowl_params = metapatch_osc_params(metapatch_osc::tressel_vowl, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"vowel", "Vowel", "VOWEL", "A -> E -> I -> O -> U", 1, 4, &metapatch_type_default, 64},
    {"age", "Age", "AGE", "Old -> Young", 1, 5, &metapatch_type_default, 64},
    {"consonant", "Consonant", "CONSON.", "The shape of the consonant to be produced when triggered", 1, 6, &metapatch_type_default, 0},
    {"consonant_length", "Consonant length", "CONS.LEN", "The duration of a consonant when triggered", 1, 7, &metapatch_type_default, 0},
    {"trigger", "Consonant trigger", "CNS.TRIG", "A trigger used to produce a consonant", 0, 11, &metapatch_type_trigger_source, 1},
});
// Byte and display cell part ways here: trigger is the eighth row, so byte 8, but its position is
// 11. The layout therefore has 8 in cell 11 and leaves cells 8 to 10 empty. Its type is
// enumerated, so the targets end at byte 7.
inline constexpr auto tressel_vowl_layout = metapatch_layout(tressel_vowl_params);
// Targets: expression, semitone, fine, vowel, age, consonant, consonant_length
inline constexpr uint8_t tressel_vowl_targets[] = {32, 2, 3, 4, 5, 6, 7};

// tressel_vfof
inline constexpr auto tressel_vfof_params = metapatch_osc_params(metapatch_osc::tressel_vfof, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"vowel", "Vowel", "VOWEL", "A -> E -> I -> O -> U", 1, 4, &metapatch_type_default, 64},
    {"age", "Age", "AGE", "Old -> Young", 1, 5, &metapatch_type_default, 64},
});
inline constexpr auto tressel_vfof_layout = metapatch_layout(tressel_vfof_params);
// Bytes 4 and 5 carry vowel and age just as in tressel_vowl, whose longer list adds the two
// consonant bytes.
inline constexpr uint8_t tressel_vfof_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, vowel, age

// tressel_harm
inline constexpr auto tressel_harm_params = metapatch_osc_params(metapatch_osc::tressel_harm, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"frequency", "Central frequency", "FREQ", "The frequency of the central harmonic", 1, 4, &metapatch_type_default, 64},
    {"bandwidth", "Bandwidth", "BW", "The distribution of harmonics and presence of the fundamental", 1, 5, &metapatch_type_bidirectional, 64},
});
inline constexpr auto tressel_harm_layout = metapatch_layout(tressel_harm_params);
// Bandwidth starts at 64, which is also the neutral value of its bidirectional type, while
// frequency has a unipolar type with neutral 0 and merely starts at 64.
inline constexpr uint8_t tressel_harm_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, frequency, bandwidth

} // namespace metapatch_osc_rows

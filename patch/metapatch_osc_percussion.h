/*
 * Constant tables for five percussive sounds, built by the compiler and never changed at run time.
 * They share one shape: three pitch rows, then two rows that shape the sound, then a trigger row
 * in four of the five. The rows feed the params constant and that feeds the layout, while the
 * target list is kept in step by hand, using row positions counted from 1. The shared shape gives
 * all five target lists the same numbers, so only the row order tells what 4 and 5 reach.
 */
#pragma once
// Oscillator module rows: the drums and bells (ordinals 29 to 33).
// The oscillator module table (metapatch_osc.cpp) reads them and describes the row format.

#include "patch/metapatch_modules.h"
#include "patch/metapatch_rows.h"
#include "patch/metapatch_types.h"

#include <cstdint>

namespace metapatch_osc_rows {

// tressel_bell
inline constexpr auto tressel_bell_params = metapatch_osc_params(metapatch_osc::tressel_bell, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"damping", "Damping", "DAMPING", nullptr, 1, 4, &metapatch_type_default, 95},
    {"inharmonicity", "Inharmonicity", "INHARM.", nullptr, 1, 5, &metapatch_type_default, 127},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to ring the bell", 0, 7, &metapatch_type_trigger_source, 1},
});
// Built from all six rows, pitch_source and trigger included, although the target list below
// reaches only rows 2 to 5. Leaving a row out of the targets does not take it out of the layout.
inline constexpr auto tressel_bell_layout = metapatch_layout(tressel_bell_params);
inline constexpr uint8_t tressel_bell_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, damping, inharmonicity

// tressel_drum
inline constexpr auto tressel_drum_params = metapatch_osc_params(metapatch_osc::tressel_drum, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"damping", "Damping", "DAMPING", nullptr, 1, 4, &metapatch_type_default, 95},
    {"brightness", "Brightness", "BRIGHT", nullptr, 1, 5, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to strike the drum", 0, 7, &metapatch_type_trigger_source, 1},
});
inline constexpr auto tressel_drum_layout = metapatch_layout(tressel_drum_params);
// Row 4 is damping, starting at 95, both here and in tressel_bell. Row 5 differs: brightness
// starts at 64, where the bell has inharmonicity starting at 127.
inline constexpr uint8_t tressel_drum_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, damping, brightness

// tressel_kick
inline constexpr auto tressel_kick_params = metapatch_osc_params(metapatch_osc::tressel_kick, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"decay", "Resonant decay", "DECAY", nullptr, 1, 4, &metapatch_type_default, 64},
    {"tone", "Tone", "TONE", nullptr, 1, 5, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to produce a kick sound", 0, 7, &metapatch_type_trigger_source, 1},
});
inline constexpr auto tressel_kick_layout = metapatch_layout(tressel_kick_params);
// The trigger is row 6 with 7 in its number column, and neither value belongs here: 6 would pick
// the trigger itself and 7 lies past the last row.
inline constexpr uint8_t tressel_kick_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, decay, tone

// tressel_cymb
inline constexpr auto tressel_cymb_params = metapatch_osc_params(metapatch_osc::tressel_cymb, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"filter", "Filter", "FILTER", "The cutoff of the filters applied to the signal", 1, 4, &metapatch_type_default, 64},
    {"tone", "Tone", "TONE", nullptr, 1, 5, &metapatch_type_default, 64},
});
inline constexpr auto tressel_cymb_layout = metapatch_layout(tressel_cymb_params);
// The cymbal rows are the only ones in this header without a trigger, so 5 is the last row as well
// as the last target.
inline constexpr uint8_t tressel_cymb_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, filter, tone

// tressel_snar
inline constexpr auto tressel_snar_params = metapatch_osc_params(metapatch_osc::tressel_snar, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"tone", "Tone", "TONE", nullptr, 1, 4, &metapatch_type_default, 64},
    {"snappy", "Noise mix", "SNAPPY", nullptr, 1, 5, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to produce a snare sound", 0, 7, &metapatch_type_trigger_source, 1},
});
inline constexpr auto tressel_snar_layout = metapatch_layout(tressel_snar_params);
// Here tone is row 4, but in tressel_kick and tressel_cymb it is row 5. Code that wants tone has
// to go through the oscillator's own rows and can't assume one fixed number.
inline constexpr uint8_t tressel_snar_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, tone, snappy

} // namespace metapatch_osc_rows

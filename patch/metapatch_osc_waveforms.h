/*
 * Holds the compile-time tables of the fourteen classic waveform oscillators: for each one, its
 * parameter records, the map from display cell to byte, and the bytes offered as modulation
 * targets. The same three pitch rows open each module, so bytes 1 to 3 mean the same throughout
 * and the module's own controls start at byte 4. The records are built first, since the layout is
 * computed from them. The target lists are separate literals that must follow the row order by
 * hand; they hold the rows with modulatable types and leave out the enumerated ones.
 */
#pragma once
// Oscillator module rows: the classic waveforms and their variants (ordinals 34 to 47).
// The oscillator module table (metapatch_osc.cpp) reads them and describes the row format.

#include "patch/metapatch_modules.h"
#include "patch/metapatch_rows.h"
#include "patch/metapatch_types.h"

#include <cstdint>

namespace metapatch_osc_rows {

// sine
inline constexpr auto sine_params = metapatch_osc_params(metapatch_osc::sine, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
});
// The smallest case: `type` plus three rows fill cells 0 to 3 with bytes 0 to 3, and the other 28
// cells are marked empty.
inline constexpr auto sine_layout = metapatch_layout(sine_params);
// The leading 32 stands for expression and is no byte of this module, whose last byte is 3. The
// other entries index the records directly, so semitone is 2 even though it is the second row,
// counted from one, after the `type` byte at 0 and pitch_source at 1.
inline constexpr uint8_t sine_targets[] = {32, 2, 3}; // expression, semitone, fine

// triangle
inline constexpr auto triangle_params = metapatch_osc_params(metapatch_osc::triangle, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
});
// Same rows as sine, but not the same records: the builder stamps the module's own ordinal into
// each one, so the arrays can't be shared between modules.
inline constexpr auto triangle_layout = metapatch_layout(triangle_params);
inline constexpr uint8_t triangle_targets[] = {32, 2, 3}; // expression, semitone, fine

// square
inline constexpr auto square_params = metapatch_osc_params(metapatch_osc::square, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"pulse_width", "Pulse width", "PWM", "The proportion of time the square is \"on\" during its period", 1, 4, &metapatch_type_default, 64},
});
inline constexpr auto square_layout = metapatch_layout(square_params);
// pulse_width is row index 3 and so byte 4. A new row placed before it would move it to byte 5,
// and this list would then point at the new row without any build error.
inline constexpr uint8_t square_targets[] = {32, 2, 3, 4}; // expression, semitone, fine, pulse_width

// sawtooth
inline constexpr auto sawtooth_params = metapatch_osc_params(metapatch_osc::sawtooth, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
});
// The layout check covers display cells only. It catches two rows with one position or a position
// above 31, but it knows nothing of the target list below.
inline constexpr auto sawtooth_layout = metapatch_layout(sawtooth_params);
inline constexpr uint8_t sawtooth_targets[] = {32, 2, 3}; // expression, semitone, fine

// va
inline constexpr auto va_params = metapatch_osc_params(metapatch_osc::va, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"waveform", "Waveform", "WAVE", "The waveform to use (sine, triangle, sawtooth, square, pulse)", 1, 4, &metapatch_type_va_waveform, 0},
});
inline constexpr auto va_layout = metapatch_layout(va_params);
// waveform is a target here because metapatch_type_va_waveform is a continuous, modulatable type.
// The waveform rows of tressel_sub, tressel_sync and tressel_x3 use enumerated types and are left
// out of their lists.
inline constexpr uint8_t va_targets[] = {32, 2, 3, 4}; // expression, semitone, fine, waveform

// tressel_sub
inline constexpr auto tressel_sub_params = metapatch_osc_params(metapatch_osc::tressel_sub, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"pwm", "Pulse width", "PWM", "The proportion of time the square is \"on\" during its period", 1, 4, &metapatch_type_default, 64},
    {"sub", "Sub-oscillator", "SUB", "-2 octaves -> No sub -> -1 octave", 1, 5, &metapatch_type_default, 0},
    {"waveform", "Waveform", "WAVE", nullptr, 1, 6, &metapatch_type_tressel_sub_waveform, 0},
});
// Seven records, bytes 0 to 6, sit in the cells of the same number. The waveform row has a null
// description, so code that shows descriptions has to allow for that, as it does for the `type`
// record.
inline constexpr auto tressel_sub_layout = metapatch_layout(tressel_sub_params);
// Stops at byte 5: waveform, byte 6, picks one of a set of named values and its type has
// modulation 0.
inline constexpr uint8_t tressel_sub_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, pwm, sub

// tressel_csaw
inline constexpr auto tressel_csaw_params = metapatch_osc_params(metapatch_osc::tressel_csaw, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"notch_width", "Notch width", "NOTCH", "The width of the notch at the raising edge", 1, 4, &metapatch_type_25percent, 64},
    {"discontinuity_depth", "Discontinuity depth", "DEPTH", "Delays the rising edge in either direction, adding a discontinuity", 1, 5, &metapatch_type_bidirectional, 64},
});
// notch_width takes the 25percent type, which differs from the default type in key and formatter;
// the stored byte still runs from 0 to 127. discontinuity_depth is bipolar, and its default of 64
// is the neutral middle.
inline constexpr auto tressel_csaw_layout = metapatch_layout(tressel_csaw_params);
// Targets: expression, semitone, fine, notch_width, discontinuity_depth
inline constexpr uint8_t tressel_csaw_targets[] = {32, 2, 3, 4, 5};

// tressel_morph
inline constexpr auto tressel_morph_params = metapatch_osc_params(metapatch_osc::tressel_morph, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"waveform", "Waveform", "WAVE", "Triangle -> Sawtooth -> Square -> Pulse", 1, 4, &metapatch_type_default, 64},
    {"tone", "Tone", "TONE", "Applies low-pass filtering and distortion", 1, 5, &metapatch_type_default, 64},
});
inline constexpr auto tressel_morph_layout = metapatch_layout(tressel_morph_params);
// tone is byte 5, the last of the six records. The numbers match the display positions in this
// module, but they are bytes, as tressel_x3 shows, where the two differ.
inline constexpr uint8_t tressel_morph_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, waveform, tone

// tressel_sawsqr
inline constexpr auto tressel_sawsqr_params = metapatch_osc_params(metapatch_osc::tressel_sawsqr, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"timbre", "Timbre", "TIMBRE", "Controls saw dephasing and square PWM", 1, 4, &metapatch_type_default, 64},
    {"waveform", "Waveform", "WAVE", "Sawtooth -> Square", 1, 5, &metapatch_type_default, 64},
});
inline constexpr auto tressel_sawsqr_layout = metapatch_layout(tressel_sawsqr_params);
// timbre comes before waveform here, so waveform is byte 5, while in tressel_morph it is byte 4.
// Byte numbers past the pitch rows can't be carried from one module to another.
inline constexpr uint8_t tressel_sawsqr_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, timbre, waveform

// tressel_fold
inline constexpr auto tressel_fold_params = metapatch_osc_params(metapatch_osc::tressel_fold, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"fold", "Folding strength", "FOLD", "Amplifies more so that the waveform folds back onto itself", 1, 4, &metapatch_type_default, 64},
    {"waveform", "Waveform", "WAVE", "Sine -> Triangle", 1, 5, &metapatch_type_default, 64},
});
inline constexpr auto tressel_fold_layout = metapatch_layout(tressel_fold_params);
// Again waveform is byte 5, behind fold at byte 4. It is a target because this row uses the
// continuous default type and sweeps between two shapes instead of choosing from a value table.
inline constexpr uint8_t tressel_fold_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, fold, waveform

// tressel_sync
inline constexpr auto tressel_sync_params = metapatch_osc_params(metapatch_osc::tressel_sync, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"sync", "Sync frequency", "SYNC", "The frequency interval between master and slave waveform", 1, 4, &metapatch_type_default, 64},
    {"balance", "Balance", "BALANCE", "Master -> Slave", 1, 5, &metapatch_type_default, 0},
    {"waveform", "Waveform", "WAVE", nullptr, 0, 6, &metapatch_type_tressel_sync_waveform, 0},
    {"pwm", "Pulse width", "PWM", "The proportion of time the square is \"on\" during its period", 0, 7, &metapatch_type_default, 64},
});
// waveform and pwm are the sixth and seventh rows, bytes 6 and 7 in cells 6 and 7. Both have the
// randomisable flag at 0, unlike sync and balance before them.
inline constexpr auto tressel_sync_layout = metapatch_layout(tressel_sync_params);
// The jump from 5 to 7 is intended by the types: byte 6 is the enumerated waveform, and byte 7 is
// the continuous pwm. Filling the gap with 6 would name a parameter that has no modulation.
inline constexpr uint8_t tressel_sync_targets[] = {32, 2, 3, 4, 5, 7}; // expression, semitone, fine, sync, balance, pwm

// tressel_x3
inline constexpr auto tressel_x3_params = metapatch_osc_params(metapatch_osc::tressel_x3, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"pitch2", "Pitch 2", "PITCH2", "The relative pitch of the second oscillator", 1, 4, &metapatch_type_pitch_semitone, 52},
    {"pitch3", "Pitch 3", "PITCH3", "The relative pitch of the third oscillator", 1, 5, &metapatch_type_pitch_semitone, 76},
    {"waveform", "Waveform", "WAVE", nullptr, 0, 7, &metapatch_type_tressel_x3_waveform, 0},
    {"detune", "Detune", "DETUNE", "The amount of detuning between each oscillator", 0, 6, &metapatch_type_tressel_x3_detune, 64},
});
// The last two rows are shown in the opposite order to their bytes. waveform is byte 6 in cell 7
// and detune is byte 7 in cell 6, so the layout reads 7 in cell 6 and 6 in cell 7. Swapping the
// rows to match the panel would change the bytes. The defaults 52 and 76 put pitch2 and pitch3 12
// steps below and above the neutral 64.
inline constexpr auto tressel_x3_layout = metapatch_layout(tressel_x3_params);
// The final 7 is detune's byte, not its display position, which is 6. Writing the position here
// would select waveform.
inline constexpr uint8_t tressel_x3_targets[] = {32, 2, 3, 4, 5, 7}; // expression, semitone, fine, pitch2, pitch3, detune

// tressel_sawswarm
inline constexpr auto tressel_sawswarm_params = metapatch_osc_params(metapatch_osc::tressel_sawswarm, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"detune", "Detune amount", "DETUNE", "The amount of detuning between each sawtooth", 1, 4, &metapatch_type_default, 64},
    {"filter", "High-pass filter", "FILTER", "The amount of high-pass filtering applied on the resulting sound", 1, 5, &metapatch_type_default, 64},
});
inline constexpr auto tressel_sawswarm_layout = metapatch_layout(tressel_sawswarm_params);
// detune uses the default type here, with neutral 0, whereas tressel_x3 has a detune type of its
// own with neutral 64. Both rows start at 64.
inline constexpr uint8_t tressel_sawswarm_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, detune, filter

// tressel_sawcomb
inline constexpr auto tressel_sawcomb_params = metapatch_osc_params(metapatch_osc::tressel_sawcomb, {
    {"pitch_source", "Pitch source", "PITCH", "The pitch source to follow", 0, 1, &metapatch_type_pitch_source, 1},
    {"semitone", "Pitch (semitones)", "SEMI", "The pitch correction on the oscillator", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The pitch correction on the oscillator", 0, 3, &metapatch_type_pitch_fine, 64},
    {"tuning", "Tuning", "TUNING", "The transposition applied to the tuned delay line", 1, 4, &metapatch_type_pitch_semitone, 64},
    {"feedback", "Delay feedback", "FEEDBK", "Negative -> Positive", 1, 5, &metapatch_type_default, 64},
});
inline constexpr auto tressel_sawcomb_layout = metapatch_layout(tressel_sawcomb_params);
// tuning shares the semitone type with byte 2 but is a separate parameter at byte 4, so each can
// be modulated without the other.
inline constexpr uint8_t tressel_sawcomb_targets[] = {32, 2, 3, 4, 5}; // expression, semitone, fine, tuning, feedback

} // namespace metapatch_osc_rows

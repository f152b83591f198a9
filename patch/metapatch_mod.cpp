// The modulator modules, indexed by module ordinal (byte 0 of a modulator slot).
// Byte 0 of every slot is parameter 0 `type`, the module ordinal, which metapatch_mod_params writes
// into each module's records.
// The flag byte marks the LFO and envelope kinds (ordinals 1 to 7).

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
constexpr auto none_params = metapatch_mod_params(metapatch_mod::none);
// With no rows given, the parameter table holds just the type byte, and the layout is built from
// that alone. An empty slot still needs this record, since ordinal 0 is looked up like any other;
// it has no cost, no targets and a stable id of 0.
constexpr auto none_layout = metapatch_layout(none_params);

// lfo_simple
constexpr auto lfo_simple_params = metapatch_mod_params(metapatch_mod::lfo_simple, {
    {"rate", "Rate", "RATE", "The number of periods of the waveform per second", 1, 1, &metapatch_type_lfo_rate, 19},
});
// Rate is byte 1 at cell 1, because byte 0 is taken by type. The record has ordinal 1 but stable
// id 3: the two are separate numberings, so a module's place in the table can differ from the id
// it is stored under.
constexpr auto lfo_simple_layout = metapatch_layout(lfo_simple_params);
// The first row of a modulator is byte 1, so its target is 1 and not 0. An entry of 0 would point
// at type and let modulation change which module the slot holds.
constexpr uint8_t lfo_simple_targets[] = {1}; // rate

// lfo
constexpr auto lfo_params = metapatch_mod_params(metapatch_mod::lfo, {
    {"rate", "Rate", "RATE", "The number of periods of the waveform per second", 1, 1, &metapatch_type_lfo_rate, 19},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to reset the LFO", 0, 2, &metapatch_type_trigger_source, 2},
    {"shape", "Shape", "SHAPE", "The shape of the oscillator waveform", 0, 3, &metapatch_type_lfo_shape, 0},
    {"variation", "Shape variation", "SHP.VAR", "Sweeps through variations of the oscillator waveform", 1, 4, &metapatch_type_default, 64},
    {"fade", "Fade", "FADE", "The amount of time necessary for the oscillating waveform to fully appear (left) or disappear (right)", 0, 5, &metapatch_type_lfo_fade, 64},
    {"phase", "Phase on reset", "PHASE", "The amount of phase of the waveform when a new cycle starts", 0, 6, &metapatch_type_default, 0},
    {"trig_out", "Trigger output (reset)", "TC.OUT", "A trigger output for when the waveform starts a new cycle", 0, 7, &metapatch_type_trigger_output, 0},
});
// Cells and bytes agree from rate at 1 to trig_out at 7. The two LFO variants below keep these
// cells for the controls they share, so a control stays in the same place on the panel when the
// LFO kind changes.
constexpr auto lfo_layout = metapatch_layout(lfo_params);
// The trigger source, the waveform choice and the trigger output (bytes 2, 3 and 7) are left out.
// What remains are the continuous controls, which is why the list jumps from 1 to 4.
constexpr uint8_t lfo_targets[] = {1, 4, 5, 6}; // rate, variation, fade, phase

// slow_lfo
constexpr auto slow_lfo_params = metapatch_mod_params(metapatch_mod::slow_lfo, {
    {"period", "Period", "PERIOD", "The time to generate a single cycle of the waveform", 1, 1, &metapatch_type_slow_lfo_period, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to reset the LFO", 0, 2, &metapatch_type_trigger_source, 2},
    {"shape", "Shape", "SHAPE", "The shape of the oscillator waveform", 0, 3, &metapatch_type_lfo_shape, 0},
    {"variation", "Shape variation", "SHP.VAR", "Sweeps through variations of the oscillator waveform", 1, 4, &metapatch_type_default, 64},
    {"phase", "Phase on reset", "PHASE", "The amount of phase of the waveform when a new cycle starts", 0, 6, &metapatch_type_default, 0},
    {"trig_out", "Trigger output (reset)", "TC.OUT", "A trigger output for when the waveform starts a new cycle", 0, 7, &metapatch_type_trigger_output, 0},
});
// There is no fade row here, and its cell 5 is left empty. Phase and trig_out thus stay at cells 6
// and 7 as in the advanced LFO, but their bytes move down by one, to 5 and 6.
constexpr auto slow_lfo_layout = metapatch_layout(slow_lfo_params);
// Phase is 5 here and 6 in the advanced LFO. Copying that module's list would go wrong: its 5
// would mean phase instead of fade, and its 6 would point at the trigger output.
constexpr uint8_t slow_lfo_targets[] = {1, 4, 5}; // period, variation, phase

// lfo_sync
constexpr auto lfo_sync_params = metapatch_mod_params(metapatch_mod::lfo_sync, {
    {"period", "Period", "PERIOD", "The time to generate a single cycle of the waveform", 1, 1, &metapatch_type_time_sync, 6},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to reset the LFO", 0, 2, &metapatch_type_trigger_source, 2},
    {"shape", "Shape", "SHAPE", "The shape of the oscillator waveform", 0, 3, &metapatch_type_lfo_shape, 0},
    {"variation", "Shape variation", "SHP.VAR", "Sweeps through variations of the oscillator waveform", 1, 4, &metapatch_type_default, 64},
    {"phase", "Phase on reset", "PHASE", "The amount of phase of the waveform when a new cycle starts", 0, 6, &metapatch_type_default, 0},
    {"trig_out", "Trigger output (reset)", "TC.OUT", "A trigger output for when the waveform starts a new cycle", 0, 7, &metapatch_type_trigger_output, 0},
});
// Rows, bytes and cells match the slow LFO, again with cell 5 empty. The difference lies in
// period, which uses the time_sync value type with a default of 6, so its byte cannot be carried
// over from the slow LFO's period, whose default is 64.
constexpr auto lfo_sync_layout = metapatch_layout(lfo_sync_params);
// Period (byte 1) is not a destination here, although the slow LFO lists its own. Just variation
// and phase can be modulated, at the same bytes as in that module.
constexpr uint8_t lfo_sync_targets[] = {4, 5}; // variation, phase

// env_simple
constexpr auto env_simple_params = metapatch_mod_params(metapatch_mod::env_simple, {
    {"attack", "Attack time", "ATTACK", "The time needed to go from 0 to 1 in the attack phase", 1, 4, &metapatch_type_envelope_time, 0},
    {"decay", "Decay time", "DECAY", "The time needed to go from 1 to the sustain level in the decay phase", 1, 5, &metapatch_type_envelope_time, 0},
    {"sustain", "Sustain level", "SUSTAIN", "The output level during the sustain phase", 1, 6, &metapatch_type_default, 127},
    {"release", "Release time", "RELEASE", "The time needed to go from the sustain level to 0 in the release phase", 1, 7, &metapatch_type_envelope_time, 0},
});
// Cells 1 to 3 are left empty so that attack, decay, sustain and release land on cells 4 to 7,
// where the full envelope shows them after gate, retrig and shape. The bytes stay packed: attack
// is byte 1 at cell 4, and release is byte 4 at cell 7.
constexpr auto env_simple_layout = metapatch_layout(env_simple_params);
// These are bytes, so they run from 1 to 4 and not from 4 to 7 like the cells. In the full
// envelope the same four controls are bytes 4 to 7, so a target number cannot be carried from one
// envelope to the other.
constexpr uint8_t env_simple_targets[] = {1, 2, 3, 4}; // attack, decay, sustain, release

// env
constexpr auto env_params = metapatch_mod_params(metapatch_mod::env, {
    {"gate", "Gate", "GATE", "The gate used to control the envelope", 0, 1, &metapatch_type_gate_source, 1},
    {"retrig", "Retrigger", "RETRIG", "A trigger source used to reset the envelope", 0, 2, &metapatch_type_trigger_source, 0},
    {"shape", "Shape", "SHAPE", "The shape of the envelope (Log -> Lin -> Exp)", 1, 3, &metapatch_type_envelope_shape, 64},
    {"attack", "Attack time", "ATTACK", "The time needed to go from 0 to 1 in the attack phase", 1, 4, &metapatch_type_envelope_time, 0},
    {"decay", "Decay time", "DECAY", "The time needed to go from 1 to the sustain level in the decay phase", 1, 5, &metapatch_type_envelope_time, 0},
    {"sustain", "Sustain level", "SUSTAIN", "The output level during the sustain phase", 1, 6, &metapatch_type_default, 127},
    {"release", "Release time", "RELEASE", "The time needed to go from the sustain level to 0 in the release phase", 1, 7, &metapatch_type_envelope_time, 0},
    {"delay", "Delay time", "DELAY", "The time before the envelope starts its attack phase", 0, 8, &metapatch_type_envelope_time, 0},
    {"hold", "Hold time", "HOLD", "The time before the envelope starts its decay phase", 0, 9, &metapatch_type_envelope_time, 0},
    {"hard_reset", "Hard reset", "HARD.RST", "Whether the envelope is reset to zero when restarted", 0, 10, &metapatch_type_boolean, 1},
    {"trig_out", "Trigger output (sustain)", "TC.OUT", "A trigger output for when the envelope starts the sustain phase", 0, 11, &metapatch_type_trigger_output, 0},
});
// Cells equal bytes 1 to 11. Shape and the four ADSR rows are randomisable. Gate, retrig, delay,
// hold, hard_reset and trig_out are not, so randomising leaves the way the envelope is started and
// wired unchanged.
constexpr auto env_layout = metapatch_layout(env_params);
// The seven targets are one unbroken run. The two input selectors before it (bytes 1 and 2) and
// the hard_reset switch and trigger output after it (bytes 10 and 11) are left out. A row inserted
// in the middle would shift each later number in the list.
constexpr uint8_t env_targets[] = {3, 4, 5, 6, 7, 8, 9}; // shape, attack, decay, sustain, release, delay, hold

// slow_env
constexpr auto slow_env_params = metapatch_mod_params(metapatch_mod::slow_env, {
    {"gate", "Gate", "GATE", "The gate used to control the envelope", 0, 1, &metapatch_type_gate_source, 1},
    {"retrig", "Retrigger", "RETRIG", "A trigger source used to reset the envelope", 0, 2, &metapatch_type_trigger_source, 0},
    {"shape", "Shape", "SHAPE", "The shape of the envelope (Log -> Lin -> Exp)", 1, 3, &metapatch_type_envelope_shape, 64},
    {"attack", "Attack time", "ATTACK", "The time needed to go from 0 to 1 in the attack phase", 1, 4, &metapatch_type_slow_envelope_time, 0},
    {"decay", "Decay time", "DECAY", "The time needed to go from 1 to the sustain level in the decay phase", 1, 5, &metapatch_type_slow_envelope_time, 0},
    {"sustain", "Sustain level", "SUSTAIN", "The output level during the sustain phase", 1, 6, &metapatch_type_default, 127},
    {"release", "Release time", "RELEASE", "The time needed to go from the sustain level to 0 in the release phase", 1, 7, &metapatch_type_slow_envelope_time, 0},
    {"delay", "Delay time", "DELAY", "The time before the envelope starts its attack phase", 0, 8, &metapatch_type_slow_envelope_time, 0},
    {"hold", "Hold time", "HOLD", "The time before the envelope starts its decay phase", 0, 9, &metapatch_type_slow_envelope_time, 0},
    {"hard_reset", "Hard reset", "HARD.RST", "Whether the envelope is reset to zero when restarted", 0, 10, &metapatch_type_boolean, 1},
    {"trig_out", "Trigger output (sustain)", "TC.OUT", "A trigger output for when the envelope starts the sustain phase", 0, 11, &metapatch_type_trigger_output, 0},
});
// Keys, bytes, cells and defaults are those of the full envelope. What changes is the value type
// of attack, decay, release, delay and hold, which is the slow one here. Sustain and shape keep
// their types. A time byte must therefore be read through its own module's type.
constexpr auto slow_env_layout = metapatch_layout(slow_env_params);
// The numbers equal those of the full envelope because the rows have the same order. If a row is
// added to one of the two, compare the lists again, since nothing in the code ties them together.
constexpr uint8_t slow_env_targets[] = {3, 4, 5, 6, 7, 8, 9}; // shape, attack, decay, sustain, release, delay, hold

// stepsequencer
constexpr auto stepsequencer_params = metapatch_mod_params(metapatch_mod::stepsequencer, {
    {"steps", "Step count", "STEPS", "The number of steps in the sequence", 0, 1, &metapatch_type_sequencer_steps, 4},
    {"trigger", "Step trigger", "TRIG", "A trigger used to advance by one step", 0, 2, &metapatch_type_trigger_source, 17},
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset the sequence to the beginning", 0, 3, &metapatch_type_trigger_source, 2},
    {"step1", "Step 1", "1", nullptr, 1, 4, &metapatch_type_default, 0},
    {"step2", "Step 2", "2", nullptr, 1, 5, &metapatch_type_default, 0},
    {"step3", "Step 3", "3", nullptr, 1, 6, &metapatch_type_default, 0},
    {"step4", "Step 4", "4", nullptr, 1, 7, &metapatch_type_default, 0},
    {"step5", "Step 5", "5", nullptr, 1, 8, &metapatch_type_default, 0},
    {"step6", "Step 6", "6", nullptr, 1, 9, &metapatch_type_default, 0},
    {"step7", "Step 7", "7", nullptr, 1, 10, &metapatch_type_default, 0},
    {"step8", "Step 8", "8", nullptr, 1, 11, &metapatch_type_default, 0},
    {"step9", "Step 9", "9", nullptr, 1, 12, &metapatch_type_default, 0},
    {"step10", "Step 10", "10", nullptr, 1, 13, &metapatch_type_default, 0},
    {"step11", "Step 11", "11", nullptr, 1, 14, &metapatch_type_default, 0},
    {"step12", "Step 12", "12", nullptr, 1, 15, &metapatch_type_default, 0},
    {"step13", "Step 13", "13", nullptr, 1, 16, &metapatch_type_default, 0},
    {"step14", "Step 14", "14", nullptr, 1, 17, &metapatch_type_default, 0},
    {"step15", "Step 15", "15", nullptr, 1, 18, &metapatch_type_default, 0},
    {"step16", "Step 16", "16", nullptr, 1, 19, &metapatch_type_default, 0},
});
// Step n is byte n + 3, after type, steps, trigger and reset_trigger: step1 is byte 4 and step16
// is byte 19. With type that makes twenty bytes in use. The steps row defaults to 4, yet the
// sixteen values are stored, shown and open as targets whatever the count is. The step values are
// randomisable; the count and the triggers are not.
constexpr auto stepsequencer_layout = metapatch_layout(stepsequencer_params);
// Targets:
//   step1, step2, step3, step4, step5, step6, step7, step8, step9, step10, step11, step12, step13, step14, step15,
//   step16
constexpr uint8_t stepsequencer_targets[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

// euclidean_sequencer
constexpr auto euclidean_sequencer_params = metapatch_mod_params(metapatch_mod::euclidean_sequencer, {
    {"beats", "Beats", "BEATS", "The number of beats in the sequence", 0, 1, &metapatch_type_euclidean_sequencer_proportion, 80},
    {"steps", "Steps", "STEPS", "The number of steps in the sequence", 0, 2, &metapatch_type_euclidean_sequencer_steps, 13},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to advance to the next step in the sequence", 0, 3, &metapatch_type_trigger_source, 16},
    {"rotation", "Rotation", "SHIFT", "The number of steps by which to shift the sequence", 0, 4, &metapatch_type_euclidean_sequencer_proportion, 0},
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset to the initial step", 0, 6, &metapatch_type_trigger_source, 2},
    {"trig_out", "Trigger output", "TC.OUT", "A trigger output for when the current step has a beat", 0, 7, &metapatch_type_trigger_output, 0},
});
// Cell 5 is empty, so the last two rows sit one cell past their byte: reset_trigger is byte 5 at
// cell 6, and trig_out is byte 6 at cell 7. That puts trigger, reset and output at cells 3, 6 and
// 7, the same cells as in the hexadecimal sequencer.
constexpr auto euclidean_sequencer_layout = metapatch_layout(euclidean_sequencer_params);
// Beats, steps and rotation shape the pattern and can be modulated, though none of them is marked
// randomisable. The trigger source between them (byte 3) is skipped, as are the reset and the
// output.
constexpr uint8_t euclidean_sequencer_targets[] = {1, 2, 4}; // beats, steps, rotation

// hexadecimal_sequencer
constexpr auto hexadecimal_sequencer_params = metapatch_mod_params(metapatch_mod::hexadecimal_sequencer, {
    {"part1", "Digit 0", "DIGIT0", "A digit of the hexadecimal number", 0, 1, &metapatch_type_hexadecimal_sequencer_digit, 80},
    {"part2", "Digit 1", "DIGIT1", "A digit of the hexadecimal number", 0, 2, &metapatch_type_hexadecimal_sequencer_digit, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to advance to the next step in the sequence", 0, 3, &metapatch_type_trigger_source, 16},
    {"part3", "Digit 2", "DIGIT2", "A digit of the hexadecimal number", 0, 4, &metapatch_type_hexadecimal_sequencer_digit, 0},
    {"part4", "Digit 3", "DIGIT3", "A digit of the hexadecimal number", 0, 5, &metapatch_type_hexadecimal_sequencer_digit, 0},
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset to the initial step", 0, 6, &metapatch_type_trigger_source, 2},
    {"trig_out", "Trigger output", "TC.OUT", "A trigger output for when the current step has a beat", 0, 7, &metapatch_type_trigger_output, 0},
    {"part5", "Digit 4", "DIGIT4", "A digit of the hexadecimal number", 0, 8, &metapatch_type_hexadecimal_sequencer_digit, 0},
    {"part6", "Digit 5", "DIGIT5", "A digit of the hexadecimal number", 0, 9, &metapatch_type_hexadecimal_sequencer_digit, 0},
    {"part7", "Digit 6", "DIGIT6", "A digit of the hexadecimal number", 0, 10, &metapatch_type_hexadecimal_sequencer_digit, 0},
    {"part8", "Digit 7", "DIGIT7", "A digit of the hexadecimal number", 0, 11, &metapatch_type_hexadecimal_sequencer_digit, 0},
});
// Cells equal bytes, but the eight digits are not next to each other. Trigger takes byte 3, and
// reset_trigger and trig_out take 6 and 7, so the digits fall on 1, 2, 4, 5 and 8 to 11. The keys
// count from 1 and the labels from 0: part3 is shown as "Digit 2" and is byte 4. Code that walks
// the digits needs the target list below, not a plain byte range.
constexpr auto hexadecimal_sequencer_layout = metapatch_layout(hexadecimal_sequencer_params);
// Targets: part1, part2, part3, part4, part5, part6, part7, part8
constexpr uint8_t hexadecimal_sequencer_targets[] = {1, 2, 4, 5, 8, 9, 10, 11};

// envelope_follower
constexpr auto envelope_follower_params = metapatch_mod_params(metapatch_mod::envelope_follower, {
    {"input", "Input", "IN", "The audio input source to use", 0, 1, &metapatch_type_audio_source, 0},
    {"rise_time", "Rise time", "RISE", nullptr, 1, 2, &metapatch_type_glide_time, 0},
    {"fall_time", "Fall time", "FALL", nullptr, 1, 3, &metapatch_type_glide_time, 95},
    {"noise_floor", "Noise floor", "FLOOR", nullptr, 0, 4, &metapatch_type_default, 6},
    {"gain", "Gain", "GAIN", nullptr, 1, 5, &metapatch_type_gain, 32},
});
// Input is byte 1, followed by rise_time, fall_time, noise_floor and gain at 2 to 5, with cells to
// match. The timbre follower begins with the same five rows, so these bytes have the same meaning
// in both.
constexpr auto envelope_follower_layout = metapatch_layout(envelope_follower_params);
// The audio input selector (byte 1) is left out and each remaining row is a target. noise_floor is
// among them although it is not randomisable: the flag in the row and this list are independent of
// each other.
constexpr uint8_t envelope_follower_targets[] = {2, 3, 4, 5}; // rise_time, fall_time, noise_floor, gain

// timbre_follower
constexpr auto timbre_follower_params = metapatch_mod_params(metapatch_mod::timbre_follower, {
    {"input", "Input", "IN", "The audio input source to use", 0, 1, &metapatch_type_audio_source, 0},
    {"rise_time", "Rise time", "RISE", nullptr, 1, 2, &metapatch_type_glide_time, 0},
    {"fall_time", "Fall time", "FALL", nullptr, 1, 3, &metapatch_type_glide_time, 95},
    {"noise_floor", "Noise floor", "FLOOR", nullptr, 0, 4, &metapatch_type_default, 6},
    {"gain", "Gain", "GAIN", nullptr, 1, 5, &metapatch_type_gain, 32},
    {"sensitivity", "Sensitivity", "SENS", nullptr, 1, 6, &metapatch_type_default, 64},
});
// The first five rows repeat the envelope follower's, defaults included. Sensitivity is added at
// the end as byte 6, so the shared bytes are not shifted.
constexpr auto timbre_follower_layout = metapatch_layout(timbre_follower_params);
// This is the envelope follower's list with 6 added for sensitivity. The input selector at byte 1
// is again left out.
constexpr uint8_t timbre_follower_targets[] = {2, 3, 4, 5, 6}; // rise_time, fall_time, noise_floor, gain, sensitivity

// drum_trigger
constexpr auto drum_trigger_params = metapatch_mod_params(metapatch_mod::drum_trigger, {
    {"input", "Input", "IN", "The audio input source to use", 0, 1, &metapatch_type_audio_source, 0},
    {"attack", "Attack time", "ATTACK", nullptr, 1, 2, &metapatch_type_noise_gate_attack_time, 0},
    {"release", "Release time", "RELEASE", nullptr, 1, 3, &metapatch_type_noise_gate_release_time, 95},
    {"threshold", "Threshold", "THRESH", nullptr, 0, 4, &metapatch_type_default, 6},
    {"gain", "Gain", "GAIN", nullptr, 1, 5, &metapatch_type_gain, 32},
    {"trigger_out", "Trigger output", "TC.OUT", "The trigger channel to use as an output", 0, 6, &metapatch_type_trigger_output, 0},
});
// Cells equal bytes 1 to 6. The rows run parallel to the envelope follower's, with attack, release
// and threshold in place of rise, fall and floor, but attack and release use noise gate value
// types. Its fixed cost of 8.091 percent is the largest in the modulator table, ahead of the
// timbre follower's 4.063.
constexpr auto drum_trigger_layout = metapatch_layout(drum_trigger_params);
// Input (byte 1) and trigger_out (byte 6) choose channels and are left out. The numbers happen to
// equal the envelope follower's, but 2 and 3 mean attack and release here.
constexpr uint8_t drum_trigger_targets[] = {2, 3, 4, 5}; // attack, release, threshold, gain

// xform
constexpr auto xform_params = metapatch_mod_params(metapatch_mod::xform, {
    {"input", "Input", "IN", "The value source to use", 0, 1, &metapatch_type_value_source, 0},
    {"min", "Minimum", "MIN", "The minimum value of the input to consider", 1, 2, &metapatch_type_default, 0},
    {"max", "Maximum", "MAX", "The maximum value of the input to consider", 1, 3, &metapatch_type_default, 127},
    {"curve", "Curve", "CURVE", "The amount of curvature to apply to the value", 1, 4, &metapatch_type_curve_amount, 64},
    {"curve_type", "Curve type", "CURVE", "The kind of curve to apply to the value", 0, 5, &metapatch_type_curve_type, 0},
    {"rise_time", "Rise time", "RISE", "The amount of smoothing when the value increases", 0, 6, &metapatch_type_glide_time, 0},
    {"fall_time", "Fall time", "FALL", "The amount of smoothing when the value decreases", 0, 7, &metapatch_type_glide_time, 0},
});
// Cells equal bytes 1 to 7. The input range defaults to the full 0 to 127 with curve at 64 and
// both smoothing times at 0. Min, max and curve are randomisable, while the input, the curve type
// and the two times are not.
constexpr auto xform_layout = metapatch_layout(xform_params);
// The jump from 4 to 6 skips curve_type, which selects a kind of curve and has no in-between
// values to sweep. Input at byte 1 is skipped as well.
constexpr uint8_t xform_targets[] = {2, 3, 4, 6, 7}; // min, max, curve, rise_time, fall_time

// curve
constexpr auto curve_params = metapatch_mod_params(metapatch_mod::curve, {
    {"input", "Input", "IN", "The value to use", 0, 1, &metapatch_type_value_source, 0},
    {"shape", "Shape", "SHAPE", "The shape of the curve to apply", 0, 2, &metapatch_type_curve_type, 0},
    {"amount", "Amount", "AMOUNT", "The amount of curvature to apply", 1, 3, &metapatch_type_curve_amount, 64},
});
// Input, shape and amount are bytes 1 to 3 at cells 1 to 3. Shape and amount use the same value
// types as curve_type and curve in xform, but at other bytes: 2 and 3 here against 5 and 4 there.
constexpr auto curve_layout = metapatch_layout(curve_params);
// Amount is the third row and so byte 3. Input and shape are selectors and stay out, which leaves
// a single destination.
constexpr uint8_t curve_targets[] = {3}; // amount

// quantize
constexpr auto quantize_params = metapatch_mod_params(metapatch_mod::quantize, {
    {"input", "Input", "IN", "The value to use", 0, 1, &metapatch_type_value_source, 0},
    {"steps", "Steps", "STEPS", "The number of different possible values of the output", 0, 2, &metapatch_type_counter_steps, 0},
});
// Two rows follow type: input at byte 1 and steps at byte 2. Steps uses the counter_steps type, as
// the count module does, but defaults to 0 here and to 16 there.
constexpr auto quantize_layout = metapatch_layout(quantize_params);
// Steps can be modulated although its row is not marked randomisable. Leaving a row out of
// randomising does not take it out of this list, so the two must be decided separately.
constexpr uint8_t quantize_targets[] = {2}; // steps

// polarize
constexpr auto polarize_params = metapatch_mod_params(metapatch_mod::polarize, {
    {"input", "Input", "IN", "The value to use", 0, 1, &metapatch_type_value_source, 0},
    {"polarity_change", "Polarity change", "CHANGE", nullptr, 0, 2, &metapatch_type_polarity_change, 0},
});
// Input is byte 1 and polarity_change is byte 2. Both are choices, so there is no target list, and
// the record passes a null pointer with a count of 0. A reader must go by the count before
// touching the pointer.
constexpr auto polarize_layout = metapatch_layout(polarize_params);

// smooth
constexpr auto smooth_params = metapatch_mod_params(metapatch_mod::smooth, {
    {"input", "Input", "IN", "An input value", 0, 1, &metapatch_type_value_source, 0},
    {"rise_time", "Rise time", "RISE", "The amount of smoothing when the value increases", 1, 2, &metapatch_type_glide_time, 0},
    {"fall_time", "Fall time", "FALL", "The amount of smoothing when the value decreases", 1, 3, &metapatch_type_glide_time, 0},
    {"shape", "Shape", "SHAPE", "Whether smoothing is linear or exponential", 0, 4, &metapatch_type_smooth_shape, 1},
    {"link", "Link times", "LINK", "When enabled, the rise time will be used to specify both rise and fall times.", 0, 5, &metapatch_type_boolean, 0},
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset smoothing", 0, 7, &metapatch_type_trigger_source, 0},
});
// Cell 6 is empty, so reset_trigger is byte 6 but sits at cell 7; the rows before it have equal
// byte and cell. The link switch at byte 5 changes what fall_time means: when it is on, rise_time
// serves for both directions.
constexpr auto smooth_layout = metapatch_layout(smooth_params);
// Both times are destinations. By the description of link, modulating fall_time has no effect on
// the smoothing while link is on, since rise_time is then used for the fall as well.
constexpr uint8_t smooth_targets[] = {2, 3}; // rise_time, fall_time

// accumulate
constexpr auto accumulate_params = metapatch_mod_params(metapatch_mod::accumulate, {
    {"input", "Input", "IN", "An input value", 0, 1, &metapatch_type_value_source, 0},
    {"gain", "Gain", "GAIN", "An attenuation factor for the input", 1, 2, &metapatch_type_25percent, 13},
    {"filter", "High-pass filtering", "HIPASS", "The amount of high-pass filtering on the input", 1, 3, &metapatch_type_default, 64},
    {"overflow_behavior", "Overflow behavior", "OVRFLOW", "The behavior when the accumulator overflows", 0, 4, &metapatch_type_overflow_behavior, 3},
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset the accumulator", 0, 5, &metapatch_type_trigger_source, 0},
    {"trig_out", "Trigger output (overflow)", "TC.OUT", "A trigger output for when the accumulator overflows", 0, 7, &metapatch_type_trigger_output, 0},
});
// Cell 6 is empty and trig_out, byte 6, is shown at cell 7, the cell where many of the modulators
// here put their trigger output. The other rows have equal byte and cell. Gain uses a value type
// of its own, 25percent, with a default of 13.
constexpr auto accumulate_layout = metapatch_layout(accumulate_params);
// Gain and filter act on the input before it is summed and can be modulated. The overflow choice,
// the reset trigger and the output (bytes 4 to 6) are left out.
constexpr uint8_t accumulate_targets[] = {2, 3}; // gain, filter

// lut16
constexpr auto lut16_params = metapatch_mod_params(metapatch_mod::lut16, {
    {"input", "Input", "IN", "The value to use", 0, 1, &metapatch_type_value_source, 0},
    {"steps", "Table size", "SIZE", "The number of values in the table", 0, 2, &metapatch_type_sequencer_steps, 4},
    {"lerp", "Interpolate", "LERP?", "Whether to interpolate in-between values", 0, 3, &metapatch_type_boolean, 1},
    {"step1", "Value 1", "1", nullptr, 1, 4, &metapatch_type_default, 0},
    {"step2", "Value 2", "2", nullptr, 1, 5, &metapatch_type_default, 0},
    {"step3", "Value 3", "3", nullptr, 1, 6, &metapatch_type_default, 0},
    {"step4", "Value 4", "4", nullptr, 1, 7, &metapatch_type_default, 0},
    {"step5", "Value 5", "5", nullptr, 1, 8, &metapatch_type_default, 0},
    {"step6", "Value 6", "6", nullptr, 1, 9, &metapatch_type_default, 0},
    {"step7", "Value 7", "7", nullptr, 1, 10, &metapatch_type_default, 0},
    {"step8", "Value 8", "8", nullptr, 1, 11, &metapatch_type_default, 0},
    {"step9", "Value 9", "9", nullptr, 1, 12, &metapatch_type_default, 0},
    {"step10", "Value 10", "10", nullptr, 1, 13, &metapatch_type_default, 0},
    {"step11", "Value 11", "11", nullptr, 1, 14, &metapatch_type_default, 0},
    {"step12", "Value 12", "12", nullptr, 1, 15, &metapatch_type_default, 0},
    {"step13", "Value 13", "13", nullptr, 1, 16, &metapatch_type_default, 0},
    {"step14", "Value 14", "14", nullptr, 1, 17, &metapatch_type_default, 0},
    {"step15", "Value 15", "15", nullptr, 1, 18, &metapatch_type_default, 0},
    {"step16", "Value 16", "16", nullptr, 1, 19, &metapatch_type_default, 0},
});
// Value n is byte n + 3, as in the step sequencer, so step1 is 4 and step16 is 19. The three bytes
// before them differ: here they are input, table size and lerp, there step count and two triggers.
// The size defaults to 4, while the sixteen values are stored whatever the size is. The layout,
// like the other tables, has static storage, which the record needs because it keeps just a
// pointer.
constexpr auto lut16_layout = metapatch_layout(lut16_params);
// Targets:
//   step1, step2, step3, step4, step5, step6, step7, step8, step9, step10, step11, step12, step13, step14, step15,
//   step16
constexpr uint8_t lut16_targets[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

// bouncing_ball
constexpr auto bouncing_ball_params = metapatch_mod_params(metapatch_mod::bouncing_ball, {
    {"dt", "Simulation speed", "SPEED", "The speed of the simulation", 0, 1, &metapatch_type_default, 64},
    {"restitution_coef", "Bounciness", "BOUNCE", "The restitution coefficient, representing how the ball bounces when hitting the ground.", 0, 2, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to throw the ball", 0, 3, &metapatch_type_trigger_source, 1},
    {"initial_height", "Initial height", "HEIGHT", "The height of the ball when thrown", 0, 4, &metapatch_type_bouncing_ball_initial_height, 127},
    {"force", "Force", "FORCE", "The force at which the ball is thrown", 0, 5, &metapatch_type_default, 0},
    {"trig_out", "Trigger output", "TC.OUT", "A trigger output for when a ball hits the ground", 0, 7, &metapatch_type_trigger_output, 0},
});
// There is no release row, and its cell 6 is left empty, so trig_out is byte 6 at cell 7. The
// module for several balls fills that cell and shows its trigger output at the same place.
constexpr auto bouncing_ball_layout = metapatch_layout(bouncing_ball_params);
// The trigger at byte 3 is skipped, which gives the jump from 2 to 4. None of these four rows is
// marked randomisable, yet each can be modulated.
constexpr uint8_t bouncing_ball_targets[] = {1, 2, 4, 5}; // dt, restitution_coef, initial_height, force

// bouncing_balls
constexpr auto bouncing_balls_params = metapatch_mod_params(metapatch_mod::bouncing_balls, {
    {"dt", "Simulation speed", "SPEED", "The speed of the simulation", 0, 1, &metapatch_type_default, 64},
    {"restitution_coef", "Bounciness", "BOUNCE", "The restitution coefficient, representing how a ball bounces when hitting the ground.", 0, 2, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to throw another ball in the air", 0, 3, &metapatch_type_trigger_source, 1},
    {"initial_height", "Initial height", "HEIGHT", "The height of a ball when thrown", 0, 4, &metapatch_type_bouncing_ball_initial_height, 127},
    {"force", "Throw force", "FORCE", "The force at which a ball is thrown", 0, 5, &metapatch_type_default, 64},
    {"release", "Impact fall time", "FALL", "The amount of damping of the impulse after impact", 0, 6, &metapatch_type_glide_time, 32},
    {"trig_out", "Trigger output", "TC.OUT", "A trigger output for when a ball hits the ground", 0, 7, &metapatch_type_trigger_output, 0},
});
// Release is added as byte 6, ahead of trig_out, which therefore moves from byte 6 in the
// single-ball module to byte 7 here. The bytes before it mean the same in both modules. Force
// defaults to 64 here and to 0 there.
constexpr auto bouncing_balls_layout = metapatch_layout(bouncing_balls_params);
// The last entry, 6, is release. In the single-ball module 6 is the trigger output, so the two
// lists must not be shared even though their first four numbers agree.
constexpr uint8_t bouncing_balls_targets[] = {1, 2, 4, 5, 6}; // dt, restitution_coef, initial_height, force, release

// spring_damper
constexpr auto spring_damper_params = metapatch_mod_params(metapatch_mod::spring_damper, {
    {"input", "Input", "IN", "An input value", 0, 1, &metapatch_type_value_source, 1},
    {"damping", "Damping", "DAMP", "The amount of resistance of the spring", 0, 2, &metapatch_type_default, 64},
    {"stiffness", "Stiffness", "STIFF", "The stiffness of the spring", 0, 3, &metapatch_type_default, 64},
});
// Cells equal bytes 1 to 3. The input row defaults to source 1, where the other modulator rows of
// this value type default to 0, so a new spring has a different source selected from, say, a new
// smoother.
constexpr auto spring_damper_layout = metapatch_layout(spring_damper_params);
// Damping and stiffness, bytes 2 and 3, are open to modulation. The input at byte 1 is a source
// selector and is left out.
constexpr uint8_t spring_damper_targets[] = {2, 3}; // damping, stiffness

// logistic_map
constexpr auto logistic_map_params = metapatch_mod_params(metapatch_mod::logistic_map, {
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset to the initial value", 0, 1, &metapatch_type_trigger_source, 2},
    {"parameter", "Parameter (r)", "r", "The r parameter of the logistic equation", 0, 2, &metapatch_type_logistic_map_r, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to advance to the next value in the sequence", 0, 3, &metapatch_type_trigger_source, 16},
    {"bipolar", "Center output", "CENTER", "Whether to center around (r-1)/r, making the output bipolar", 0, 4, &metapatch_type_boolean, 1},
});
// Reset at byte 1, the main setting at 2 and trigger at 3 is an order shared by the four map
// modules and the cellular automaton. The (r-1)/r named for centring is the nonzero fixed point of
// x = r*x*(1-x). For r = 3 it is 2/3, since 3 * 2/3 * 1/3 = 2/3, so values swing around it.
constexpr auto logistic_map_layout = metapatch_layout(logistic_map_params);
// Just the r parameter can be modulated. The centring switch at byte 4 is a boolean and stays out,
// as do the two triggers around the parameter.
constexpr uint8_t logistic_map_targets[] = {2}; // parameter

// tent_map
constexpr auto tent_map_params = metapatch_mod_params(metapatch_mod::tent_map, {
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset to the initial value", 0, 1, &metapatch_type_trigger_source, 2},
    {"parameter", "Parameter (mu)", "mu", "The mu parameter of the tent map equation", 0, 2, &metapatch_type_tent_map_mu, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to advance to the next value in the sequence", 0, 3, &metapatch_type_trigger_source, 16},
    {"bipolar", "Center output", "CENTER", "Whether to center around (mu-1)/mu, making the output bipolar", 0, 4, &metapatch_type_boolean, 1},
});
// Bytes, cells and defaults equal the logistic map's; the parameter has its own value type,
// tent_map_mu. The same byte 2 therefore stands for a different quantity, and its value must be
// converted through this module's type.
constexpr auto tent_map_layout = metapatch_layout(tent_map_params);
// The parameter is byte 2, as in the logistic map, because reset_trigger is placed ahead of it.
// The centring switch at byte 4 is not a destination.
constexpr uint8_t tent_map_targets[] = {2}; // parameter

// circle_map
constexpr auto circle_map_params = metapatch_mod_params(metapatch_mod::circle_map, {
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset to the initial value", 0, 1, &metapatch_type_trigger_source, 2},
    {"parameter", "Coupling strength (K)", "K", "The K parameter of the circle map equation", 0, 2, &metapatch_type_default, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to advance to the next value in the sequence", 0, 3, &metapatch_type_trigger_source, 16},
    {"omega", "Natural frequency (Omega)", "OMEGA", "The Omega parameter of the circle map equation", 0, 4, &metapatch_type_default, 42},
});
// Byte 4 is omega here and not the centring switch of the two maps above, so code must not treat
// byte 4 as a boolean across the map modules. In the standard circle map, a coupling K of zero
// leaves a plain rotation by Omega on each step; K defaults to byte 0 and omega to 42.
constexpr auto circle_map_layout = metapatch_layout(circle_map_params);
// Both numbers of the equation are destinations, so the list holds 4 as well as 2. The trigger at
// byte 3 lies between them and is skipped.
constexpr uint8_t circle_map_targets[] = {2, 4}; // parameter, omega

// chaotic_map
constexpr auto chaotic_map_params = metapatch_mod_params(metapatch_mod::chaotic_map, {
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset to the initial value", 0, 1, &metapatch_type_trigger_source, 2},
    {"equation", "Sequence equation", "EQN", "The equation to use to compute the next value of the sequence", 0, 2, &metapatch_type_chaotic_map_equation, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to advance to the next value in the sequence", 0, 3, &metapatch_type_trigger_source, 16},
    {"initial_value", "Initial value", "INIT", "The value when the reset trigger occurs", 0, 4, &metapatch_type_default, 64},
});
// The setting at byte 2 is a choice of equation rather than a number, and byte 4 holds the
// starting value. By its description, initial_value counts when the reset trigger occurs, so a
// change to it shows up at the next reset and not at once.
constexpr auto chaotic_map_layout = metapatch_layout(chaotic_map_params);
// Equation is a destination even though it is a choice, unlike most selectors in these modules, so
// a mapping can switch equations while the patch plays. The reset and trigger sources at bytes 1
// and 3 are left out.
constexpr uint8_t chaotic_map_targets[] = {2, 4}; // equation, initial_value

// cellular_automaton
constexpr auto cellular_automaton_params = metapatch_mod_params(metapatch_mod::cellular_automaton, {
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset to the initial state", 0, 1, &metapatch_type_trigger_source, 2},
    {"rule", "Rule", "RULE", "The Wolfram code for the rule used to advance the cells", 0, 2, &metapatch_type_cellular_automaton_rule, 62},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to advance to the next value in the sequence", 0, 3, &metapatch_type_trigger_source, 16},
    {"initial_state", "Initial state", "INIT", "The state when the reset trigger occurs", 0, 4, &metapatch_type_cellular_automaton_initial_state, 0},
    {"cell1", "Cell A", "CELL.A", "A specific cell number", 0, 6, &metapatch_type_cellular_automaton_cell, 0},
    {"cell1_out", "Trig. out. (Cell A)", "TRIG.A", "The trigger channel to which to output changes to the cell", 0, 7, &metapatch_type_trigger_output, 0},
    {"cell2", "Cell B", "CELL.B", "A specific cell number", 0, 8, &metapatch_type_cellular_automaton_cell, 0},
    {"cell2_out", "Trig. out. (Cell B)", "TRIG.B", "The trigger channel to which to output changes to the cell", 0, 9, &metapatch_type_trigger_output, 0},
    {"cell3", "Cell C", "CELL.C", "A specific cell number", 0, 10, &metapatch_type_cellular_automaton_cell, 0},
    {"cell3_out", "Trig. out. for Cell C", "TRIG.C", "The trigger channel to which to output changes to the cell", 0, 11, &metapatch_type_trigger_output, 0},
});
// Cell 5 is empty, so from cell1 on the display cell is the byte plus one: cell1 is byte 5 at cell
// 6, and cell3_out is byte 10 at cell 11. After initial_state the rows come in pairs, a cell
// number followed by its trigger output, so pair n begins at byte 2n + 3. For n = 3 that is byte
// 9.
constexpr auto cellular_automaton_layout = metapatch_layout(cellular_automaton_params);
// The cell numbers are the odd bytes 5, 7 and 9. The even bytes 6, 8 and 10 between them are
// trigger outputs and are skipped, so this part of the list goes up in twos.
constexpr uint8_t cellular_automaton_targets[] = {2, 4, 5, 7, 9}; // rule, initial_state, cell1, cell2, cell3

// gate_combinator
constexpr auto gate_combinator_params = metapatch_mod_params(metapatch_mod::gate_combinator, {
    {"gate_out", "Gate output", "GT.OUT", "The gate channel to use as output and as a base input", 0, 1, &metapatch_type_gate_output, 0},
    {"op1", "Operation 1", "OP1", "The operation to apply to the base input and input 1", 0, 2, &metapatch_type_logical_operation, 0},
    {"input1", "Input 1", "IN1", "An input gate", 0, 3, &metapatch_type_gate_source, 0},
    {"op2", "Operation 2", "OP2", "The operation to apply to the previous result and input 2", 0, 4, &metapatch_type_logical_operation, 0},
    {"input2", "Input 2", "IN2", "An input gate", 0, 5, &metapatch_type_gate_source, 0},
    {"op3", "Operation 3", "OP3", "The operation to apply to the previous result and input 3", 0, 6, &metapatch_type_logical_operation, 0},
    {"input3", "Input 3", "IN3", "An input gate", 0, 7, &metapatch_type_gate_source, 0},
});
// After gate_out at byte 1 the rows alternate: operation n is byte 2n and its input is byte 2n +
// 1, so op3 is 6 and input3 is 7. By the descriptions the work runs from left to right, with
// gate_out as the starting value: ((gate_out op1 input1) op2 input2) op3 input3. The order of the
// inputs therefore matters. The record has no targets.
constexpr auto gate_combinator_layout = metapatch_layout(gate_combinator_params);

// trigger_combinator
constexpr auto trigger_combinator_params = metapatch_mod_params(metapatch_mod::trigger_combinator, {
    {"trigger_out", "Trigger output", "TC.OUT", "The trigger channel to use as output and as a base input", 0, 1, &metapatch_type_trigger_output, 0},
    {"op1", "Operation 1", "OP1", "The operation to apply to the base input and input 1", 0, 2, &metapatch_type_trigger_operation, 1},
    {"input1", "Input 1", "IN1", "An input trigger", 0, 3, &metapatch_type_trigger_source, 0},
    {"op2", "Operation 2", "OP2", "The operation to apply to the previous result and input 2", 0, 4, &metapatch_type_trigger_operation, 1},
    {"input2", "Input 2", "IN2", "An input trigger", 0, 5, &metapatch_type_trigger_source, 0},
    {"op3", "Operation 3", "OP3", "The operation to apply to the previous result and input 3", 0, 6, &metapatch_type_trigger_operation, 1},
    {"input3", "Input 3", "IN3", "An input trigger", 0, 7, &metapatch_type_trigger_source, 0},
});
// Bytes and cells match the gate combinator, with trigger types in place of gate types. The
// operations default to 1 here and to 0 there, and they use a different value type, so an
// operation byte cannot be copied between the two. This module has no targets either.
constexpr auto trigger_combinator_layout = metapatch_layout(trigger_combinator_params);

// gate2trig
constexpr auto gate2trig_params = metapatch_mod_params(metapatch_mod::gate2trig, {
    {"gate", "Gate input", "INPUT", "The gate source to use as an input", 0, 1, &metapatch_type_gate_source, 1},
    {"trigger_out_rising", "Trigger output (rising edge)", "TC.OPEN", "The trigger channel to output to when the gate opens", 0, 2, &metapatch_type_trigger_output, 0},
    {"trigger_out_falling", "Trigger output (falling edge)", "TC.CLOS", "The trigger channel to output to when the gate closes", 0, 3, &metapatch_type_trigger_output, 0},
});
// The gate input is byte 1, and the rising and falling outputs are bytes 2 and 3. Each edge has
// its own channel, so one may be used without the other. There is nothing to modulate, and the
// record passes no target list.
constexpr auto gate2trig_layout = metapatch_layout(gate2trig_params);

// gate_delay
constexpr auto gate_delay_params = metapatch_mod_params(metapatch_mod::gate_delay, {
    {"gate", "Gate", "GATE", "The gate source to delay", 0, 1, &metapatch_type_gate_output, 0},
    {"time", "Delay time", "TIME", "The time by which the input is delayed", 1, 2, &metapatch_type_delay_time, 64},
});
// The gate row uses the gate_output value type, as gate_out in the gate combinator does, and not
// the gate_source type of the gate to trigger module. Its byte must be read through that type.
// Time is byte 2, at cell 2.
constexpr auto gate_delay_layout = metapatch_layout(gate_delay_params);
// The delay time is the one destination; the gate channel at byte 1 is left out. The same number,
// 2, means the delay time in the trigger delay and the value delay too.
constexpr uint8_t gate_delay_targets[] = {2}; // time

// trigger_delay
constexpr auto trigger_delay_params = metapatch_mod_params(metapatch_mod::trigger_delay, {
    {"trigger", "Trigger", "TRIG", "The trigger source to delay", 0, 1, &metapatch_type_trigger_output, 0},
    {"time", "Delay time", "TIME", "The time by which the input is delayed", 1, 2, &metapatch_type_delay_time, 64},
});
// This is the gate delay with a trigger channel in place of the gate: the row at byte 1 uses the
// trigger_output value type, and the time row has the same type, default and byte. Time is
// randomisable and the channel is not.
constexpr auto trigger_delay_layout = metapatch_layout(trigger_delay_params);
// Byte 2 is time, as in the gate delay. The channel selector stays out, so a mapping cannot move
// the delay to another trigger.
constexpr uint8_t trigger_delay_targets[] = {2}; // time

// impulse
constexpr auto impulse_params = metapatch_mod_params(metapatch_mod::impulse, {
    {"input", "Input", "IN", "An input value", 0, 1, &metapatch_type_value_source, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to generate the impulse from the current input value", 0, 2, &metapatch_type_trigger_source, 1},
    {"fall_time", "Fall time", "FALL", "The time for the impulse to fall down to zero", 1, 3, &metapatch_type_glide_time, 0},
});
// Input, trigger and fall_time are bytes 1 to 3 at cells 1 to 3. The input is taken when the
// trigger occurs, so later changes to it wait for the next trigger, while fall_time sets how long
// the impulse takes to reach zero.
constexpr auto impulse_layout = metapatch_layout(impulse_params);
// Fall_time is the third row, so 3. The two selectors ahead of it are left out, which makes the
// fall time the one setting that a mapping can change.
constexpr uint8_t impulse_targets[] = {3}; // fall_time

// count
constexpr auto count_params = metapatch_mod_params(metapatch_mod::count, {
    {"trigger", "Trigger", "TRIGGER", "A trigger", 0, 1, &metapatch_type_trigger_source, 1},
    {"steps", "Steps", "STEPS", "The number of steps to count", 0, 2, &metapatch_type_counter_steps, 16},
    {"wrap", "Wrap-around", "WRAP", "Whether to wrap around when the number of steps is reached", 0, 3, &metapatch_type_boolean, 1},
    {"reset", "Reset trigger", "RST.TRIG", "A trigger used to reset the count to zero", 0, 4, &metapatch_type_trigger_source, 0},
    {"trig_out", "Trigger output (end)", "TC.OUT", "A trigger output for when the number of steps is reached", 0, 7, &metapatch_type_trigger_output, 0},
});
// Cells 5 and 6 are empty, so trig_out is byte 5 but sits at cell 7, while trigger, steps, wrap
// and reset have equal byte and cell. A row added in one of the free cells should still go last in
// the table, or trig_out's byte would change.
constexpr auto count_layout = metapatch_layout(count_params);
// Steps is a destination though it is not randomisable. Trigger, wrap, reset and trig_out are
// selectors or switches and are left out.
constexpr uint8_t count_targets[] = {2}; // steps

// time
constexpr auto time_params = metapatch_mod_params(metapatch_mod::time, {
    {"trigger", "Trigger", "TRIGGER", "A trigger", 0, 1, &metapatch_type_trigger_source, 1},
    {"time", "Time", "TIME", "The time to reach 100% of the output value", 1, 2, &metapatch_type_envelope_time, 64},
    {"trig_out", "Trigger output (end)", "TC.OUT", "A trigger output for when 100% of the output value is reached", 0, 3, &metapatch_type_trigger_output, 0},
});
// Cells equal bytes 1 to 3. Time uses the envelope_time type but defaults to 64, where the
// envelope rows of that type default to 0. The trigger output follows directly at cell 3 and not
// at cell 7.
constexpr auto time_layout = metapatch_layout(time_params);
// The time to full output, byte 2, can be modulated. The start trigger and the end output on
// either side of it cannot.
constexpr uint8_t time_targets[] = {2}; // time

// delay
constexpr auto delay_params = metapatch_mod_params(metapatch_mod::delay, {
    {"input", "Input", "IN", "An input value", 0, 1, &metapatch_type_value_source, 0},
    {"time", "Delay time", "TIME", "The time by which the input is delayed", 1, 2, &metapatch_type_delay_time, 64},
});
// Input is a value source at byte 1, and the time row is the same as in the gate and trigger
// delays: same type, default of 64, byte 2 and cell 2. The three delays differ in what their first
// row selects.
constexpr auto delay_layout = metapatch_layout(delay_params);
// Time is the one destination. The input at byte 1 chooses a source; to vary the signal itself,
// modulate that source and not this module.
constexpr uint8_t delay_targets[] = {2}; // time

// latch
constexpr auto latch_params = metapatch_mod_params(metapatch_mod::latch, {
    {"input", "Input", "IN", "An input value", 0, 1, &metapatch_type_value_source, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to capture the input value", 0, 2, &metapatch_type_trigger_source, 1},
});
// Input is byte 1 and trigger is byte 2. Both pick a source, so the record carries no targets. The
// minimum and maximum modules below have the same rows, types and defaults, which keeps the bytes
// valid in meaning across the three.
constexpr auto latch_layout = metapatch_layout(latch_params);

// min
constexpr auto min_params = metapatch_mod_params(metapatch_mod::min, {
    {"input", "Input", "IN", "An input value", 0, 1, &metapatch_type_value_source, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to reset to the input value", 0, 2, &metapatch_type_trigger_source, 1},
});
// The rows are those of the latch, but the trigger does something else: it restarts the minimum
// from the current input value rather than capturing that value to hold it. As there, no target
// list goes into the record.
constexpr auto min_layout = metapatch_layout(min_params);

// max
constexpr auto max_params = metapatch_mod_params(metapatch_mod::max, {
    {"input", "Input", "IN", "An input value", 0, 1, &metapatch_type_value_source, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to reset to the input value", 0, 2, &metapatch_type_trigger_source, 1},
});
// Bytes, cells and defaults equal those of the minimum module, and the trigger restarts the
// maximum in the same way. The record has no targets, since both rows are selectors.
constexpr auto max_layout = metapatch_layout(max_params);

// compare
constexpr auto compare_params = metapatch_mod_params(metapatch_mod::compare, {
    {"input", "Input", "IN", "An input value used for comparison", 0, 1, &metapatch_type_value_source, 0},
    {"threshold_high", "Upper threshold", "THRES>", "The value above which the signal must go", 1, 2, &metapatch_type_default, 70},
    {"threshold_low", "Lower threshold", "THRES<", "The value below which the signal must go", 1, 3, &metapatch_type_default, 57},
    {"gate_out", "Gate output", "GT.OUT", "A gate output for when the signal is above the upper threshold", 0, 4, &metapatch_type_gate_output, 0},
    {"gate_op", "Gate operation", "GT.OP", "The operation to use to combine the new gate output to the existing value", 0, 5, &metapatch_type_logical_operation, 0},
    {"trig_out_high", "Trigger output (above)", "TC.OUT>", "A trigger output for when the signal goes above the upper threshold", 0, 6, &metapatch_type_trigger_output, 0},
    {"trig_out_low", "Trigger output (below)", "TC.OUT<", "A trigger output for when the signal goes below the lower threshold", 0, 7, &metapatch_type_trigger_output, 0},
});
// Cells equal bytes 1 to 7. The default thresholds, 70 and 57, leave a band of 13 between them. A
// signal rising from 60 to 72 passes the upper one and fires trig_out_high; falling back to 60
// fires nothing, and trig_out_low waits until the signal drops below 57. The two outputs are
// separate channels, and gate_op says how the new gate is combined with what its channel already
// holds.
constexpr auto compare_layout = metapatch_layout(compare_params);
// The thresholds are two independent bytes, and each can be modulated by itself. Nothing in this
// table keeps the upper one above the lower, so mappings can narrow the band between them or cross
// it.
constexpr uint8_t compare_targets[] = {2, 3}; // threshold_high, threshold_low

// clamp
constexpr auto clamp_params = metapatch_mod_params(metapatch_mod::clamp, {
    {"input", "Input", "IN", "The value to use", 0, 1, &metapatch_type_value_source, 0},
    {"min", "Minimum", "MIN", "The minimum value", 1, 2, &metapatch_type_default, 0},
    {"max", "Maximum", "MAX", "The maximum value", 1, 3, &metapatch_type_default, 0},
});
// Input, min and max are bytes 1 to 3 at cells 1 to 3. Wrap and fold below have the same rows,
// types and defaults, so the three modules differ in what they do outside the interval and not in
// how they are stored.
constexpr auto clamp_layout = metapatch_layout(clamp_params);
// Both limits are destinations, each by itself, so the interval can move or change its width while
// the patch plays. The input selector at byte 1 is left out.
constexpr uint8_t clamp_targets[] = {2, 3}; // min, max

// wrap
constexpr auto wrap_params = metapatch_mod_params(metapatch_mod::wrap, {
    {"input", "Input", "IN", "The value to use", 0, 1, &metapatch_type_value_source, 0},
    {"min", "Minimum", "MIN", "The minimum value", 1, 2, &metapatch_type_default, 0},
    {"max", "Maximum", "MAX", "The maximum value", 1, 3, &metapatch_type_default, 0},
});
// The rows equal those of clamp. In this module a value beyond one limit comes back in from the
// other, so for an interval of 20 to 60 a value of 65 ends up near 25.
constexpr auto wrap_layout = metapatch_layout(wrap_params);
// Min and max are bytes 2 and 3, as in clamp. Moving either limit changes the width of the
// interval, and with it how often a sweeping input wraps.
constexpr uint8_t wrap_targets[] = {2, 3}; // min, max

// fold
constexpr auto fold_params = metapatch_mod_params(metapatch_mod::fold, {
    {"input", "Input", "IN", "The value to use", 0, 1, &metapatch_type_value_source, 0},
    {"min", "Minimum", "MIN", "The minimum value", 1, 2, &metapatch_type_default, 0},
    {"max", "Maximum", "MAX", "The maximum value", 1, 3, &metapatch_type_default, 0},
});
// The rows are again those of clamp and wrap. Folding turns a value back at the limit it passed:
// with an interval of 20 to 60, an input of 65 ends up at 55.
constexpr auto fold_layout = metapatch_layout(fold_params);
// The limits are the same bytes as in clamp and wrap, so the three lists are equal. They remain
// separate arrays, and a row added to one module needs a change to its own list alone.
constexpr uint8_t fold_targets[] = {2, 3}; // min, max

// lerp
constexpr auto lerp_params = metapatch_mod_params(metapatch_mod::lerp, {
    {"input_begin", "Input 1", "IN1", "The start value", 0, 1, &metapatch_type_value_source, 0},
    {"input_end", "Input 2", "IN2", "The end value", 0, 2, &metapatch_type_value_source, 0},
    {"lerp", "Interpolation position", "LERP", "The mix between both values", 1, 3, &metapatch_type_value_source, 0},
});
// The three rows are value sources, the position included, so movement comes from the chosen
// sources and the record lists no targets. The position is byte 3, as in the 4-point module below,
// and is marked randomisable, while the two inputs are not.
constexpr auto lerp_layout = metapatch_layout(lerp_params);

// morph
constexpr auto morph_params = metapatch_mod_params(metapatch_mod::morph, {
    {"stop1", "P1 Position", "P1.POS", "The position of point P1", 0, 1, &metapatch_type_default, 42},
    {"stop2", "P2 Position", "P2.POS", "The position of point P2", 0, 2, &metapatch_type_default, 84},
    {"lerp", "Interpolation position", "LERP", "The mix between the values defined at 0%, P1, P2, and 100%", 1, 3, &metapatch_type_value_source, 0},
    {"value1", "Start value", "0%", "The value when the interpolation is at 0%", 1, 4, &metapatch_type_bidirectional, 64},
    {"value2", "Value at P1", "P1%", "The value when the interpolation is at P1", 1, 5, &metapatch_type_bidirectional, 85},
    {"value3", "Value at P2", "P2%", "The value when the interpolation is at P2", 1, 6, &metapatch_type_bidirectional, 106},
    {"value4", "End value", "100%", "The value when the interpolation is at 100%", 1, 7, &metapatch_type_bidirectional, 127},
});
// Cells equal bytes 1 to 7. The defaults draw a nearly straight rise: the points sit at about one
// and two thirds of 127, namely 42 and 84, and the values go 64, 85, 106, 127 in steps of 21. At
// position 42 the result is 85, and halfway to the next point, at 63, it lies about halfway
// between 85 and 106.
constexpr auto morph_layout = metapatch_layout(morph_params);
// The list skips 3, the interpolation position, because that row already selects a value source.
// The two point positions and the four values are destinations, with value n at byte n + 3.
constexpr uint8_t morph_targets[] = {1, 2, 4, 5, 6, 7}; // stop1, stop2, value1, value2, value3, value4

// calculate
constexpr auto calculate_params = metapatch_mod_params(metapatch_mod::calculate, {
    {"input1", "Input 1", "IN1", "An input value", 0, 1, &metapatch_type_value_source, 0},
    {"op1", "Operation 1", "OP1", "The operation to apply to inputs 1 and 2", 0, 2, &metapatch_type_calculate_operation, 0},
    {"input2", "Input 2", "IN2", "An input value", 0, 3, &metapatch_type_value_source, 0},
    {"op2", "Operation 2", "OP2", "The operation to apply to the previous result and input 3", 0, 4, &metapatch_type_calculate_operation, 0},
    {"input3", "Input 3", "IN3", "An input value", 0, 5, &metapatch_type_value_source, 0},
    {"op3", "Operation 3", "OP3", "The operation to apply to the previous result and input 4", 0, 6, &metapatch_type_calculate_operation, 0},
    {"input4", "Input 4", "IN4", "An input value", 0, 7, &metapatch_type_value_source, 0},
});
// Inputs take the odd bytes and operations the even ones: input n is byte 2n - 1 and operation n
// is byte 2n, so input4 is 7 and op3 is 6. The steps run from left to right with no precedence:
// ((input1 op1 input2) op2 input3) op3 input4. For min(I1+I2,I3), op1 is the sum and op2 the
// minimum. Inputs and operations are selectors, so the record has no targets.
constexpr auto calculate_layout = metapatch_layout(calculate_params);

} // namespace

// Module records: key, name, short name, description; groups, flag, fixed cost (percent), cost hook,
// layout; section, ordinal, reserved, stable id; parameters, targets, extra targets.
// A module with a cost hook has a fixed cost of 0: the hook alone gives its cost.
constinit const metapatch_module_t metapatch_section_mod_module[48] = {
    {"none", "None", "None", nullptr,
     nullptr, 0, 0, 0.0f, nullptr, none_layout.data(), patch_section_mod, 0, 0, 0,
     none_params.data(), none_params.size(),
     nullptr, 0,
     nullptr, 0},
    {"lfo_simple", "Simple LFO", "LFO", "Simple low-frequency oscillator",
     nullptr, 0, 1, 0.25f, nullptr, lfo_simple_layout.data(), patch_section_mod, 1, 0, 3,
     lfo_simple_params.data(), lfo_simple_params.size(),
     lfo_simple_targets, std::size(lfo_simple_targets),
     nullptr, 0},
    {"lfo", "Advanced LFO", "LFO+", "Advanced low-frequency oscillator with shape and fade-in controls",
     nullptr, 0, 1, 0.25f, nullptr, lfo_layout.data(), patch_section_mod, 2, 0, 4,
     lfo_params.data(), lfo_params.size(),
     lfo_targets, std::size(lfo_targets),
     nullptr, 0},
    {"slow_lfo", "Slow LFO", "SLOWFO", "Low-frequency oscillator with very long periods of time",
     nullptr, 0, 1, 0.25f, nullptr, slow_lfo_layout.data(), patch_section_mod, 3, 0, 24,
     slow_lfo_params.data(), slow_lfo_params.size(),
     slow_lfo_targets, std::size(slow_lfo_targets),
     nullptr, 0},
    {"lfo_sync", "LFO (sync)", "LFO.S", "Low-frequency oscillator synced to the tempo",
     nullptr, 0, 1, 0.25f, nullptr, lfo_sync_layout.data(), patch_section_mod, 4, 0, 26,
     lfo_sync_params.data(), lfo_sync_params.size(),
     lfo_sync_targets, std::size(lfo_sync_targets),
     nullptr, 0},
    {"env_simple", "Envelope", "ENV", "Simple envelope generator",
     nullptr, 0, 1, 0.25f, nullptr, env_simple_layout.data(), patch_section_mod, 5, 0, 1,
     env_simple_params.data(), env_simple_params.size(),
     env_simple_targets, std::size(env_simple_targets),
     nullptr, 0},
    {"env", "DAHDSR Envelope", "DAHDSR", "DAHDSR envelope generator",
     nullptr, 0, 1, 0.25f, nullptr, env_layout.data(), patch_section_mod, 6, 0, 2,
     env_params.data(), env_params.size(),
     env_targets, std::size(env_targets),
     nullptr, 0},
    {"slow_env", "Slow Envelope", "SloENV", "Slow DAHDSR envelope generator",
     nullptr, 0, 1, 0.25f, nullptr, slow_env_layout.data(), patch_section_mod, 7, 0, 47,
     slow_env_params.data(), slow_env_params.size(),
     slow_env_targets, std::size(slow_env_targets),
     nullptr, 0},
    {"stepsequencer", "Step sequencer", "STEPSEQ", "Change a value according to a predetermined pattern over time",
     nullptr, 0, 0, 0.25f, nullptr, stepsequencer_layout.data(), patch_section_mod, 8, 0, 27,
     stepsequencer_params.data(), stepsequencer_params.size(),
     stepsequencer_targets, std::size(stepsequencer_targets),
     nullptr, 0},
    {"euclidean_sequencer", "Euclidean sequencer", "EUCLID", "Generate euclidean rhythms",
     nullptr, 0, 0, 0.01f, nullptr, euclidean_sequencer_layout.data(), patch_section_mod, 9, 0, 41,
     euclidean_sequencer_params.data(), euclidean_sequencer_params.size(),
     euclidean_sequencer_targets, std::size(euclidean_sequencer_targets),
     nullptr, 0},
    {"hexadecimal_sequencer", "Hex sequencer", "HEXSEQ", "Generate rhythms from hexadecimal numbers",
     nullptr, 0, 0, 0.125f, nullptr, hexadecimal_sequencer_layout.data(), patch_section_mod, 10, 0, 42,
     hexadecimal_sequencer_params.data(), hexadecimal_sequencer_params.size(),
     hexadecimal_sequencer_targets, std::size(hexadecimal_sequencer_targets),
     nullptr, 0},
    {"envelope_follower", "Envelope follower", "FOLLOW", "Transform an audio signal into a smoothed value",
     nullptr, 0, 0, 3.18f, nullptr, envelope_follower_layout.data(), patch_section_mod, 11, 0, 8,
     envelope_follower_params.data(), envelope_follower_params.size(),
     envelope_follower_targets, std::size(envelope_follower_targets),
     nullptr, 0},
    {"timbre_follower", "Timbre follower", "TIMBRE", "Extract the brightness from an audio signal",
     nullptr, 0, 0, 4.063f, nullptr, timbre_follower_layout.data(), patch_section_mod, 12, 0, 28,
     timbre_follower_params.data(), timbre_follower_params.size(),
     timbre_follower_targets, std::size(timbre_follower_targets),
     nullptr, 0},
    {"drum_trigger", "Drum trigger", "DRUM", "Derive a signal suitable for percussive sound triggering",
     nullptr, 0, 0, 8.091f, nullptr, drum_trigger_layout.data(), patch_section_mod, 13, 0, 29,
     drum_trigger_params.data(), drum_trigger_params.size(),
     drum_trigger_targets, std::size(drum_trigger_targets),
     nullptr, 0},
    {"xform", "Xform", "XFORM", "General-purpose value transform",
     nullptr, 0, 0, 0.25f, nullptr, xform_layout.data(), patch_section_mod, 14, 0, 5,
     xform_params.data(), xform_params.size(),
     xform_targets, std::size(xform_targets),
     nullptr, 0},
    {"curve", "Curve", "CURVE", "Apply a curve to a value",
     nullptr, 0, 0, 0.1f, nullptr, curve_layout.data(), patch_section_mod, 15, 0, 6,
     curve_params.data(), curve_params.size(),
     curve_targets, std::size(curve_targets),
     nullptr, 0},
    {"quantize", "Quantize", "QTZ", "Reduce the resolution of a value",
     nullptr, 0, 0, 0.1f, nullptr, quantize_layout.data(), patch_section_mod, 16, 0, 7,
     quantize_params.data(), quantize_params.size(),
     quantize_targets, std::size(quantize_targets),
     nullptr, 0},
    {"polarize", "Change polarity", "POLAR", "Make a unipolar value bipolar, and vice-versa",
     nullptr, 0, 0, 0.07f, nullptr, polarize_layout.data(), patch_section_mod, 17, 0, 36,
     polarize_params.data(), polarize_params.size(),
     nullptr, 0,
     nullptr, 0},
    {"smooth", "Smooth", "SMOOTH", "Smooth out the variations of a value",
     nullptr, 0, 0, 0.1f, nullptr, smooth_layout.data(), patch_section_mod, 18, 0, 15,
     smooth_params.data(), smooth_params.size(),
     smooth_targets, std::size(smooth_targets),
     nullptr, 0},
    {"accumulate", "Accumulate", "ACCU", "Accumulate a value or variations over time",
     nullptr, 0, 0, 0.125f, nullptr, accumulate_layout.data(), patch_section_mod, 19, 0, 16,
     accumulate_params.data(), accumulate_params.size(),
     accumulate_targets, std::size(accumulate_targets),
     nullptr, 0},
    {"lut16", "Lookup table", "LUT16", "Change a value according to a predetermined shape",
     nullptr, 0, 0, 0.25f, nullptr, lut16_layout.data(), patch_section_mod, 20, 0, 46,
     lut16_params.data(), lut16_params.size(),
     lut16_targets, std::size(lut16_targets),
     nullptr, 0},
    {"bouncing_ball", "Bouncing ball", "BOUNCE", "Simulate the movement of a single bouncing ball",
     nullptr, 0, 0, 0.15f, nullptr, bouncing_ball_layout.data(), patch_section_mod, 21, 0, 43,
     bouncing_ball_params.data(), bouncing_ball_params.size(),
     bouncing_ball_targets, std::size(bouncing_ball_targets),
     nullptr, 0},
    {"bouncing_balls", "Ball impact", "BALL+", "Simulate the impact of several independent bouncing balls",
     nullptr, 0, 0, 0.3f, nullptr, bouncing_balls_layout.data(), patch_section_mod, 22, 0, 44,
     bouncing_balls_params.data(), bouncing_balls_params.size(),
     bouncing_balls_targets, std::size(bouncing_balls_targets),
     nullptr, 0},
    {"spring_damper", "Spring-damper system", "SPRING", "Simulate a spring-damper system attached to the input",
     nullptr, 0, 0, 0.1f, nullptr, spring_damper_layout.data(), patch_section_mod, 23, 0, 45,
     spring_damper_params.data(), spring_damper_params.size(),
     spring_damper_targets, std::size(spring_damper_targets),
     nullptr, 0},
    {"logistic_map", "Logistic map", "LGSMAP", "Unfold the logistic equation on each trigger",
     nullptr, 0, 0, 0.07f, nullptr, logistic_map_layout.data(), patch_section_mod, 24, 0, 35,
     logistic_map_params.data(), logistic_map_params.size(),
     logistic_map_targets, std::size(logistic_map_targets),
     nullptr, 0},
    {"tent_map", "Tent map", "TNTMAP", "Unfold the tent map sequence on each trigger",
     nullptr, 0, 0, 0.07f, nullptr, tent_map_layout.data(), patch_section_mod, 25, 0, 38,
     tent_map_params.data(), tent_map_params.size(),
     tent_map_targets, std::size(tent_map_targets),
     nullptr, 0},
    {"circle_map", "Circle map", "CRCMAP", "Unfold Arnold's circle map sequence on each trigger",
     nullptr, 0, 0, 0.07f, nullptr, circle_map_layout.data(), patch_section_mod, 26, 0, 37,
     circle_map_params.data(), circle_map_params.size(),
     circle_map_targets, std::size(circle_map_targets),
     nullptr, 0},
    {"chaotic_map", "Discrete chaotic map", "DC.MAP", "Apply a specific chaotic map equation on each trigger",
     nullptr, 0, 0, 0.07f, nullptr, chaotic_map_layout.data(), patch_section_mod, 27, 0, 39,
     chaotic_map_params.data(), chaotic_map_params.size(),
     chaotic_map_targets, std::size(chaotic_map_targets),
     nullptr, 0},
    {"cellular_automaton", "Cellular automaton", "CELL", "Use specific bits of a running cellular automaton",
     nullptr, 0, 0, 0.25f, nullptr, cellular_automaton_layout.data(), patch_section_mod, 28, 0, 40,
     cellular_automaton_params.data(), cellular_automaton_params.size(),
     cellular_automaton_targets, std::size(cellular_automaton_targets),
     nullptr, 0},
    {"gate_combinator", "Gate combinator", "GATEC", "Perform successive operations on a series of gates; e.g., (G1 and G2) or G3",
     nullptr, 0, 0, 0.125f, nullptr, gate_combinator_layout.data(), patch_section_mod, 29, 0, 30,
     gate_combinator_params.data(), gate_combinator_params.size(),
     nullptr, 0,
     nullptr, 0},
    {"trigger_combinator", "Trigger combinator", "TRIGC", "Perform successive operations on a series of triggers; e.g., (T1 and T2) or T3",
     nullptr, 0, 0, 0.125f, nullptr, trigger_combinator_layout.data(), patch_section_mod, 30, 0, 31,
     trigger_combinator_params.data(), trigger_combinator_params.size(),
     nullptr, 0,
     nullptr, 0},
    {"gate2trig", "Gate to trigger", "GT>TRIG", "Converts gate transitions into triggers",
     nullptr, 0, 0, 0.0625f, nullptr, gate2trig_layout.data(), patch_section_mod, 31, 0, 32,
     gate2trig_params.data(), gate2trig_params.size(),
     nullptr, 0,
     nullptr, 0},
    {"gate_delay", "Gate delay", "GDELAY", "Delay the gate signal by a given time offset",
     nullptr, 0, 0, 0.125f, nullptr, gate_delay_layout.data(), patch_section_mod, 32, 0, 33,
     gate_delay_params.data(), gate_delay_params.size(),
     gate_delay_targets, std::size(gate_delay_targets),
     nullptr, 0},
    {"trigger_delay", "Trigger delay", "TDELAY", "Delay the trigger signal by a given time offset",
     nullptr, 0, 0, 0.125f, nullptr, trigger_delay_layout.data(), patch_section_mod, 33, 0, 34,
     trigger_delay_params.data(), trigger_delay_params.size(),
     trigger_delay_targets, std::size(trigger_delay_targets),
     nullptr, 0},
    {"impulse", "Impulse", "IMPULSE", "Generate an impulse from a value and a trigger",
     nullptr, 0, 0, 0.125f, nullptr, impulse_layout.data(), patch_section_mod, 34, 0, 17,
     impulse_params.data(), impulse_params.size(),
     impulse_targets, std::size(impulse_targets),
     nullptr, 0},
    {"count", "Count", "COUNT", "Count occurrences of a trigger",
     nullptr, 0, 0, 0.1f, nullptr, count_layout.data(), patch_section_mod, 35, 0, 18,
     count_params.data(), count_params.size(),
     count_targets, std::size(count_targets),
     nullptr, 0},
    {"time", "Time", "TIME", "Measure the time since a trigger",
     nullptr, 0, 0, 0.1f, nullptr, time_layout.data(), patch_section_mod, 36, 0, 19,
     time_params.data(), time_params.size(),
     time_targets, std::size(time_targets),
     nullptr, 0},
    {"delay", "Delay", "DELAY", "Delay the signal by a given time offset",
     nullptr, 0, 0, 0.125f, nullptr, delay_layout.data(), patch_section_mod, 37, 0, 23,
     delay_params.data(), delay_params.size(),
     delay_targets, std::size(delay_targets),
     nullptr, 0},
    {"latch", "Latch", "LATCH", "Capture a value when a trigger occurs",
     nullptr, 0, 0, 0.1f, nullptr, latch_layout.data(), patch_section_mod, 38, 0, 20,
     latch_params.data(), latch_params.size(),
     nullptr, 0,
     nullptr, 0},
    {"min", "Minimum", "MIN", "Keep the minimum of a value since a trigger",
     nullptr, 0, 0, 0.1f, nullptr, min_layout.data(), patch_section_mod, 39, 0, 21,
     min_params.data(), min_params.size(),
     nullptr, 0,
     nullptr, 0},
    {"max", "Maximum", "MAX", "Keep the maximum of a value since a trigger",
     nullptr, 0, 0, 0.1f, nullptr, max_layout.data(), patch_section_mod, 40, 0, 22,
     max_params.data(), max_params.size(),
     nullptr, 0,
     nullptr, 0},
    {"compare", "Compare", "CMPR", "Determine when the input value goes above or below a threshold",
     nullptr, 0, 0, 0.1f, nullptr, compare_layout.data(), patch_section_mod, 41, 0, 25,
     compare_params.data(), compare_params.size(),
     compare_targets, std::size(compare_targets),
     nullptr, 0},
    {"clamp", "Clamp", "CLAMP", "Limit a value to an interval",
     nullptr, 0, 0, 0.1f, nullptr, clamp_layout.data(), patch_section_mod, 42, 0, 9,
     clamp_params.data(), clamp_params.size(),
     clamp_targets, std::size(clamp_targets),
     nullptr, 0},
    {"wrap", "Wrap", "WRAP", "Wrap a value around an interval",
     nullptr, 0, 0, 0.1f, nullptr, wrap_layout.data(), patch_section_mod, 43, 0, 10,
     wrap_params.data(), wrap_params.size(),
     wrap_targets, std::size(wrap_targets),
     nullptr, 0},
    {"fold", "Fold", "FOLD", "Fold a value inside an interval",
     nullptr, 0, 0, 0.1f, nullptr, fold_layout.data(), patch_section_mod, 44, 0, 11,
     fold_params.data(), fold_params.size(),
     fold_targets, std::size(fold_targets),
     nullptr, 0},
    {"lerp", "Interpolate", "LERP", "Cross-fade between two values",
     nullptr, 0, 0, 0.1f, nullptr, lerp_layout.data(), patch_section_mod, 45, 0, 12,
     lerp_params.data(), lerp_params.size(),
     nullptr, 0,
     nullptr, 0},
    {"morph", "Interpolate (4-point)", "LERP4", "Interpolate between four points",
     nullptr, 0, 0, 0.125f, nullptr, morph_layout.data(), patch_section_mod, 46, 0, 13,
     morph_params.data(), morph_params.size(),
     morph_targets, std::size(morph_targets),
     nullptr, 0},
    {"calculate", "Calculate", "CALC", "Perform successive operations on a series of values; e.g., min(I1+I2,I3)",
     nullptr, 0, 0, 0.1f, nullptr, calculate_layout.data(), patch_section_mod, 47, 0, 14,
     calculate_params.data(), calculate_params.size(),
     nullptr, 0,
     nullptr, 0},
};

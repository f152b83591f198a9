// The modulator modules, indexed by module ordinal (byte 0 of a modulator slot).
// Byte 0 of every slot is parameter 0 `type`, the module ordinal (never randomised, display position 0,
// default 0). Each module carries its own `type` record, since a parameter record names its module, so
// that parameter k is always byte k.
// The flag byte marks the LFO and envelope kinds (ordinals 1 to 7).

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
    {"type", "Type", "TYPE", nullptr, 0, 0, 0, 0, &metapatch_type_mod_type, 0},
};
constexpr uint8_t none_layout[32] = {
     0, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};

// lfo_simple
constexpr metapatch_param_t lfo_simple_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 1, 0, &metapatch_type_mod_type, 0},
    {"rate", "Rate", "RATE", "The number of periods of the waveform per second", 1, 1, 1, 1, &metapatch_type_lfo_rate, 19},
};
constexpr uint8_t lfo_simple_layout[32] = {
     0,  1, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t lfo_simple_targets[] = {1}; // rate

// lfo
constexpr metapatch_param_t lfo_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 2, 0, &metapatch_type_mod_type, 0},
    {"rate", "Rate", "RATE", "The number of periods of the waveform per second", 1, 1, 2, 1, &metapatch_type_lfo_rate, 19},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to reset the LFO", 0, 2, 2, 2, &metapatch_type_trigger_source, 2},
    {"shape", "Shape", "SHAPE", "The shape of the oscillator waveform", 0, 3, 2, 3, &metapatch_type_lfo_shape, 0},
    {"variation", "Shape variation", "SHP.VAR", "Sweeps through variations of the oscillator waveform", 1, 4, 2, 4, &metapatch_type_default, 64},
    {"fade", "Fade", "FADE", "The amount of time necessary for the oscillating waveform to fully appear (left) or disappear (right)", 0, 5, 2, 5, &metapatch_type_lfo_fade, 64},
    {"phase", "Phase on reset", "PHASE", "The amount of phase of the waveform when a new cycle starts", 0, 6, 2, 6, &metapatch_type_default, 0},
    {"trig_out", "Trigger output (reset)", "TC.OUT", "A trigger output for when the waveform starts a new cycle", 0, 7, 2, 7, &metapatch_type_trigger_output, 0},
};
constexpr uint8_t lfo_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t lfo_targets[] = {1, 4, 5, 6}; // rate, variation, fade, phase

// slow_lfo
constexpr metapatch_param_t slow_lfo_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 3, 0, &metapatch_type_mod_type, 0},
    {"period", "Period", "PERIOD", "The time to generate a single cycle of the waveform", 1, 1, 3, 1, &metapatch_type_slow_lfo_period, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to reset the LFO", 0, 2, 3, 2, &metapatch_type_trigger_source, 2},
    {"shape", "Shape", "SHAPE", "The shape of the oscillator waveform", 0, 3, 3, 3, &metapatch_type_lfo_shape, 0},
    {"variation", "Shape variation", "SHP.VAR", "Sweeps through variations of the oscillator waveform", 1, 4, 3, 4, &metapatch_type_default, 64},
    {"phase", "Phase on reset", "PHASE", "The amount of phase of the waveform when a new cycle starts", 0, 6, 3, 5, &metapatch_type_default, 0},
    {"trig_out", "Trigger output (reset)", "TC.OUT", "A trigger output for when the waveform starts a new cycle", 0, 7, 3, 6, &metapatch_type_trigger_output, 0},
};
constexpr uint8_t slow_lfo_layout[32] = {
     0,  1,  2,  3,  4, xx,  5,  6, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t slow_lfo_targets[] = {1, 4, 5}; // period, variation, phase

// lfo_sync
constexpr metapatch_param_t lfo_sync_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 4, 0, &metapatch_type_mod_type, 0},
    {"period", "Period", "PERIOD", "The time to generate a single cycle of the waveform", 1, 1, 4, 1, &metapatch_type_time_sync, 6},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to reset the LFO", 0, 2, 4, 2, &metapatch_type_trigger_source, 2},
    {"shape", "Shape", "SHAPE", "The shape of the oscillator waveform", 0, 3, 4, 3, &metapatch_type_lfo_shape, 0},
    {"variation", "Shape variation", "SHP.VAR", "Sweeps through variations of the oscillator waveform", 1, 4, 4, 4, &metapatch_type_default, 64},
    {"phase", "Phase on reset", "PHASE", "The amount of phase of the waveform when a new cycle starts", 0, 6, 4, 5, &metapatch_type_default, 0},
    {"trig_out", "Trigger output (reset)", "TC.OUT", "A trigger output for when the waveform starts a new cycle", 0, 7, 4, 6, &metapatch_type_trigger_output, 0},
};
constexpr uint8_t lfo_sync_layout[32] = {
     0,  1,  2,  3,  4, xx,  5,  6, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t lfo_sync_targets[] = {4, 5}; // variation, phase

// env_simple
constexpr metapatch_param_t env_simple_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 5, 0, &metapatch_type_mod_type, 0},
    {"attack", "Attack time", "ATTACK", "The time needed to go from 0 to 1 in the attack phase", 1, 4, 5, 1, &metapatch_type_envelope_time, 0},
    {"decay", "Decay time", "DECAY", "The time needed to go from 1 to the sustain level in the decay phase", 1, 5, 5, 2, &metapatch_type_envelope_time, 0},
    {"sustain", "Sustain level", "SUSTAIN", "The output level during the sustain phase", 1, 6, 5, 3, &metapatch_type_default, 127},
    {"release", "Release time", "RELEASE", "The time needed to go from the sustain level to 0 in the release phase", 1, 7, 5, 4, &metapatch_type_envelope_time, 0},
};
constexpr uint8_t env_simple_layout[32] = {
     0, xx, xx, xx,  1,  2,  3,  4, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t env_simple_targets[] = {1, 2, 3, 4}; // attack, decay, sustain, release

// env
constexpr metapatch_param_t env_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 6, 0, &metapatch_type_mod_type, 0},
    {"gate", "Gate", "GATE", "The gate used to control the envelope", 0, 1, 6, 1, &metapatch_type_gate_source, 1},
    {"retrig", "Retrigger", "RETRIG", "A trigger source used to reset the envelope", 0, 2, 6, 2, &metapatch_type_trigger_source, 0},
    {"shape", "Shape", "SHAPE", "The shape of the envelope (Log -> Lin -> Exp)", 1, 3, 6, 3, &metapatch_type_envelope_shape, 64},
    {"attack", "Attack time", "ATTACK", "The time needed to go from 0 to 1 in the attack phase", 1, 4, 6, 4, &metapatch_type_envelope_time, 0},
    {"decay", "Decay time", "DECAY", "The time needed to go from 1 to the sustain level in the decay phase", 1, 5, 6, 5, &metapatch_type_envelope_time, 0},
    {"sustain", "Sustain level", "SUSTAIN", "The output level during the sustain phase", 1, 6, 6, 6, &metapatch_type_default, 127},
    {"release", "Release time", "RELEASE", "The time needed to go from the sustain level to 0 in the release phase", 1, 7, 6, 7, &metapatch_type_envelope_time, 0},
    {"delay", "Delay time", "DELAY", "The time before the envelope starts its attack phase", 0, 8, 6, 8, &metapatch_type_envelope_time, 0},
    {"hold", "Hold time", "HOLD", "The time before the envelope starts its decay phase", 0, 9, 6, 9, &metapatch_type_envelope_time, 0},
    {"hard_reset", "Hard reset", "HARD.RST", "Whether the envelope is reset to zero when restarted", 0, 10, 6, 10, &metapatch_type_boolean, 1},
    {"trig_out", "Trigger output (sustain)", "TC.OUT", "A trigger output for when the envelope starts the sustain phase", 0, 11, 6, 11, &metapatch_type_trigger_output, 0},
};
constexpr uint8_t env_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t env_targets[] = {3, 4, 5, 6, 7, 8, 9}; // shape, attack, decay, sustain, release, delay, hold

// slow_env
constexpr metapatch_param_t slow_env_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 7, 0, &metapatch_type_mod_type, 0},
    {"gate", "Gate", "GATE", "The gate used to control the envelope", 0, 1, 7, 1, &metapatch_type_gate_source, 1},
    {"retrig", "Retrigger", "RETRIG", "A trigger source used to reset the envelope", 0, 2, 7, 2, &metapatch_type_trigger_source, 0},
    {"shape", "Shape", "SHAPE", "The shape of the envelope (Log -> Lin -> Exp)", 1, 3, 7, 3, &metapatch_type_envelope_shape, 64},
    {"attack", "Attack time", "ATTACK", "The time needed to go from 0 to 1 in the attack phase", 1, 4, 7, 4, &metapatch_type_slow_envelope_time, 0},
    {"decay", "Decay time", "DECAY", "The time needed to go from 1 to the sustain level in the decay phase", 1, 5, 7, 5, &metapatch_type_slow_envelope_time, 0},
    {"sustain", "Sustain level", "SUSTAIN", "The output level during the sustain phase", 1, 6, 7, 6, &metapatch_type_default, 127},
    {"release", "Release time", "RELEASE", "The time needed to go from the sustain level to 0 in the release phase", 1, 7, 7, 7, &metapatch_type_slow_envelope_time, 0},
    {"delay", "Delay time", "DELAY", "The time before the envelope starts its attack phase", 0, 8, 7, 8, &metapatch_type_slow_envelope_time, 0},
    {"hold", "Hold time", "HOLD", "The time before the envelope starts its decay phase", 0, 9, 7, 9, &metapatch_type_slow_envelope_time, 0},
    {"hard_reset", "Hard reset", "HARD.RST", "Whether the envelope is reset to zero when restarted", 0, 10, 7, 10, &metapatch_type_boolean, 1},
    {"trig_out", "Trigger output (sustain)", "TC.OUT", "A trigger output for when the envelope starts the sustain phase", 0, 11, 7, 11, &metapatch_type_trigger_output, 0},
};
constexpr uint8_t slow_env_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t slow_env_targets[] = {3, 4, 5, 6, 7, 8, 9}; // shape, attack, decay, sustain, release, delay, hold

// stepsequencer
constexpr metapatch_param_t stepsequencer_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 8, 0, &metapatch_type_mod_type, 0},
    {"steps", "Step count", "STEPS", "The number of steps in the sequence", 0, 1, 8, 1, &metapatch_type_sequencer_steps, 4},
    {"trigger", "Step trigger", "TRIG", "A trigger used to advance by one step", 0, 2, 8, 2, &metapatch_type_trigger_source, 17},
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset the sequence to the beginning", 0, 3, 8, 3, &metapatch_type_trigger_source, 2},
    {"step1", "Step 1", "1", nullptr, 1, 4, 8, 4, &metapatch_type_default, 0},
    {"step2", "Step 2", "2", nullptr, 1, 5, 8, 5, &metapatch_type_default, 0},
    {"step3", "Step 3", "3", nullptr, 1, 6, 8, 6, &metapatch_type_default, 0},
    {"step4", "Step 4", "4", nullptr, 1, 7, 8, 7, &metapatch_type_default, 0},
    {"step5", "Step 5", "5", nullptr, 1, 8, 8, 8, &metapatch_type_default, 0},
    {"step6", "Step 6", "6", nullptr, 1, 9, 8, 9, &metapatch_type_default, 0},
    {"step7", "Step 7", "7", nullptr, 1, 10, 8, 10, &metapatch_type_default, 0},
    {"step8", "Step 8", "8", nullptr, 1, 11, 8, 11, &metapatch_type_default, 0},
    {"step9", "Step 9", "9", nullptr, 1, 12, 8, 12, &metapatch_type_default, 0},
    {"step10", "Step 10", "10", nullptr, 1, 13, 8, 13, &metapatch_type_default, 0},
    {"step11", "Step 11", "11", nullptr, 1, 14, 8, 14, &metapatch_type_default, 0},
    {"step12", "Step 12", "12", nullptr, 1, 15, 8, 15, &metapatch_type_default, 0},
    {"step13", "Step 13", "13", nullptr, 1, 16, 8, 16, &metapatch_type_default, 0},
    {"step14", "Step 14", "14", nullptr, 1, 17, 8, 17, &metapatch_type_default, 0},
    {"step15", "Step 15", "15", nullptr, 1, 18, 8, 18, &metapatch_type_default, 0},
    {"step16", "Step 16", "16", nullptr, 1, 19, 8, 19, &metapatch_type_default, 0},
};
constexpr uint8_t stepsequencer_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, 12, 13, 14, 15,
    16, 17, 18, 19, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets:
//   step1, step2, step3, step4, step5, step6, step7, step8, step9, step10, step11, step12, step13, step14, step15,
//   step16
constexpr uint8_t stepsequencer_targets[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

// euclidean_sequencer
constexpr metapatch_param_t euclidean_sequencer_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 9, 0, &metapatch_type_mod_type, 0},
    {"beats", "Beats", "BEATS", "The number of beats in the sequence", 0, 1, 9, 1, &metapatch_type_euclidean_sequencer_proportion, 80},
    {"steps", "Steps", "STEPS", "The number of steps in the sequence", 0, 2, 9, 2, &metapatch_type_euclidean_sequencer_steps, 13},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to advance to the next step in the sequence", 0, 3, 9, 3, &metapatch_type_trigger_source, 16},
    {"rotation", "Rotation", "SHIFT", "The number of steps by which to shift the sequence", 0, 4, 9, 4, &metapatch_type_euclidean_sequencer_proportion, 0},
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset to the initial step", 0, 6, 9, 5, &metapatch_type_trigger_source, 2},
    {"trig_out", "Trigger output", "TC.OUT", "A trigger output for when the current step has a beat", 0, 7, 9, 6, &metapatch_type_trigger_output, 0},
};
constexpr uint8_t euclidean_sequencer_layout[32] = {
     0,  1,  2,  3,  4, xx,  5,  6, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t euclidean_sequencer_targets[] = {1, 2, 4}; // beats, steps, rotation

// hexadecimal_sequencer
constexpr metapatch_param_t hexadecimal_sequencer_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 10, 0, &metapatch_type_mod_type, 0},
    {"part1", "Digit 0", "DIGIT0", "A digit of the hexadecimal number", 0, 1, 10, 1, &metapatch_type_hexadecimal_sequencer_digit, 80},
    {"part2", "Digit 1", "DIGIT1", "A digit of the hexadecimal number", 0, 2, 10, 2, &metapatch_type_hexadecimal_sequencer_digit, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to advance to the next step in the sequence", 0, 3, 10, 3, &metapatch_type_trigger_source, 16},
    {"part3", "Digit 2", "DIGIT2", "A digit of the hexadecimal number", 0, 4, 10, 4, &metapatch_type_hexadecimal_sequencer_digit, 0},
    {"part4", "Digit 3", "DIGIT3", "A digit of the hexadecimal number", 0, 5, 10, 5, &metapatch_type_hexadecimal_sequencer_digit, 0},
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset to the initial step", 0, 6, 10, 6, &metapatch_type_trigger_source, 2},
    {"trig_out", "Trigger output", "TC.OUT", "A trigger output for when the current step has a beat", 0, 7, 10, 7, &metapatch_type_trigger_output, 0},
    {"part5", "Digit 4", "DIGIT4", "A digit of the hexadecimal number", 0, 8, 10, 8, &metapatch_type_hexadecimal_sequencer_digit, 0},
    {"part6", "Digit 5", "DIGIT5", "A digit of the hexadecimal number", 0, 9, 10, 9, &metapatch_type_hexadecimal_sequencer_digit, 0},
    {"part7", "Digit 6", "DIGIT6", "A digit of the hexadecimal number", 0, 10, 10, 10, &metapatch_type_hexadecimal_sequencer_digit, 0},
    {"part8", "Digit 7", "DIGIT7", "A digit of the hexadecimal number", 0, 11, 10, 11, &metapatch_type_hexadecimal_sequencer_digit, 0},
};
constexpr uint8_t hexadecimal_sequencer_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets: part1, part2, part3, part4, part5, part6, part7, part8
constexpr uint8_t hexadecimal_sequencer_targets[] = {1, 2, 4, 5, 8, 9, 10, 11};

// envelope_follower
constexpr metapatch_param_t envelope_follower_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 11, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "The audio input source to use", 0, 1, 11, 1, &metapatch_type_audio_source, 0},
    {"rise_time", "Rise time", "RISE", nullptr, 1, 2, 11, 2, &metapatch_type_glide_time, 0},
    {"fall_time", "Fall time", "FALL", nullptr, 1, 3, 11, 3, &metapatch_type_glide_time, 95},
    {"noise_floor", "Noise floor", "FLOOR", nullptr, 0, 4, 11, 4, &metapatch_type_default, 6},
    {"gain", "Gain", "GAIN", nullptr, 1, 5, 11, 5, &metapatch_type_gain, 32},
};
constexpr uint8_t envelope_follower_layout[32] = {
     0,  1,  2,  3,  4,  5, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t envelope_follower_targets[] = {2, 3, 4, 5}; // rise_time, fall_time, noise_floor, gain

// timbre_follower
constexpr metapatch_param_t timbre_follower_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 12, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "The audio input source to use", 0, 1, 12, 1, &metapatch_type_audio_source, 0},
    {"rise_time", "Rise time", "RISE", nullptr, 1, 2, 12, 2, &metapatch_type_glide_time, 0},
    {"fall_time", "Fall time", "FALL", nullptr, 1, 3, 12, 3, &metapatch_type_glide_time, 95},
    {"noise_floor", "Noise floor", "FLOOR", nullptr, 0, 4, 12, 4, &metapatch_type_default, 6},
    {"gain", "Gain", "GAIN", nullptr, 1, 5, 12, 5, &metapatch_type_gain, 32},
    {"sensitivity", "Sensitivity", "SENS", nullptr, 1, 6, 12, 6, &metapatch_type_default, 64},
};
constexpr uint8_t timbre_follower_layout[32] = {
     0,  1,  2,  3,  4,  5,  6, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t timbre_follower_targets[] = {2, 3, 4, 5, 6}; // rise_time, fall_time, noise_floor, gain, sensitivity

// drum_trigger
constexpr metapatch_param_t drum_trigger_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 13, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "The audio input source to use", 0, 1, 13, 1, &metapatch_type_audio_source, 0},
    {"attack", "Attack time", "ATTACK", nullptr, 1, 2, 13, 2, &metapatch_type_noise_gate_attack_time, 0},
    {"release", "Release time", "RELEASE", nullptr, 1, 3, 13, 3, &metapatch_type_noise_gate_release_time, 95},
    {"threshold", "Threshold", "THRESH", nullptr, 0, 4, 13, 4, &metapatch_type_default, 6},
    {"gain", "Gain", "GAIN", nullptr, 1, 5, 13, 5, &metapatch_type_gain, 32},
    {"trigger_out", "Trigger output", "TC.OUT", "The trigger channel to use as an output", 0, 6, 13, 6, &metapatch_type_trigger_output, 0},
};
constexpr uint8_t drum_trigger_layout[32] = {
     0,  1,  2,  3,  4,  5,  6, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t drum_trigger_targets[] = {2, 3, 4, 5}; // attack, release, threshold, gain

// xform
constexpr metapatch_param_t xform_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 14, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "The value source to use", 0, 1, 14, 1, &metapatch_type_value_source, 0},
    {"min", "Minimum", "MIN", "The minimum value of the input to consider", 1, 2, 14, 2, &metapatch_type_default, 0},
    {"max", "Maximum", "MAX", "The maximum value of the input to consider", 1, 3, 14, 3, &metapatch_type_default, 127},
    {"curve", "Curve", "CURVE", "The amount of curvature to apply to the value", 1, 4, 14, 4, &metapatch_type_curve_amount, 64},
    {"curve_type", "Curve type", "CURVE", "The kind of curve to apply to the value", 0, 5, 14, 5, &metapatch_type_curve_type, 0},
    {"rise_time", "Rise time", "RISE", "The amount of smoothing when the value increases", 0, 6, 14, 6, &metapatch_type_glide_time, 0},
    {"fall_time", "Fall time", "FALL", "The amount of smoothing when the value decreases", 0, 7, 14, 7, &metapatch_type_glide_time, 0},
};
constexpr uint8_t xform_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t xform_targets[] = {2, 3, 4, 6, 7}; // min, max, curve, rise_time, fall_time

// curve
constexpr metapatch_param_t curve_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 15, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "The value to use", 0, 1, 15, 1, &metapatch_type_value_source, 0},
    {"shape", "Shape", "SHAPE", "The shape of the curve to apply", 0, 2, 15, 2, &metapatch_type_curve_type, 0},
    {"amount", "Amount", "AMOUNT", "The amount of curvature to apply", 1, 3, 15, 3, &metapatch_type_curve_amount, 64},
};
constexpr uint8_t curve_layout[32] = {
     0,  1,  2,  3, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t curve_targets[] = {3}; // amount

// quantize
constexpr metapatch_param_t quantize_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 16, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "The value to use", 0, 1, 16, 1, &metapatch_type_value_source, 0},
    {"steps", "Steps", "STEPS", "The number of different possible values of the output", 0, 2, 16, 2, &metapatch_type_counter_steps, 0},
};
constexpr uint8_t quantize_layout[32] = {
     0,  1,  2, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t quantize_targets[] = {2}; // steps

// polarize
constexpr metapatch_param_t polarize_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 17, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "The value to use", 0, 1, 17, 1, &metapatch_type_value_source, 0},
    {"polarity_change", "Polarity change", "CHANGE", nullptr, 0, 2, 17, 2, &metapatch_type_polarity_change, 0},
};
constexpr uint8_t polarize_layout[32] = {
     0,  1,  2, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};

// smooth
constexpr metapatch_param_t smooth_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 18, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "An input value", 0, 1, 18, 1, &metapatch_type_value_source, 0},
    {"rise_time", "Rise time", "RISE", "The amount of smoothing when the value increases", 1, 2, 18, 2, &metapatch_type_glide_time, 0},
    {"fall_time", "Fall time", "FALL", "The amount of smoothing when the value decreases", 1, 3, 18, 3, &metapatch_type_glide_time, 0},
    {"shape", "Shape", "SHAPE", "Whether smoothing is linear or exponential", 0, 4, 18, 4, &metapatch_type_smooth_shape, 1},
    {"link", "Link times", "LINK", "When enabled, the rise time will be used to specify both rise and fall times.", 0, 5, 18, 5, &metapatch_type_boolean, 0},
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset smoothing", 0, 7, 18, 6, &metapatch_type_trigger_source, 0},
};
constexpr uint8_t smooth_layout[32] = {
     0,  1,  2,  3,  4,  5, xx,  6, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t smooth_targets[] = {2, 3}; // rise_time, fall_time

// accumulate
constexpr metapatch_param_t accumulate_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 19, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "An input value", 0, 1, 19, 1, &metapatch_type_value_source, 0},
    {"gain", "Gain", "GAIN", "An attenuation factor for the input", 1, 2, 19, 2, &metapatch_type_25percent, 13},
    {"filter", "High-pass filtering", "HIPASS", "The amount of high-pass filtering on the input", 1, 3, 19, 3, &metapatch_type_default, 64},
    {"overflow_behavior", "Overflow behavior", "OVRFLOW", "The behavior when the accumulator overflows", 0, 4, 19, 4, &metapatch_type_overflow_behavior, 3},
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset the accumulator", 0, 5, 19, 5, &metapatch_type_trigger_source, 0},
    {"trig_out", "Trigger output (overflow)", "TC.OUT", "A trigger output for when the accumulator overflows", 0, 7, 19, 6, &metapatch_type_trigger_output, 0},
};
constexpr uint8_t accumulate_layout[32] = {
     0,  1,  2,  3,  4,  5, xx,  6, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t accumulate_targets[] = {2, 3}; // gain, filter

// lut16
constexpr metapatch_param_t lut16_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 20, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "The value to use", 0, 1, 20, 1, &metapatch_type_value_source, 0},
    {"steps", "Table size", "SIZE", "The number of values in the table", 0, 2, 20, 2, &metapatch_type_sequencer_steps, 4},
    {"lerp", "Interpolate", "LERP?", "Whether to interpolate in-between values", 0, 3, 20, 3, &metapatch_type_boolean, 1},
    {"step1", "Value 1", "1", nullptr, 1, 4, 20, 4, &metapatch_type_default, 0},
    {"step2", "Value 2", "2", nullptr, 1, 5, 20, 5, &metapatch_type_default, 0},
    {"step3", "Value 3", "3", nullptr, 1, 6, 20, 6, &metapatch_type_default, 0},
    {"step4", "Value 4", "4", nullptr, 1, 7, 20, 7, &metapatch_type_default, 0},
    {"step5", "Value 5", "5", nullptr, 1, 8, 20, 8, &metapatch_type_default, 0},
    {"step6", "Value 6", "6", nullptr, 1, 9, 20, 9, &metapatch_type_default, 0},
    {"step7", "Value 7", "7", nullptr, 1, 10, 20, 10, &metapatch_type_default, 0},
    {"step8", "Value 8", "8", nullptr, 1, 11, 20, 11, &metapatch_type_default, 0},
    {"step9", "Value 9", "9", nullptr, 1, 12, 20, 12, &metapatch_type_default, 0},
    {"step10", "Value 10", "10", nullptr, 1, 13, 20, 13, &metapatch_type_default, 0},
    {"step11", "Value 11", "11", nullptr, 1, 14, 20, 14, &metapatch_type_default, 0},
    {"step12", "Value 12", "12", nullptr, 1, 15, 20, 15, &metapatch_type_default, 0},
    {"step13", "Value 13", "13", nullptr, 1, 16, 20, 16, &metapatch_type_default, 0},
    {"step14", "Value 14", "14", nullptr, 1, 17, 20, 17, &metapatch_type_default, 0},
    {"step15", "Value 15", "15", nullptr, 1, 18, 20, 18, &metapatch_type_default, 0},
    {"step16", "Value 16", "16", nullptr, 1, 19, 20, 19, &metapatch_type_default, 0},
};
constexpr uint8_t lut16_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, 12, 13, 14, 15,
    16, 17, 18, 19, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
// Targets:
//   step1, step2, step3, step4, step5, step6, step7, step8, step9, step10, step11, step12, step13, step14, step15,
//   step16
constexpr uint8_t lut16_targets[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

// bouncing_ball
constexpr metapatch_param_t bouncing_ball_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 21, 0, &metapatch_type_mod_type, 0},
    {"dt", "Simulation speed", "SPEED", "The speed of the simulation", 0, 1, 21, 1, &metapatch_type_default, 64},
    {"restitution_coef", "Bounciness", "BOUNCE", "The restitution coefficient, representing how the ball bounces when hitting the ground.", 0, 2, 21, 2, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to throw the ball", 0, 3, 21, 3, &metapatch_type_trigger_source, 1},
    {"initial_height", "Initial height", "HEIGHT", "The height of the ball when thrown", 0, 4, 21, 4, &metapatch_type_bouncing_ball_initial_height, 127},
    {"force", "Force", "FORCE", "The force at which the ball is thrown", 0, 5, 21, 5, &metapatch_type_default, 0},
    {"trig_out", "Trigger output", "TC.OUT", "A trigger output for when a ball hits the ground", 0, 7, 21, 6, &metapatch_type_trigger_output, 0},
};
constexpr uint8_t bouncing_ball_layout[32] = {
     0,  1,  2,  3,  4,  5, xx,  6, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t bouncing_ball_targets[] = {1, 2, 4, 5}; // dt, restitution_coef, initial_height, force

// bouncing_balls
constexpr metapatch_param_t bouncing_balls_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 22, 0, &metapatch_type_mod_type, 0},
    {"dt", "Simulation speed", "SPEED", "The speed of the simulation", 0, 1, 22, 1, &metapatch_type_default, 64},
    {"restitution_coef", "Bounciness", "BOUNCE", "The restitution coefficient, representing how a ball bounces when hitting the ground.", 0, 2, 22, 2, &metapatch_type_default, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to throw another ball in the air", 0, 3, 22, 3, &metapatch_type_trigger_source, 1},
    {"initial_height", "Initial height", "HEIGHT", "The height of a ball when thrown", 0, 4, 22, 4, &metapatch_type_bouncing_ball_initial_height, 127},
    {"force", "Throw force", "FORCE", "The force at which a ball is thrown", 0, 5, 22, 5, &metapatch_type_default, 64},
    {"release", "Impact fall time", "FALL", "The amount of damping of the impulse after impact", 0, 6, 22, 6, &metapatch_type_glide_time, 32},
    {"trig_out", "Trigger output", "TC.OUT", "A trigger output for when a ball hits the ground", 0, 7, 22, 7, &metapatch_type_trigger_output, 0},
};
constexpr uint8_t bouncing_balls_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t bouncing_balls_targets[] = {1, 2, 4, 5, 6}; // dt, restitution_coef, initial_height, force, release

// spring_damper
constexpr metapatch_param_t spring_damper_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 23, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "An input value", 0, 1, 23, 1, &metapatch_type_value_source, 1},
    {"damping", "Damping", "DAMP", "The amount of resistance of the spring", 0, 2, 23, 2, &metapatch_type_default, 64},
    {"stiffness", "Stiffness", "STIFF", "The stiffness of the spring", 0, 3, 23, 3, &metapatch_type_default, 64},
};
constexpr uint8_t spring_damper_layout[32] = {
     0,  1,  2,  3, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t spring_damper_targets[] = {2, 3}; // damping, stiffness

// logistic_map
constexpr metapatch_param_t logistic_map_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 24, 0, &metapatch_type_mod_type, 0},
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset to the initial value", 0, 1, 24, 1, &metapatch_type_trigger_source, 2},
    {"parameter", "Parameter (r)", "r", "The r parameter of the logistic equation", 0, 2, 24, 2, &metapatch_type_logistic_map_r, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to advance to the next value in the sequence", 0, 3, 24, 3, &metapatch_type_trigger_source, 16},
    {"bipolar", "Center output", "CENTER", "Whether to center around (r-1)/r, making the output bipolar", 0, 4, 24, 4, &metapatch_type_boolean, 1},
};
constexpr uint8_t logistic_map_layout[32] = {
     0,  1,  2,  3,  4, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t logistic_map_targets[] = {2}; // parameter

// tent_map
constexpr metapatch_param_t tent_map_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 25, 0, &metapatch_type_mod_type, 0},
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset to the initial value", 0, 1, 25, 1, &metapatch_type_trigger_source, 2},
    {"parameter", "Parameter (mu)", "mu", "The mu parameter of the tent map equation", 0, 2, 25, 2, &metapatch_type_tent_map_mu, 64},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to advance to the next value in the sequence", 0, 3, 25, 3, &metapatch_type_trigger_source, 16},
    {"bipolar", "Center output", "CENTER", "Whether to center around (mu-1)/mu, making the output bipolar", 0, 4, 25, 4, &metapatch_type_boolean, 1},
};
constexpr uint8_t tent_map_layout[32] = {
     0,  1,  2,  3,  4, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t tent_map_targets[] = {2}; // parameter

// circle_map
constexpr metapatch_param_t circle_map_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 26, 0, &metapatch_type_mod_type, 0},
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset to the initial value", 0, 1, 26, 1, &metapatch_type_trigger_source, 2},
    {"parameter", "Coupling strength (K)", "K", "The K parameter of the circle map equation", 0, 2, 26, 2, &metapatch_type_default, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to advance to the next value in the sequence", 0, 3, 26, 3, &metapatch_type_trigger_source, 16},
    {"omega", "Natural frequency (Omega)", "OMEGA", "The Omega parameter of the circle map equation", 0, 4, 26, 4, &metapatch_type_default, 42},
};
constexpr uint8_t circle_map_layout[32] = {
     0,  1,  2,  3,  4, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t circle_map_targets[] = {2, 4}; // parameter, omega

// chaotic_map
constexpr metapatch_param_t chaotic_map_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 27, 0, &metapatch_type_mod_type, 0},
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset to the initial value", 0, 1, 27, 1, &metapatch_type_trigger_source, 2},
    {"equation", "Sequence equation", "EQN", "The equation to use to compute the next value of the sequence", 0, 2, 27, 2, &metapatch_type_chaotic_map_equation, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to advance to the next value in the sequence", 0, 3, 27, 3, &metapatch_type_trigger_source, 16},
    {"initial_value", "Initial value", "INIT", "The value when the reset trigger occurs", 0, 4, 27, 4, &metapatch_type_default, 64},
};
constexpr uint8_t chaotic_map_layout[32] = {
     0,  1,  2,  3,  4, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t chaotic_map_targets[] = {2, 4}; // equation, initial_value

// cellular_automaton
constexpr metapatch_param_t cellular_automaton_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 28, 0, &metapatch_type_mod_type, 0},
    {"reset_trigger", "Reset trigger", "RST.TRIG", "A trigger used to reset to the initial state", 0, 1, 28, 1, &metapatch_type_trigger_source, 2},
    {"rule", "Rule", "RULE", "The Wolfram code for the rule used to advance the cells", 0, 2, 28, 2, &metapatch_type_cellular_automaton_rule, 62},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to advance to the next value in the sequence", 0, 3, 28, 3, &metapatch_type_trigger_source, 16},
    {"initial_state", "Initial state", "INIT", "The state when the reset trigger occurs", 0, 4, 28, 4, &metapatch_type_cellular_automaton_initial_state, 0},
    {"cell1", "Cell A", "CELL.A", "A specific cell number", 0, 6, 28, 5, &metapatch_type_cellular_automaton_cell, 0},
    {"cell1_out", "Trig. out. (Cell A)", "TRIG.A", "The trigger channel to which to output changes to the cell", 0, 7, 28, 6, &metapatch_type_trigger_output, 0},
    {"cell2", "Cell B", "CELL.B", "A specific cell number", 0, 8, 28, 7, &metapatch_type_cellular_automaton_cell, 0},
    {"cell2_out", "Trig. out. (Cell B)", "TRIG.B", "The trigger channel to which to output changes to the cell", 0, 9, 28, 8, &metapatch_type_trigger_output, 0},
    {"cell3", "Cell C", "CELL.C", "A specific cell number", 0, 10, 28, 9, &metapatch_type_cellular_automaton_cell, 0},
    {"cell3_out", "Trig. out. for Cell C", "TRIG.C", "The trigger channel to which to output changes to the cell", 0, 11, 28, 10, &metapatch_type_trigger_output, 0},
};
constexpr uint8_t cellular_automaton_layout[32] = {
     0,  1,  2,  3,  4, xx,  5,  6,  7,  8,  9, 10, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t cellular_automaton_targets[] = {2, 4, 5, 7, 9}; // rule, initial_state, cell1, cell2, cell3

// gate_combinator
constexpr metapatch_param_t gate_combinator_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 29, 0, &metapatch_type_mod_type, 0},
    {"gate_out", "Gate output", "GT.OUT", "The gate channel to use as output and as a base input", 0, 1, 29, 1, &metapatch_type_gate_output, 0},
    {"op1", "Operation 1", "OP1", "The operation to apply to the base input and input 1", 0, 2, 29, 2, &metapatch_type_logical_operation, 0},
    {"input1", "Input 1", "IN1", "An input gate", 0, 3, 29, 3, &metapatch_type_gate_source, 0},
    {"op2", "Operation 2", "OP2", "The operation to apply to the previous result and input 2", 0, 4, 29, 4, &metapatch_type_logical_operation, 0},
    {"input2", "Input 2", "IN2", "An input gate", 0, 5, 29, 5, &metapatch_type_gate_source, 0},
    {"op3", "Operation 3", "OP3", "The operation to apply to the previous result and input 3", 0, 6, 29, 6, &metapatch_type_logical_operation, 0},
    {"input3", "Input 3", "IN3", "An input gate", 0, 7, 29, 7, &metapatch_type_gate_source, 0},
};
constexpr uint8_t gate_combinator_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};

// trigger_combinator
constexpr metapatch_param_t trigger_combinator_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 30, 0, &metapatch_type_mod_type, 0},
    {"trigger_out", "Trigger output", "TC.OUT", "The trigger channel to use as output and as a base input", 0, 1, 30, 1, &metapatch_type_trigger_output, 0},
    {"op1", "Operation 1", "OP1", "The operation to apply to the base input and input 1", 0, 2, 30, 2, &metapatch_type_trigger_operation, 1},
    {"input1", "Input 1", "IN1", "An input trigger", 0, 3, 30, 3, &metapatch_type_trigger_source, 0},
    {"op2", "Operation 2", "OP2", "The operation to apply to the previous result and input 2", 0, 4, 30, 4, &metapatch_type_trigger_operation, 1},
    {"input2", "Input 2", "IN2", "An input trigger", 0, 5, 30, 5, &metapatch_type_trigger_source, 0},
    {"op3", "Operation 3", "OP3", "The operation to apply to the previous result and input 3", 0, 6, 30, 6, &metapatch_type_trigger_operation, 1},
    {"input3", "Input 3", "IN3", "An input trigger", 0, 7, 30, 7, &metapatch_type_trigger_source, 0},
};
constexpr uint8_t trigger_combinator_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};

// gate2trig
constexpr metapatch_param_t gate2trig_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 31, 0, &metapatch_type_mod_type, 0},
    {"gate", "Gate input", "INPUT", "The gate source to use as an input", 0, 1, 31, 1, &metapatch_type_gate_source, 1},
    {"trigger_out_rising", "Trigger output (rising edge)", "TC.OPEN", "The trigger channel to output to when the gate opens", 0, 2, 31, 2, &metapatch_type_trigger_output, 0},
    {"trigger_out_falling", "Trigger output (falling edge)", "TC.CLOS", "The trigger channel to output to when the gate closes", 0, 3, 31, 3, &metapatch_type_trigger_output, 0},
};
constexpr uint8_t gate2trig_layout[32] = {
     0,  1,  2,  3, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};

// gate_delay
constexpr metapatch_param_t gate_delay_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 32, 0, &metapatch_type_mod_type, 0},
    {"gate", "Gate", "GATE", "The gate source to delay", 0, 1, 32, 1, &metapatch_type_gate_output, 0},
    {"time", "Delay time", "TIME", "The time by which the input is delayed", 1, 2, 32, 2, &metapatch_type_delay_time, 64},
};
constexpr uint8_t gate_delay_layout[32] = {
     0,  1,  2, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t gate_delay_targets[] = {2}; // time

// trigger_delay
constexpr metapatch_param_t trigger_delay_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 33, 0, &metapatch_type_mod_type, 0},
    {"trigger", "Trigger", "TRIG", "The trigger source to delay", 0, 1, 33, 1, &metapatch_type_trigger_output, 0},
    {"time", "Delay time", "TIME", "The time by which the input is delayed", 1, 2, 33, 2, &metapatch_type_delay_time, 64},
};
constexpr uint8_t trigger_delay_layout[32] = {
     0,  1,  2, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t trigger_delay_targets[] = {2}; // time

// impulse
constexpr metapatch_param_t impulse_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 34, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "An input value", 0, 1, 34, 1, &metapatch_type_value_source, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to generate the impulse from the current input value", 0, 2, 34, 2, &metapatch_type_trigger_source, 1},
    {"fall_time", "Fall time", "FALL", "The time for the impulse to fall down to zero", 1, 3, 34, 3, &metapatch_type_glide_time, 0},
};
constexpr uint8_t impulse_layout[32] = {
     0,  1,  2,  3, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t impulse_targets[] = {3}; // fall_time

// count
constexpr metapatch_param_t count_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 35, 0, &metapatch_type_mod_type, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger", 0, 1, 35, 1, &metapatch_type_trigger_source, 1},
    {"steps", "Steps", "STEPS", "The number of steps to count", 0, 2, 35, 2, &metapatch_type_counter_steps, 16},
    {"wrap", "Wrap-around", "WRAP", "Whether to wrap around when the number of steps is reached", 0, 3, 35, 3, &metapatch_type_boolean, 1},
    {"reset", "Reset trigger", "RST.TRIG", "A trigger used to reset the count to zero", 0, 4, 35, 4, &metapatch_type_trigger_source, 0},
    {"trig_out", "Trigger output (end)", "TC.OUT", "A trigger output for when the number of steps is reached", 0, 7, 35, 5, &metapatch_type_trigger_output, 0},
};
constexpr uint8_t count_layout[32] = {
     0,  1,  2,  3,  4, xx, xx,  5, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t count_targets[] = {2}; // steps

// time
constexpr metapatch_param_t time_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 36, 0, &metapatch_type_mod_type, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger", 0, 1, 36, 1, &metapatch_type_trigger_source, 1},
    {"time", "Time", "TIME", "The time to reach 100% of the output value", 1, 2, 36, 2, &metapatch_type_envelope_time, 64},
    {"trig_out", "Trigger output (end)", "TC.OUT", "A trigger output for when 100% of the output value is reached", 0, 3, 36, 3, &metapatch_type_trigger_output, 0},
};
constexpr uint8_t time_layout[32] = {
     0,  1,  2,  3, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t time_targets[] = {2}; // time

// delay
constexpr metapatch_param_t delay_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 37, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "An input value", 0, 1, 37, 1, &metapatch_type_value_source, 0},
    {"time", "Delay time", "TIME", "The time by which the input is delayed", 1, 2, 37, 2, &metapatch_type_delay_time, 64},
};
constexpr uint8_t delay_layout[32] = {
     0,  1,  2, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t delay_targets[] = {2}; // time

// latch
constexpr metapatch_param_t latch_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 38, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "An input value", 0, 1, 38, 1, &metapatch_type_value_source, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to capture the input value", 0, 2, 38, 2, &metapatch_type_trigger_source, 1},
};
constexpr uint8_t latch_layout[32] = {
     0,  1,  2, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};

// min
constexpr metapatch_param_t min_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 39, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "An input value", 0, 1, 39, 1, &metapatch_type_value_source, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to reset to the input value", 0, 2, 39, 2, &metapatch_type_trigger_source, 1},
};
constexpr uint8_t min_layout[32] = {
     0,  1,  2, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};

// max
constexpr metapatch_param_t max_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 40, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "An input value", 0, 1, 40, 1, &metapatch_type_value_source, 0},
    {"trigger", "Trigger", "TRIGGER", "A trigger used to reset to the input value", 0, 2, 40, 2, &metapatch_type_trigger_source, 1},
};
constexpr uint8_t max_layout[32] = {
     0,  1,  2, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};

// compare
constexpr metapatch_param_t compare_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 41, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "An input value used for comparison", 0, 1, 41, 1, &metapatch_type_value_source, 0},
    {"threshold_high", "Upper threshold", "THRES>", "The value above which the signal must go", 1, 2, 41, 2, &metapatch_type_default, 70},
    {"threshold_low", "Lower threshold", "THRES<", "The value below which the signal must go", 1, 3, 41, 3, &metapatch_type_default, 57},
    {"gate_out", "Gate output", "GT.OUT", "A gate output for when the signal is above the upper threshold", 0, 4, 41, 4, &metapatch_type_gate_output, 0},
    {"gate_op", "Gate operation", "GT.OP", "The operation to use to combine the new gate output to the existing value", 0, 5, 41, 5, &metapatch_type_logical_operation, 0},
    {"trig_out_high", "Trigger output (above)", "TC.OUT>", "A trigger output for when the signal goes above the upper threshold", 0, 6, 41, 6, &metapatch_type_trigger_output, 0},
    {"trig_out_low", "Trigger output (below)", "TC.OUT<", "A trigger output for when the signal goes below the lower threshold", 0, 7, 41, 7, &metapatch_type_trigger_output, 0},
};
constexpr uint8_t compare_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t compare_targets[] = {2, 3}; // threshold_high, threshold_low

// clamp
constexpr metapatch_param_t clamp_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 42, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "The value to use", 0, 1, 42, 1, &metapatch_type_value_source, 0},
    {"min", "Minimum", "MIN", "The minimum value", 1, 2, 42, 2, &metapatch_type_default, 0},
    {"max", "Maximum", "MAX", "The maximum value", 1, 3, 42, 3, &metapatch_type_default, 0},
};
constexpr uint8_t clamp_layout[32] = {
     0,  1,  2,  3, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t clamp_targets[] = {2, 3}; // min, max

// wrap
constexpr metapatch_param_t wrap_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 43, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "The value to use", 0, 1, 43, 1, &metapatch_type_value_source, 0},
    {"min", "Minimum", "MIN", "The minimum value", 1, 2, 43, 2, &metapatch_type_default, 0},
    {"max", "Maximum", "MAX", "The maximum value", 1, 3, 43, 3, &metapatch_type_default, 0},
};
constexpr uint8_t wrap_layout[32] = {
     0,  1,  2,  3, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t wrap_targets[] = {2, 3}; // min, max

// fold
constexpr metapatch_param_t fold_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 44, 0, &metapatch_type_mod_type, 0},
    {"input", "Input", "IN", "The value to use", 0, 1, 44, 1, &metapatch_type_value_source, 0},
    {"min", "Minimum", "MIN", "The minimum value", 1, 2, 44, 2, &metapatch_type_default, 0},
    {"max", "Maximum", "MAX", "The maximum value", 1, 3, 44, 3, &metapatch_type_default, 0},
};
constexpr uint8_t fold_layout[32] = {
     0,  1,  2,  3, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t fold_targets[] = {2, 3}; // min, max

// lerp
constexpr metapatch_param_t lerp_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 45, 0, &metapatch_type_mod_type, 0},
    {"input_begin", "Input 1", "IN1", "The start value", 0, 1, 45, 1, &metapatch_type_value_source, 0},
    {"input_end", "Input 2", "IN2", "The end value", 0, 2, 45, 2, &metapatch_type_value_source, 0},
    {"lerp", "Interpolation position", "LERP", "The mix between both values", 1, 3, 45, 3, &metapatch_type_value_source, 0},
};
constexpr uint8_t lerp_layout[32] = {
     0,  1,  2,  3, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};

// morph
constexpr metapatch_param_t morph_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 46, 0, &metapatch_type_mod_type, 0},
    {"stop1", "P1 Position", "P1.POS", "The position of point P1", 0, 1, 46, 1, &metapatch_type_default, 42},
    {"stop2", "P2 Position", "P2.POS", "The position of point P2", 0, 2, 46, 2, &metapatch_type_default, 84},
    {"lerp", "Interpolation position", "LERP", "The mix between the values defined at 0%, P1, P2, and 100%", 1, 3, 46, 3, &metapatch_type_value_source, 0},
    {"value1", "Start value", "0%", "The value when the interpolation is at 0%", 1, 4, 46, 4, &metapatch_type_bidirectional, 64},
    {"value2", "Value at P1", "P1%", "The value when the interpolation is at P1", 1, 5, 46, 5, &metapatch_type_bidirectional, 85},
    {"value3", "Value at P2", "P2%", "The value when the interpolation is at P2", 1, 6, 46, 6, &metapatch_type_bidirectional, 106},
    {"value4", "End value", "100%", "The value when the interpolation is at 100%", 1, 7, 46, 7, &metapatch_type_bidirectional, 127},
};
constexpr uint8_t morph_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};
constexpr uint8_t morph_targets[] = {1, 2, 4, 5, 6, 7}; // stop1, stop2, value1, value2, value3, value4

// calculate
constexpr metapatch_param_t calculate_params[] = {
    {"type", "Type", "TYPE", nullptr, 0, 0, 47, 0, &metapatch_type_mod_type, 0},
    {"input1", "Input 1", "IN1", "An input value", 0, 1, 47, 1, &metapatch_type_value_source, 0},
    {"op1", "Operation 1", "OP1", "The operation to apply to inputs 1 and 2", 0, 2, 47, 2, &metapatch_type_calculate_operation, 0},
    {"input2", "Input 2", "IN2", "An input value", 0, 3, 47, 3, &metapatch_type_value_source, 0},
    {"op2", "Operation 2", "OP2", "The operation to apply to the previous result and input 3", 0, 4, 47, 4, &metapatch_type_calculate_operation, 0},
    {"input3", "Input 3", "IN3", "An input value", 0, 5, 47, 5, &metapatch_type_value_source, 0},
    {"op3", "Operation 3", "OP3", "The operation to apply to the previous result and input 4", 0, 6, 47, 6, &metapatch_type_calculate_operation, 0},
    {"input4", "Input 4", "IN4", "An input value", 0, 7, 47, 7, &metapatch_type_value_source, 0},
};
constexpr uint8_t calculate_layout[32] = {
     0,  1,  2,  3,  4,  5,  6,  7, xx, xx, xx, xx, xx, xx, xx, xx,
    xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx, xx,
};

} // namespace

// Module records: key, name, short name, description; groups, flag, fixed cost (percent), cost hook,
// layout; section, ordinal, reserved, stable id; parameters, targets, extra targets.
// A module with a cost hook has a fixed cost of 0: the hook alone gives its cost.
constinit const metapatch_module_t metapatch_section_mod_module[48] = {
    {"none", "None", "None", nullptr,
     nullptr, 0, 0, 0.0f, nullptr, none_layout, patch_section_mod, 0, 0, 0,
     none_params, std::size(none_params),
     nullptr, 0,
     nullptr, 0},
    {"lfo_simple", "Simple LFO", "LFO", "Simple low-frequency oscillator",
     nullptr, 0, 1, 0.25f, nullptr, lfo_simple_layout, patch_section_mod, 1, 0, 3,
     lfo_simple_params, std::size(lfo_simple_params),
     lfo_simple_targets, std::size(lfo_simple_targets),
     nullptr, 0},
    {"lfo", "Advanced LFO", "LFO+", "Advanced low-frequency oscillator with shape and fade-in controls",
     nullptr, 0, 1, 0.25f, nullptr, lfo_layout, patch_section_mod, 2, 0, 4,
     lfo_params, std::size(lfo_params),
     lfo_targets, std::size(lfo_targets),
     nullptr, 0},
    {"slow_lfo", "Slow LFO", "SLOWFO", "Low-frequency oscillator with very long periods of time",
     nullptr, 0, 1, 0.25f, nullptr, slow_lfo_layout, patch_section_mod, 3, 0, 24,
     slow_lfo_params, std::size(slow_lfo_params),
     slow_lfo_targets, std::size(slow_lfo_targets),
     nullptr, 0},
    {"lfo_sync", "LFO (sync)", "LFO.S", "Low-frequency oscillator synced to the tempo",
     nullptr, 0, 1, 0.25f, nullptr, lfo_sync_layout, patch_section_mod, 4, 0, 26,
     lfo_sync_params, std::size(lfo_sync_params),
     lfo_sync_targets, std::size(lfo_sync_targets),
     nullptr, 0},
    {"env_simple", "Envelope", "ENV", "Simple envelope generator",
     nullptr, 0, 1, 0.25f, nullptr, env_simple_layout, patch_section_mod, 5, 0, 1,
     env_simple_params, std::size(env_simple_params),
     env_simple_targets, std::size(env_simple_targets),
     nullptr, 0},
    {"env", "DAHDSR Envelope", "DAHDSR", "DAHDSR envelope generator",
     nullptr, 0, 1, 0.25f, nullptr, env_layout, patch_section_mod, 6, 0, 2,
     env_params, std::size(env_params),
     env_targets, std::size(env_targets),
     nullptr, 0},
    {"slow_env", "Slow Envelope", "SloENV", "Slow DAHDSR envelope generator",
     nullptr, 0, 1, 0.25f, nullptr, slow_env_layout, patch_section_mod, 7, 0, 47,
     slow_env_params, std::size(slow_env_params),
     slow_env_targets, std::size(slow_env_targets),
     nullptr, 0},
    {"stepsequencer", "Step sequencer", "STEPSEQ", "Change a value according to a predetermined pattern over time",
     nullptr, 0, 0, 0.25f, nullptr, stepsequencer_layout, patch_section_mod, 8, 0, 27,
     stepsequencer_params, std::size(stepsequencer_params),
     stepsequencer_targets, std::size(stepsequencer_targets),
     nullptr, 0},
    {"euclidean_sequencer", "Euclidean sequencer", "EUCLID", "Generate euclidean rhythms",
     nullptr, 0, 0, 0.01f, nullptr, euclidean_sequencer_layout, patch_section_mod, 9, 0, 41,
     euclidean_sequencer_params, std::size(euclidean_sequencer_params),
     euclidean_sequencer_targets, std::size(euclidean_sequencer_targets),
     nullptr, 0},
    {"hexadecimal_sequencer", "Hex sequencer", "HEXSEQ", "Generate rhythms from hexadecimal numbers",
     nullptr, 0, 0, 0.125f, nullptr, hexadecimal_sequencer_layout, patch_section_mod, 10, 0, 42,
     hexadecimal_sequencer_params, std::size(hexadecimal_sequencer_params),
     hexadecimal_sequencer_targets, std::size(hexadecimal_sequencer_targets),
     nullptr, 0},
    {"envelope_follower", "Envelope follower", "FOLLOW", "Transform an audio signal into a smoothed value",
     nullptr, 0, 0, 3.18f, nullptr, envelope_follower_layout, patch_section_mod, 11, 0, 8,
     envelope_follower_params, std::size(envelope_follower_params),
     envelope_follower_targets, std::size(envelope_follower_targets),
     nullptr, 0},
    {"timbre_follower", "Timbre follower", "TIMBRE", "Extract the brightness from an audio signal",
     nullptr, 0, 0, 4.063f, nullptr, timbre_follower_layout, patch_section_mod, 12, 0, 28,
     timbre_follower_params, std::size(timbre_follower_params),
     timbre_follower_targets, std::size(timbre_follower_targets),
     nullptr, 0},
    {"drum_trigger", "Drum trigger", "DRUM", "Derive a signal suitable for percussive sound triggering",
     nullptr, 0, 0, 8.091f, nullptr, drum_trigger_layout, patch_section_mod, 13, 0, 29,
     drum_trigger_params, std::size(drum_trigger_params),
     drum_trigger_targets, std::size(drum_trigger_targets),
     nullptr, 0},
    {"xform", "Xform", "XFORM", "General-purpose value transform",
     nullptr, 0, 0, 0.25f, nullptr, xform_layout, patch_section_mod, 14, 0, 5,
     xform_params, std::size(xform_params),
     xform_targets, std::size(xform_targets),
     nullptr, 0},
    {"curve", "Curve", "CURVE", "Apply a curve to a value",
     nullptr, 0, 0, 0.1f, nullptr, curve_layout, patch_section_mod, 15, 0, 6,
     curve_params, std::size(curve_params),
     curve_targets, std::size(curve_targets),
     nullptr, 0},
    {"quantize", "Quantize", "QTZ", "Reduce the resolution of a value",
     nullptr, 0, 0, 0.1f, nullptr, quantize_layout, patch_section_mod, 16, 0, 7,
     quantize_params, std::size(quantize_params),
     quantize_targets, std::size(quantize_targets),
     nullptr, 0},
    {"polarize", "Change polarity", "POLAR", "Make a unipolar value bipolar, and vice-versa",
     nullptr, 0, 0, 0.07f, nullptr, polarize_layout, patch_section_mod, 17, 0, 36,
     polarize_params, std::size(polarize_params),
     nullptr, 0,
     nullptr, 0},
    {"smooth", "Smooth", "SMOOTH", "Smooth out the variations of a value",
     nullptr, 0, 0, 0.1f, nullptr, smooth_layout, patch_section_mod, 18, 0, 15,
     smooth_params, std::size(smooth_params),
     smooth_targets, std::size(smooth_targets),
     nullptr, 0},
    {"accumulate", "Accumulate", "ACCU", "Accumulate a value or variations over time",
     nullptr, 0, 0, 0.125f, nullptr, accumulate_layout, patch_section_mod, 19, 0, 16,
     accumulate_params, std::size(accumulate_params),
     accumulate_targets, std::size(accumulate_targets),
     nullptr, 0},
    {"lut16", "Lookup table", "LUT16", "Change a value according to a predetermined shape",
     nullptr, 0, 0, 0.25f, nullptr, lut16_layout, patch_section_mod, 20, 0, 46,
     lut16_params, std::size(lut16_params),
     lut16_targets, std::size(lut16_targets),
     nullptr, 0},
    {"bouncing_ball", "Bouncing ball", "BOUNCE", "Simulate the movement of a single bouncing ball",
     nullptr, 0, 0, 0.15f, nullptr, bouncing_ball_layout, patch_section_mod, 21, 0, 43,
     bouncing_ball_params, std::size(bouncing_ball_params),
     bouncing_ball_targets, std::size(bouncing_ball_targets),
     nullptr, 0},
    {"bouncing_balls", "Ball impact", "BALL+", "Simulate the impact of several independent bouncing balls",
     nullptr, 0, 0, 0.3f, nullptr, bouncing_balls_layout, patch_section_mod, 22, 0, 44,
     bouncing_balls_params, std::size(bouncing_balls_params),
     bouncing_balls_targets, std::size(bouncing_balls_targets),
     nullptr, 0},
    {"spring_damper", "Spring-damper system", "SPRING", "Simulate a spring-damper system attached to the input",
     nullptr, 0, 0, 0.1f, nullptr, spring_damper_layout, patch_section_mod, 23, 0, 45,
     spring_damper_params, std::size(spring_damper_params),
     spring_damper_targets, std::size(spring_damper_targets),
     nullptr, 0},
    {"logistic_map", "Logistic map", "LGSMAP", "Unfold the logistic equation on each trigger",
     nullptr, 0, 0, 0.07f, nullptr, logistic_map_layout, patch_section_mod, 24, 0, 35,
     logistic_map_params, std::size(logistic_map_params),
     logistic_map_targets, std::size(logistic_map_targets),
     nullptr, 0},
    {"tent_map", "Tent map", "TNTMAP", "Unfold the tent map sequence on each trigger",
     nullptr, 0, 0, 0.07f, nullptr, tent_map_layout, patch_section_mod, 25, 0, 38,
     tent_map_params, std::size(tent_map_params),
     tent_map_targets, std::size(tent_map_targets),
     nullptr, 0},
    {"circle_map", "Circle map", "CRCMAP", "Unfold Arnold's circle map sequence on each trigger",
     nullptr, 0, 0, 0.07f, nullptr, circle_map_layout, patch_section_mod, 26, 0, 37,
     circle_map_params, std::size(circle_map_params),
     circle_map_targets, std::size(circle_map_targets),
     nullptr, 0},
    {"chaotic_map", "Discrete chaotic map", "DC.MAP", "Apply a specific chaotic map equation on each trigger",
     nullptr, 0, 0, 0.07f, nullptr, chaotic_map_layout, patch_section_mod, 27, 0, 39,
     chaotic_map_params, std::size(chaotic_map_params),
     chaotic_map_targets, std::size(chaotic_map_targets),
     nullptr, 0},
    {"cellular_automaton", "Cellular automaton", "CELL", "Use specific bits of a running cellular automaton",
     nullptr, 0, 0, 0.25f, nullptr, cellular_automaton_layout, patch_section_mod, 28, 0, 40,
     cellular_automaton_params, std::size(cellular_automaton_params),
     cellular_automaton_targets, std::size(cellular_automaton_targets),
     nullptr, 0},
    {"gate_combinator", "Gate combinator", "GATEC", "Perform successive operations on a series of gates; e.g., (G1 and G2) or G3",
     nullptr, 0, 0, 0.125f, nullptr, gate_combinator_layout, patch_section_mod, 29, 0, 30,
     gate_combinator_params, std::size(gate_combinator_params),
     nullptr, 0,
     nullptr, 0},
    {"trigger_combinator", "Trigger combinator", "TRIGC", "Perform successive operations on a series of triggers; e.g., (T1 and T2) or T3",
     nullptr, 0, 0, 0.125f, nullptr, trigger_combinator_layout, patch_section_mod, 30, 0, 31,
     trigger_combinator_params, std::size(trigger_combinator_params),
     nullptr, 0,
     nullptr, 0},
    {"gate2trig", "Gate to trigger", "GT>TRIG", "Converts gate transitions into triggers",
     nullptr, 0, 0, 0.0625f, nullptr, gate2trig_layout, patch_section_mod, 31, 0, 32,
     gate2trig_params, std::size(gate2trig_params),
     nullptr, 0,
     nullptr, 0},
    {"gate_delay", "Gate delay", "GDELAY", "Delay the gate signal by a given time offset",
     nullptr, 0, 0, 0.125f, nullptr, gate_delay_layout, patch_section_mod, 32, 0, 33,
     gate_delay_params, std::size(gate_delay_params),
     gate_delay_targets, std::size(gate_delay_targets),
     nullptr, 0},
    {"trigger_delay", "Trigger delay", "TDELAY", "Delay the trigger signal by a given time offset",
     nullptr, 0, 0, 0.125f, nullptr, trigger_delay_layout, patch_section_mod, 33, 0, 34,
     trigger_delay_params, std::size(trigger_delay_params),
     trigger_delay_targets, std::size(trigger_delay_targets),
     nullptr, 0},
    {"impulse", "Impulse", "IMPULSE", "Generate an impulse from a value and a trigger",
     nullptr, 0, 0, 0.125f, nullptr, impulse_layout, patch_section_mod, 34, 0, 17,
     impulse_params, std::size(impulse_params),
     impulse_targets, std::size(impulse_targets),
     nullptr, 0},
    {"count", "Count", "COUNT", "Count occurrences of a trigger",
     nullptr, 0, 0, 0.1f, nullptr, count_layout, patch_section_mod, 35, 0, 18,
     count_params, std::size(count_params),
     count_targets, std::size(count_targets),
     nullptr, 0},
    {"time", "Time", "TIME", "Measure the time since a trigger",
     nullptr, 0, 0, 0.1f, nullptr, time_layout, patch_section_mod, 36, 0, 19,
     time_params, std::size(time_params),
     time_targets, std::size(time_targets),
     nullptr, 0},
    {"delay", "Delay", "DELAY", "Delay the signal by a given time offset",
     nullptr, 0, 0, 0.125f, nullptr, delay_layout, patch_section_mod, 37, 0, 23,
     delay_params, std::size(delay_params),
     delay_targets, std::size(delay_targets),
     nullptr, 0},
    {"latch", "Latch", "LATCH", "Capture a value when a trigger occurs",
     nullptr, 0, 0, 0.1f, nullptr, latch_layout, patch_section_mod, 38, 0, 20,
     latch_params, std::size(latch_params),
     nullptr, 0,
     nullptr, 0},
    {"min", "Minimum", "MIN", "Keep the minimum of a value since a trigger",
     nullptr, 0, 0, 0.1f, nullptr, min_layout, patch_section_mod, 39, 0, 21,
     min_params, std::size(min_params),
     nullptr, 0,
     nullptr, 0},
    {"max", "Maximum", "MAX", "Keep the maximum of a value since a trigger",
     nullptr, 0, 0, 0.1f, nullptr, max_layout, patch_section_mod, 40, 0, 22,
     max_params, std::size(max_params),
     nullptr, 0,
     nullptr, 0},
    {"compare", "Compare", "CMPR", "Determine when the input value goes above or below a threshold",
     nullptr, 0, 0, 0.1f, nullptr, compare_layout, patch_section_mod, 41, 0, 25,
     compare_params, std::size(compare_params),
     compare_targets, std::size(compare_targets),
     nullptr, 0},
    {"clamp", "Clamp", "CLAMP", "Limit a value to an interval",
     nullptr, 0, 0, 0.1f, nullptr, clamp_layout, patch_section_mod, 42, 0, 9,
     clamp_params, std::size(clamp_params),
     clamp_targets, std::size(clamp_targets),
     nullptr, 0},
    {"wrap", "Wrap", "WRAP", "Wrap a value around an interval",
     nullptr, 0, 0, 0.1f, nullptr, wrap_layout, patch_section_mod, 43, 0, 10,
     wrap_params, std::size(wrap_params),
     wrap_targets, std::size(wrap_targets),
     nullptr, 0},
    {"fold", "Fold", "FOLD", "Fold a value inside an interval",
     nullptr, 0, 0, 0.1f, nullptr, fold_layout, patch_section_mod, 44, 0, 11,
     fold_params, std::size(fold_params),
     fold_targets, std::size(fold_targets),
     nullptr, 0},
    {"lerp", "Interpolate", "LERP", "Cross-fade between two values",
     nullptr, 0, 0, 0.1f, nullptr, lerp_layout, patch_section_mod, 45, 0, 12,
     lerp_params, std::size(lerp_params),
     nullptr, 0,
     nullptr, 0},
    {"morph", "Interpolate (4-point)", "LERP4", "Interpolate between four points",
     nullptr, 0, 0, 0.125f, nullptr, morph_layout, patch_section_mod, 46, 0, 13,
     morph_params, std::size(morph_params),
     morph_targets, std::size(morph_targets),
     nullptr, 0},
    {"calculate", "Calculate", "CALC", "Perform successive operations on a series of values; e.g., min(I1+I2,I3)",
     nullptr, 0, 0, 0.1f, nullptr, calculate_layout, patch_section_mod, 47, 0, 14,
     calculate_params, std::size(calculate_params),
     nullptr, 0,
     nullptr, 0},
};

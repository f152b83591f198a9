/*
 * Gives compile-time names to the byte positions and module numbers of a sound patch. Four
 * namespaces number the modules of the general, mappings, osc, fx and mod sections, or the slot
 * itself in the general case, and one namespace per module then numbers that module's parameter
 * bytes. Code reading a typed slot first compares byte 0 with an ordinal, and that result decides
 * which _param namespace gives meaning to the remaining bytes. For example, byte 0 equal to
 * metapatch_fx::chorus (25) means that byte 5 is metapatch_fx_chorus_param::feedback. The
 * constants hold positions, not parameter values, and there is no run-time state or checking here.
 */
#pragma once
// Names for module ordinals and parameter bytes, so that code reading a slot writes
// metapatch_fx_chorus_param::feedback rather than a bare byte index. Generated together with the
// module tables.

#include <cstdint>

// Module ordinals: the general slot index, or byte 0 of a typed slot.
namespace metapatch_general {
// These number the slots themselves, so nothing stored in a general slot identifies its module.
// Slot 4 is the reverb because of its position, and its byte 0 is already a parameter (bypass).
// The inline keyword lets every source file that includes this header share one definition of each
// constant.
inline constexpr uint8_t
    general = 0, velocity_envelope = 1, mix_main = 2, mix_aux = 3, reverb = 4, arp = 5, macros = 6, macros2 = 7;
}
namespace metapatch_mappings {
// The section has a single kind of entry, so this ordinal does not tell mappings apart, and a
// mapping's byte 0 is its source rather than a type.
inline constexpr uint8_t mapping = 0;
}
namespace metapatch_osc {
// These values are compared with byte 0 of an osc slot, and zero means none, so a zero-filled slot
// reads as an empty one. Inserting a name in the middle shifts the later numbers, and a slot
// already holding one of those bytes would then select a different module and a different
// parameter layout.
inline constexpr uint8_t
    none = 0, bow = 1, wind = 2, strike = 3, noise = 4, tressel_nois = 5, tressel_twnq = 6, tressel_clkn = 7,
    tressel_clou = 8, tressel_prtc = 9, tressel_qpsk = 10, tressel_toy = 11, corroboree = 12, modal_resonator = 13,
    string_resonator = 14, windora = 15, brass = 16, bass_brass = 17, flute = 18, pocketsax = 19, cylysax = 20,
    tressel_pluk = 21, tressel_bowd = 22, tressel_blow = 23, tressel_flut = 24, tonewheel_organ = 25, melodica = 26,
    bagpipe = 27, electrofuse = 28, tressel_bell = 29, tressel_drum = 30, tressel_kick = 31, tressel_cymb = 32,
    tressel_snar = 33, sine = 34, triangle = 35, square = 36, sawtooth = 37, va = 38, tressel_sub = 39,
    tressel_csaw = 40, tressel_morph = 41, tressel_sawsqr = 42, tressel_fold = 43, tressel_sync = 44, tressel_x3 = 45,
    tressel_sawswarm = 46, tressel_sawcomb = 47, tressel_buzz = 48, tressel_vosm = 49, tressel_vowl = 50,
    tressel_vfof = 51, tressel_harm = 52, tressel_fm = 53, meow = 54, tressel_zpdf = 55, tressel_wtbl = 56,
    tressel_wmap = 57, tressel_wlin = 58, tressel_wtx4 = 59, replicant = 60;
}
namespace metapatch_fx {
// Numbering restarts at 0 here, so an ordinal has meaning only together with its section.
// modal_resonator is 1 in this list but 13 in metapatch_osc, and 13 here is compressor. Both
// constants are plain uint8_t, so the compiler accepts one section's ordinal where another's is
// needed.
inline constexpr uint8_t
    none = 0, modal_resonator = 1, string_resonator = 2, snare_drum = 3, formant_filter = 4, comb_filter = 5,
    filter_bank = 6, filter_svf = 7, filter_ladder = 8, simple_eq = 9, vca = 10, tremolo = 11, noise_gate = 12,
    compressor = 13, booster = 14, crossfader = 15, crossfader_drive = 16, rotary_speaker_stereo = 17,
    saturating_amplifier = 18, drive = 19, bitcrusher = 20, crossfolder = 21, ringmod = 22, xormod = 23, cmpmod = 24,
    chorus = 25, phaser = 26, pitch_shifter = 27, rotary_speaker = 28, fm_operator = 29, delay = 30, delay_sync = 31,
    pingpong_delay = 32, pingpong_delay_sync = 33, reverb = 34, granular_processor = 35;
}
namespace metapatch_mod {
// Keep these names qualified. Short ones such as min, max, time and delay can become ambiguous
// with standard library names under a using-directive, and none, reverb or type recur in other
// namespaces of this header.
inline constexpr uint8_t
    none = 0, lfo_simple = 1, lfo = 2, slow_lfo = 3, lfo_sync = 4, env_simple = 5, env = 6, slow_env = 7,
    stepsequencer = 8, euclidean_sequencer = 9, hexadecimal_sequencer = 10, envelope_follower = 11,
    timbre_follower = 12, drum_trigger = 13, xform = 14, curve = 15, quantize = 16, polarize = 17, smooth = 18,
    accumulate = 19, lut16 = 20, bouncing_ball = 21, bouncing_balls = 22, spring_damper = 23, logistic_map = 24,
    tent_map = 25, circle_map = 26, chaotic_map = 27, cellular_automaton = 28, gate_combinator = 29,
    trigger_combinator = 30, gate2trig = 31, gate_delay = 32, trigger_delay = 33, impulse = 34, count = 35, time = 36,
    delay = 37, latch = 38, min = 39, max = 40, compare = 41, clamp = 42, wrap = 43, fold = 44, lerp = 45, morph = 46,
    calculate = 47;
}

// Parameter bytes of each module (byte 0 `type` in typed sections).
namespace metapatch_general_general_param {
// No type byte here, so volume sits at byte 0. semitone and fine land on bytes 2 and 3, the same
// positions they have in the pitched osc modules, but byte 1 is color instead of pitch_source.
inline constexpr uint8_t
    volume = 0, color = 1, semitone = 2, fine = 3, glide_time = 4, glide_type = 5, tuning = 6, polyphony_mode = 7;
}
namespace metapatch_general_velocity_envelope_param {
// The max and min halves of the four stages lie four bytes apart: attack_max is 0 and attack_min
// is 4, release_max is 3 and release_min is 7. The attack level pair breaks that pattern, with its
// max and min side by side at 8 and 9.
inline constexpr uint8_t
    attack_max = 0, decay_max = 1, sustain_max = 2, release_max = 3, attack_min = 4, decay_min = 5, sustain_min = 6,
    release_min = 7, attack_lvl_max = 8, attack_lvl_min = 9, shape = 10, follow = 11;
}
namespace metapatch_general_mix_main_param {
// reverb here is byte 5 of a mix slot. It is unrelated to metapatch_general::reverb, which is slot
// 4, and to metapatch_fx::reverb, which is the type value 34.
inline constexpr uint8_t osc1 = 0, osc2 = 1, osc3 = 2, noise = 3, level = 4, reverb = 5, pan = 6, noise_source = 7;
}
namespace metapatch_general_mix_aux_param {
// The layout matches mix_main byte for byte, so one reader can serve both, and only the slot index
// (2 or 3) tells them apart. A change to one layout would break such shared reading unless the
// other changes too.
inline constexpr uint8_t osc1 = 0, osc2 = 1, osc3 = 2, noise = 3, level = 4, reverb = 5, pan = 6, noise_source = 7;
}
namespace metapatch_general_reverb_param {
// The same parameters appear in the fx reverb one byte later, because that slot starts with type
// and bus where this one starts with bypass. time is 3 here and 4 there, so the two sets of names
// are not interchangeable.
inline constexpr uint8_t bypass = 0, send = 1, dry_wet = 2, time = 3, diffusion = 4, damping = 5;
}
namespace metapatch_general_arp_param {
// enabled is the last byte, not the first. Byte 0 is mode, so a zero there says nothing about
// whether the arp is on.
inline constexpr uint8_t mode = 0, rate = 1, gate = 2, swing = 3, repeats = 4, distance = 5, offset = 6, enabled = 7;
}
namespace metapatch_general_macros_param {
// morph sits between macro11 and macro12, which breaks the simple index rule. macro1 to macro11
// are at N - 1, so macro11 is 10, but macro12 to macro14 are at N, so macro12 is 12.
inline constexpr uint8_t
    macro1 = 0, macro2 = 1, macro3 = 2, macro4 = 3, macro5 = 4, macro6 = 5, macro7 = 6, macro8 = 7, macro9 = 8,
    macro10 = 9, macro11 = 10, morph = 11, macro12 = 12, macro13 = 13, macro14 = 14;
}
namespace metapatch_general_macros2_param {
// Without a morph byte the rule N - 1 holds for all fourteen macros. macro12 is therefore 11 here,
// while byte 11 in the macros slot is morph, so a loop written for one slot misreads the tail of
// the other.
inline constexpr uint8_t
    macro1 = 0, macro2 = 1, macro3 = 2, macro4 = 3, macro5 = 4, macro6 = 5, macro7 = 6, macro8 = 7, macro9 = 8,
    macro10 = 9, macro11 = 10, macro12 = 11, macro13 = 12, macro14 = 13;
}
namespace metapatch_mappings_mapping_param {
// A destination takes two bytes to name: destination_module at 1 and destination_param at 2. The
// parameter byte cannot be interpreted without the module, since the same index means different
// things in different modules. min and max are at 4 and 5, not at 2 and 3 as in the mod modules
// that have such a pair.
inline constexpr uint8_t
    source = 0, destination_module = 1, destination_param = 2, amount = 3, min = 4, max = 5, curve = 6, smoothing = 7,
    scale = 8, sidechain = 9, sidechain_amount = 10;
}
namespace metapatch_osc_none_param {
// An empty slot has the type byte and no parameters, so bytes after it have no name to be read
// under.
inline constexpr uint8_t type = 0;
}
namespace metapatch_osc_bow_param {
// bow, wind and strike carry no pitch bytes, so their own parameters begin at byte 1. Reading byte
// 1 as pitch_source without checking the type would pick up timbre here.
inline constexpr uint8_t type = 0, timbre = 1, pressure = 2;
}
namespace metapatch_osc_wind_param {
inline constexpr uint8_t type = 0, timbre = 1, color = 2, flow = 3;
}
namespace metapatch_osc_strike_param {
inline constexpr uint8_t type = 0, timbre = 1, mallet = 2, trigger = 3;
}
namespace metapatch_osc_noise_param {
inline constexpr uint8_t type = 0;
}
namespace metapatch_osc_tressel_nois_param {
// From this module on, every osc layout starts with pitch_source, semitone and fine at bytes 1 to
// 3. Code can read the pitch the same way for all of them, and module-specific parameters start at
// byte 4.
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, resonance = 4, mode = 5;
}
namespace metapatch_osc_tressel_twnq_param {
// Differs from tressel_nois in byte 5 alone: peak_distance here, mode there. A value kept across a
// type change would be taken with the other meaning.
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, resonance = 4, peak_distance = 5;
}
namespace metapatch_osc_tressel_clkn_param {
// trigger has no common position among the osc modules. It is 6 here, 3 in strike, 7 in melodica
// and 8 in tressel_vowl, so it has to be looked up by type.
inline constexpr uint8_t
    type = 0, pitch_source = 1, semitone = 2, fine = 3, cycle_length = 4, quantization = 5, trigger = 6;
}
namespace metapatch_osc_tressel_clou_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, density = 4, randomization = 5;
}
namespace metapatch_osc_tressel_prtc_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, density = 4, randomization = 5;
}
namespace metapatch_osc_tressel_qpsk_param {
inline constexpr uint8_t
    type = 0, pitch_source = 1, semitone = 2, fine = 3, baud_rate = 4, modulation = 5, trigger = 6;
}
namespace metapatch_osc_tressel_toy_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, clock_rate = 4, bit_crushing = 5;
}
namespace metapatch_osc_corroboree_param {
// timbre and color are at 4 and 5 here, whereas wind has them at 1 and 2 because it lacks the
// pitch bytes.
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, timbre = 4, color = 5;
}
namespace metapatch_osc_modal_resonator_param {
// quality takes byte 9 and pushes trigger to 10. In string_resonator, which is otherwise the same
// up to voices, byte 9 is trigger, so treating the two layouts as equal would read a quality
// setting as a trigger.
inline constexpr uint8_t
    type = 0, pitch_source = 1, semitone = 2, fine = 3, structure = 4, brightness = 5, damping = 6, position = 7,
    voices = 8, quality = 9, trigger = 10;
}
namespace metapatch_osc_string_resonator_param {
inline constexpr uint8_t
    type = 0, pitch_source = 1, semitone = 2, fine = 3, structure = 4, brightness = 5, damping = 6, position = 7,
    voices = 8, trigger = 9;
}
namespace metapatch_osc_windora_param {
// noise and growl share positions 5 and 6 with the two sax modules, but byte 7 is am_depth here
// and color there.
inline constexpr uint8_t
    type = 0, pitch_source = 1, semitone = 2, fine = 3, loss_filter = 4, noise = 5, growl = 6, am_depth = 7,
    preset = 8;
}
namespace metapatch_osc_brass_param {
// bass_brass uses this same layout, so the type byte is what separates the two.
inline constexpr uint8_t
    type = 0, pitch_source = 1, semitone = 2, fine = 3, timbre = 4, drive = 5, growl = 6, reflection = 7;
}
namespace metapatch_osc_bass_brass_param {
inline constexpr uint8_t
    type = 0, pitch_source = 1, semitone = 2, fine = 3, timbre = 4, drive = 5, growl = 6, reflection = 7;
}
namespace metapatch_osc_flute_param {
// growl moves up to byte 4 since there is no timbre or noise before it. The brass, sax and windora
// modules have it at 6.
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, growl = 4;
}
namespace metapatch_osc_pocketsax_param {
inline constexpr uint8_t
    type = 0, pitch_source = 1, semitone = 2, fine = 3, timbre = 4, noise = 5, growl = 6, color = 7;
}
namespace metapatch_osc_cylysax_param {
inline constexpr uint8_t
    type = 0, pitch_source = 1, semitone = 2, fine = 3, timbre = 4, noise = 5, growl = 6, color = 7;
}
namespace metapatch_osc_tressel_pluk_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, damping = 4, position = 5, trigger = 6;
}
namespace metapatch_osc_tressel_bowd_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, friction = 4, position = 5;
}
namespace metapatch_osc_tressel_blow_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, pressure = 4, geometry = 5;
}
namespace metapatch_osc_tressel_flut_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, pressure = 4, geometry = 5;
}
namespace metapatch_osc_tonewheel_organ_param {
// Drawbars count from zero, so drawbarN is at 9 + N: drawbar0 is 9 and drawbar8 is 17. The step
// names in the sequencer count from one and need a different offset.
inline constexpr uint8_t
    type = 0, pitch_source = 1, semitone = 2, fine = 3, gain = 4, click_level = 5, perc_level = 6, preset = 7,
    mix = 8, drawbar0 = 9, drawbar1 = 10, drawbar2 = 11, drawbar3 = 12, drawbar4 = 13, drawbar5 = 14, drawbar6 = 15,
    drawbar7 = 16, drawbar8 = 17;
}
namespace metapatch_osc_melodica_param {
inline constexpr uint8_t
    type = 0, pitch_source = 1, semitone = 2, fine = 3, timbre = 4, color = 5, oversampling = 6, trigger = 7;
}
namespace metapatch_osc_bagpipe_param {
inline constexpr uint8_t
    type = 0, pitch_source = 1, semitone = 2, fine = 3, timbre = 4, color = 5, drone = 6, trigger = 7;
}
namespace metapatch_osc_electrofuse_param {
// feedback_pitch at byte 7 is separate from the note pitch in bytes 1 to 3.
inline constexpr uint8_t
    type = 0, pitch_source = 1, semitone = 2, fine = 3, timbre = 4, dampen = 5, feedback = 6, feedback_pitch = 7;
}
namespace metapatch_osc_tressel_bell_param {
inline constexpr uint8_t
    type = 0, pitch_source = 1, semitone = 2, fine = 3, damping = 4, inharmonicity = 5, trigger = 6;
}
namespace metapatch_osc_tressel_drum_param {
// Bytes 4 and 6 agree with tressel_bell, damping and trigger, while byte 5 changes from
// inharmonicity to brightness.
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, damping = 4, brightness = 5, trigger = 6;
}
namespace metapatch_osc_tressel_kick_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, decay = 4, tone = 5, trigger = 6;
}
namespace metapatch_osc_tressel_cymb_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, filter = 4, tone = 5;
}
namespace metapatch_osc_tressel_snar_param {
// tone is byte 4 here but byte 5 in tressel_kick and tressel_cymb, where byte 4 holds decay and
// filter.
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, tone = 4, snappy = 5, trigger = 6;
}
namespace metapatch_osc_sine_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3;
}
namespace metapatch_osc_triangle_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3;
}
namespace metapatch_osc_square_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, pulse_width = 4;
}
namespace metapatch_osc_sawtooth_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3;
}
namespace metapatch_osc_va_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, waveform = 4;
}
namespace metapatch_osc_tressel_sub_param {
// waveform wanders between modules: 6 here, 4 in va and tressel_morph, 5 in tressel_sawsqr and
// tressel_fold. Use the name from the matching namespace rather than a shared constant.
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, pwm = 4, sub = 5, waveform = 6;
}
namespace metapatch_osc_tressel_csaw_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, notch_width = 4, discontinuity_depth = 5;
}
namespace metapatch_osc_tressel_morph_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, waveform = 4, tone = 5;
}
namespace metapatch_osc_tressel_sawsqr_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, timbre = 4, waveform = 5;
}
namespace metapatch_osc_tressel_fold_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, fold = 4, waveform = 5;
}
namespace metapatch_osc_tressel_sync_param {
inline constexpr uint8_t
    type = 0, pitch_source = 1, semitone = 2, fine = 3, sync = 4, balance = 5, waveform = 6, pwm = 7;
}
namespace metapatch_osc_tressel_x3_param {
// The numbered pitches start at 2; semitone and fine at bytes 2 and 3 precede them, and there is
// no pitch1 byte.
inline constexpr uint8_t
    type = 0, pitch_source = 1, semitone = 2, fine = 3, pitch2 = 4, pitch3 = 5, waveform = 6, detune = 7;
}
namespace metapatch_osc_tressel_sawswarm_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, detune = 4, filter = 5;
}
namespace metapatch_osc_tressel_sawcomb_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, tuning = 4, feedback = 5;
}
namespace metapatch_osc_tressel_buzz_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, waveform = 4, detune = 5;
}
namespace metapatch_osc_tressel_vosm_param {
// As with the pitches of tressel_x3, numbering starts at 2, so formantN is at N + 2: formant2 is 4
// and formant3 is 5.
inline constexpr uint8_t
    type = 0, pitch_source = 1, semitone = 2, fine = 3, formant2 = 4, formant3 = 5, carrier_shape = 6;
}
namespace metapatch_osc_tressel_vowl_param {
// vowel and age match tressel_vfof at 4 and 5, which ends there; the consonant bytes and trigger
// exist in this layout and not in that one.
inline constexpr uint8_t
    type = 0, pitch_source = 1, semitone = 2, fine = 3, vowel = 4, age = 5, consonant = 6, consonant_length = 7,
    trigger = 8;
}
namespace metapatch_osc_tressel_vfof_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, vowel = 4, age = 5;
}
namespace metapatch_osc_tressel_harm_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, frequency = 4, bandwidth = 5;
}
namespace metapatch_osc_tressel_fm_param {
// The ratio is split over two bytes that are not adjacent: harmonicity_ratio at 5 and
// harmonicity_ratio_fine at 7, with topology between them.
inline constexpr uint8_t
    type = 0, pitch_source = 1, semitone = 2, fine = 3, modulation_index = 4, harmonicity_ratio = 5, topology = 6,
    harmonicity_ratio_fine = 7;
}
namespace metapatch_osc_meow_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, index = 4, feedback = 5, crossfade = 6;
}
namespace metapatch_osc_tressel_zpdf_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, cutoff = 4, waveform = 5, mode = 6;
}
namespace metapatch_osc_tressel_wtbl_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, sweep = 4, wavetable = 5;
}
namespace metapatch_osc_tressel_wmap_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, xpos = 4, ypos = 5;
}
namespace metapatch_osc_tressel_wlin_param {
// wavetable is byte 4 here and byte 5 in tressel_wtbl, where byte 4 is sweep.
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, wavetable = 4, lerp = 5;
}
namespace metapatch_osc_tressel_wtx4_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3, morph = 4, chord = 5;
}
namespace metapatch_osc_replicant_param {
inline constexpr uint8_t type = 0, pitch_source = 1, semitone = 2, fine = 3;
}
namespace metapatch_fx_none_param {
inline constexpr uint8_t type = 0;
}
namespace metapatch_fx_modal_resonator_param {
// structure to voices keep bytes 4 to 8 as in the osc version, but bus, send and dry_wet occupy
// the front. The pitch bytes therefore move from 1 to 3 up to 9 to 11, and quality from 9 to 12.
inline constexpr uint8_t
    type = 0, bus = 1, send = 2, dry_wet = 3, structure = 4, brightness = 5, damping = 6, position = 7, voices = 8,
    pitch_source = 9, semitone = 10, fine = 11, quality = 12;
}
namespace metapatch_fx_string_resonator_param {
inline constexpr uint8_t
    type = 0, bus = 1, send = 2, dry_wet = 3, structure = 4, brightness = 5, damping = 6, position = 7, voices = 8,
    pitch_source = 9, semitone = 10, fine = 11;
}
namespace metapatch_fx_snare_drum_param {
inline constexpr uint8_t type = 0, bus = 1, send = 2, dry_wet = 3, tuning = 4, buzz = 5, damping = 6, distance = 7;
}
namespace metapatch_fx_formant_filter_param {
inline constexpr uint8_t type = 0, bus = 1, send = 2, dry_wet = 3, vowel = 4, age = 5;
}
namespace metapatch_fx_comb_filter_param {
// Fx modules have no fixed place for pitch. pitch_source, semitone and fine are at 5 to 7 here and
// in fm_operator, but at 9 to 11 in the two resonators.
inline constexpr uint8_t
    type = 0, bus = 1, send = 2, dry_wet = 3, feedback = 4, pitch_source = 5, semitone = 6, fine = 7;
}
namespace metapatch_fx_filter_bank_param {
// Parameters are grouped by kind, four bands each, so band N is at 3 + N for semitone, 7 + N for
// fine, 11 + N for resonance and 15 + N for level. Band 3 uses bytes 6, 10, 14 and 18. Byte 2 is
// pitch_source, where many other fx modules have send.
inline constexpr uint8_t
    type = 0, bus = 1, pitch_source = 2, dry_wet = 3, semitone_1 = 4, semitone_2 = 5, semitone_3 = 6, semitone_4 = 7,
    fine_1 = 8, fine_2 = 9, fine_3 = 10, fine_4 = 11, resonance_1 = 12, resonance_2 = 13, resonance_3 = 14,
    resonance_4 = 15, level_1 = 16, level_2 = 17, level_3 = 18, level_4 = 19;
}
namespace metapatch_fx_filter_svf_param {
// With no send byte, dry_wet moves down to 2. filter_ladder shares this layout exactly, so cutoff
// and resonance can be read alike for both.
inline constexpr uint8_t type = 0, bus = 1, dry_wet = 2, mode = 3, cutoff = 4, resonance = 5, keyfollow = 6;
}
namespace metapatch_fx_filter_ladder_param {
inline constexpr uint8_t type = 0, bus = 1, dry_wet = 2, mode = 3, cutoff = 4, resonance = 5, keyfollow = 6;
}
namespace metapatch_fx_simple_eq_param {
inline constexpr uint8_t
    type = 0, bus = 1, send = 2, dry_wet = 3, low_pass = 4, high_pass = 5, peak = 6, peak_q = 7, peak_gain = 8;
}
namespace metapatch_fx_vca_param {
inline constexpr uint8_t type = 0, bus = 1, level = 2;
}
namespace metapatch_fx_tremolo_param {
inline constexpr uint8_t type = 0, bus = 1, speed = 2, amount = 3;
}
namespace metapatch_fx_noise_gate_param {
// Agrees with compressor up to threshold at byte 4, then diverges: attack is 5 here and 6 there,
// and lookahead is 11 here and 10 there. release happens to be 7 in both.
inline constexpr uint8_t
    type = 0, bus = 1, dry_wet = 2, sidechain = 3, threshold = 4, attack = 5, hold = 6, release = 7, hysteresis = 8,
    attenuation = 9, inverted = 10, lookahead = 11;
}
namespace metapatch_fx_compressor_param {
inline constexpr uint8_t
    type = 0, bus = 1, dry_wet = 2, sidechain = 3, threshold = 4, ratio = 5, attack = 6, release = 7, knee_width = 8,
    makeup_gain = 9, lookahead = 10;
}
namespace metapatch_fx_booster_param {
inline constexpr uint8_t type = 0, bus = 1, sensitivity = 2, boost = 3;
}
namespace metapatch_fx_crossfader_param {
inline constexpr uint8_t type = 0, bus = 1, mix = 2;
}
namespace metapatch_fx_crossfader_drive_param {
// dry_wet follows the two gains at byte 4. In the neighbouring drive and modulation effects it is
// byte 2, which is gain in this layout.
inline constexpr uint8_t type = 0, bus = 1, gain = 2, gain2 = 3, dry_wet = 4, mix = 5, oversampling = 6;
}
namespace metapatch_fx_rotary_speaker_stereo_param {
// The bus byte is called input_bus here and bus in rotary_speaker, though both are byte 1 and the
// remaining layout is the same.
inline constexpr uint8_t type = 0, input_bus = 1, speed = 2, amount = 3;
}
namespace metapatch_fx_saturating_amplifier_param {
inline constexpr uint8_t type = 0, bus = 1, dry_wet = 2, gain = 3, oversampling = 4;
}
namespace metapatch_fx_drive_param {
inline constexpr uint8_t type = 0, bus = 1, dry_wet = 2, drive = 3, oversampling = 4;
}
namespace metapatch_fx_bitcrusher_param {
inline constexpr uint8_t type = 0, bus = 1, dry_wet = 2, depth = 3, reduction = 4;
}
namespace metapatch_fx_crossfolder_param {
inline constexpr uint8_t type = 0, bus = 1, dry_wet = 2, gain = 3, gain2 = 4, fold = 5, oversampling = 6;
}
namespace metapatch_fx_ringmod_param {
// crossfolder, ringmod, xormod and cmpmod share bytes 0 to 4. After that ringmod has one extra
// byte, analog, so its oversampling is 7 while the other three have it at 6.
inline constexpr uint8_t type = 0, bus = 1, dry_wet = 2, gain = 3, gain2 = 4, boost = 5, analog = 6, oversampling = 7;
}
namespace metapatch_fx_xormod_param {
inline constexpr uint8_t type = 0, bus = 1, dry_wet = 2, gain = 3, gain2 = 4, bits = 5, oversampling = 6;
}
namespace metapatch_fx_cmpmod_param {
inline constexpr uint8_t
    type = 0, bus = 1, dry_wet = 2, gain = 3, gain2 = 4, comparison_operator = 5, oversampling = 6;
}
namespace metapatch_fx_chorus_param {
inline constexpr uint8_t
    type = 0, bus = 1, send = 2, dry_wet = 3, time = 4, feedback = 5, modulation_rate = 6, modulation_amount = 7;
}
namespace metapatch_fx_phaser_param {
inline constexpr uint8_t type = 0, bus = 1, send = 2, dry_wet = 3, rate = 4, feedback = 5;
}
namespace metapatch_fx_pitch_shifter_param {
inline constexpr uint8_t type = 0, bus = 1, send = 2, dry_wet = 3, pitch = 4, time = 5;
}
namespace metapatch_fx_rotary_speaker_param {
inline constexpr uint8_t type = 0, bus = 1, speed = 2, amount = 3;
}
namespace metapatch_fx_fm_operator_param {
inline constexpr uint8_t
    type = 0, bus = 1, modulation_index = 2, scale = 3, waveform = 4, pitch_source = 5, semitone = 6, fine = 7,
    selfmod = 8, damping = 9, through_zero = 10, oversampling = 11;
}
namespace metapatch_fx_delay_param {
// delay_sync has identical positions, so the type byte has to decide how time is to be taken.
inline constexpr uint8_t type = 0, bus = 1, send = 2, dry_wet = 3, time = 4, feedback = 5, damping = 6;
}
namespace metapatch_fx_delay_sync_param {
inline constexpr uint8_t type = 0, bus = 1, send = 2, dry_wet = 3, time = 4, feedback = 5, damping = 6;
}
namespace metapatch_fx_pingpong_delay_param {
// There is no bus byte, so send and dry_wet are one lower than in delay. balance fills byte 3,
// which brings time, feedback and damping back to 4, 5 and 6 in both.
inline constexpr uint8_t type = 0, send = 1, dry_wet = 2, balance = 3, time = 4, feedback = 5, damping = 6;
}
namespace metapatch_fx_pingpong_delay_sync_param {
inline constexpr uint8_t type = 0, send = 1, dry_wet = 2, balance = 3, time = 4, feedback = 5, damping = 6;
}
namespace metapatch_fx_reverb_param {
inline constexpr uint8_t type = 0, bus = 1, send = 2, dry_wet = 3, time = 4, diffusion = 5, damping = 6;
}
namespace metapatch_fx_granular_processor_param {
inline constexpr uint8_t
    type = 0, bus = 1, send = 2, dry_wet = 3, position = 4, size = 5, density = 6, random = 7, shape = 8,
    diffusion = 9, reverse = 10, pitch = 11, feedback = 12;
}
namespace metapatch_mod_none_param {
inline constexpr uint8_t type = 0;
}
namespace metapatch_mod_lfo_simple_param {
inline constexpr uint8_t type = 0, rate = 1;
}
namespace metapatch_mod_lfo_param {
// fade at byte 5 is missing from slow_lfo and lfo_sync, so phase and trig_out are 6 and 7 here but
// 5 and 6 there. Byte 1 is also called rate here and period in those two.
inline constexpr uint8_t type = 0, rate = 1, trigger = 2, shape = 3, variation = 4, fade = 5, phase = 6, trig_out = 7;
}
namespace metapatch_mod_slow_lfo_param {
inline constexpr uint8_t type = 0, period = 1, trigger = 2, shape = 3, variation = 4, phase = 5, trig_out = 6;
}
namespace metapatch_mod_lfo_sync_param {
inline constexpr uint8_t type = 0, period = 1, trigger = 2, shape = 3, variation = 4, phase = 5, trig_out = 6;
}
namespace metapatch_mod_env_simple_param {
inline constexpr uint8_t type = 0, attack = 1, decay = 2, sustain = 3, release = 4;
}
namespace metapatch_mod_env_param {
// gate, retrig and shape come before the stages, so attack to release are bytes 4 to 7, against 1
// to 4 in env_simple. delay and hold are stored after release, so byte order does not follow the
// order in which an envelope runs. slow_env has the same layout.
inline constexpr uint8_t
    type = 0, gate = 1, retrig = 2, shape = 3, attack = 4, decay = 5, sustain = 6, release = 7, delay = 8, hold = 9,
    hard_reset = 10, trig_out = 11;
}
namespace metapatch_mod_slow_env_param {
inline constexpr uint8_t
    type = 0, gate = 1, retrig = 2, shape = 3, attack = 4, decay = 5, sustain = 6, release = 7, delay = 8, hold = 9,
    hard_reset = 10, trig_out = 11;
}
namespace metapatch_mod_stepsequencer_param {
// stepN is at 3 + N, from step1 at 4 to step16 at 19. The same formula fits lut16, whose bytes 2
// and 3 are steps and lerp instead of trigger and reset_trigger.
inline constexpr uint8_t
    type = 0, steps = 1, trigger = 2, reset_trigger = 3, step1 = 4, step2 = 5, step3 = 6, step4 = 7, step5 = 8,
    step6 = 9, step7 = 10, step8 = 11, step9 = 12, step10 = 13, step11 = 14, step12 = 15, step13 = 16, step14 = 17,
    step15 = 18, step16 = 19;
}
namespace metapatch_mod_euclidean_sequencer_param {
inline constexpr uint8_t type = 0, beats = 1, steps = 2, trigger = 3, rotation = 4, reset_trigger = 5, trig_out = 6;
}
namespace metapatch_mod_hexadecimal_sequencer_param {
// The parts are not contiguous and cannot be reached by one offset: part1 and part2 are 1 and 2,
// part3 and part4 are 4 and 5, and part5 to part8 are 8 to 11. trigger, reset_trigger and trig_out
// fill the gaps, so a plain loop over the parts would run into them.
inline constexpr uint8_t
    type = 0, part1 = 1, part2 = 2, trigger = 3, part3 = 4, part4 = 5, reset_trigger = 6, trig_out = 7, part5 = 8,
    part6 = 9, part7 = 10, part8 = 11;
}
namespace metapatch_mod_envelope_follower_param {
inline constexpr uint8_t type = 0, input = 1, rise_time = 2, fall_time = 3, noise_floor = 4, gain = 5;
}
namespace metapatch_mod_timbre_follower_param {
// Extends the envelope_follower layout with sensitivity at byte 6; bytes 0 to 5 are the same and
// can be read by common code.
inline constexpr uint8_t
    type = 0, input = 1, rise_time = 2, fall_time = 3, noise_floor = 4, gain = 5, sensitivity = 6;
}
namespace metapatch_mod_drum_trigger_param {
inline constexpr uint8_t type = 0, input = 1, attack = 2, release = 3, threshold = 4, gain = 5, trigger_out = 6;
}
namespace metapatch_mod_xform_param {
inline constexpr uint8_t
    type = 0, input = 1, min = 2, max = 3, curve = 4, curve_type = 5, rise_time = 6, fall_time = 7;
}
namespace metapatch_mod_curve_param {
inline constexpr uint8_t type = 0, input = 1, shape = 2, amount = 3;
}
namespace metapatch_mod_quantize_param {
inline constexpr uint8_t type = 0, input = 1, steps = 2;
}
namespace metapatch_mod_polarize_param {
inline constexpr uint8_t type = 0, input = 1, polarity_change = 2;
}
namespace metapatch_mod_smooth_param {
inline constexpr uint8_t type = 0, input = 1, rise_time = 2, fall_time = 3, shape = 4, link = 5, reset_trigger = 6;
}
namespace metapatch_mod_accumulate_param {
inline constexpr uint8_t
    type = 0, input = 1, gain = 2, filter = 3, overflow_behavior = 4, reset_trigger = 5, trig_out = 6;
}
namespace metapatch_mod_lut16_param {
inline constexpr uint8_t
    type = 0, input = 1, steps = 2, lerp = 3, step1 = 4, step2 = 5, step3 = 6, step4 = 7, step5 = 8, step6 = 9,
    step7 = 10, step8 = 11, step9 = 12, step10 = 13, step11 = 14, step12 = 15, step13 = 16, step14 = 17, step15 = 18,
    step16 = 19;
}
namespace metapatch_mod_bouncing_ball_param {
inline constexpr uint8_t
    type = 0, dt = 1, restitution_coef = 2, trigger = 3, initial_height = 4, force = 5, trig_out = 6;
}
namespace metapatch_mod_bouncing_balls_param {
// release is inserted at byte 6, which moves trig_out to 7. In bouncing_ball byte 6 is trig_out,
// so the two need separate handling from there on.
inline constexpr uint8_t
    type = 0, dt = 1, restitution_coef = 2, trigger = 3, initial_height = 4, force = 5, release = 6, trig_out = 7;
}
namespace metapatch_mod_spring_damper_param {
inline constexpr uint8_t type = 0, input = 1, damping = 2, stiffness = 3;
}
namespace metapatch_mod_logistic_map_param {
inline constexpr uint8_t type = 0, reset_trigger = 1, parameter = 2, trigger = 3, bipolar = 4;
}
namespace metapatch_mod_tent_map_param {
inline constexpr uint8_t type = 0, reset_trigger = 1, parameter = 2, trigger = 3, bipolar = 4;
}
namespace metapatch_mod_circle_map_param {
inline constexpr uint8_t type = 0, reset_trigger = 1, parameter = 2, trigger = 3, omega = 4;
}
namespace metapatch_mod_chaotic_map_param {
inline constexpr uint8_t type = 0, reset_trigger = 1, equation = 2, trigger = 3, initial_value = 4;
}
namespace metapatch_mod_cellular_automaton_param {
// From byte 5 the cells alternate between cellN at 3 + 2N and cellN_out at 4 + 2N. Cell 2
// therefore uses bytes 7 and 8.
inline constexpr uint8_t
    type = 0, reset_trigger = 1, rule = 2, trigger = 3, initial_state = 4, cell1 = 5, cell1_out = 6, cell2 = 7,
    cell2_out = 8, cell3 = 9, cell3_out = 10;
}
namespace metapatch_mod_gate_combinator_param {
// Operators come before their inputs: opN is at 2N and inputN at 2N + 1, so op3 is 6 and input3 is
// 7. trigger_combinator uses the same positions, with trigger_out in place of gate_out.
inline constexpr uint8_t type = 0, gate_out = 1, op1 = 2, input1 = 3, op2 = 4, input2 = 5, op3 = 6, input3 = 7;
}
namespace metapatch_mod_trigger_combinator_param {
inline constexpr uint8_t type = 0, trigger_out = 1, op1 = 2, input1 = 3, op2 = 4, input2 = 5, op3 = 6, input3 = 7;
}
namespace metapatch_mod_gate2trig_param {
inline constexpr uint8_t type = 0, gate = 1, trigger_out_rising = 2, trigger_out_falling = 3;
}
namespace metapatch_mod_gate_delay_param {
inline constexpr uint8_t type = 0, gate = 1, time = 2;
}
namespace metapatch_mod_trigger_delay_param {
inline constexpr uint8_t type = 0, trigger = 1, time = 2;
}
namespace metapatch_mod_impulse_param {
inline constexpr uint8_t type = 0, input = 1, trigger = 2, fall_time = 3;
}
namespace metapatch_mod_count_param {
inline constexpr uint8_t type = 0, trigger = 1, steps = 2, wrap = 3, reset = 4, trig_out = 5;
}
namespace metapatch_mod_time_param {
inline constexpr uint8_t type = 0, trigger = 1, time = 2, trig_out = 3;
}
namespace metapatch_mod_delay_param {
inline constexpr uint8_t type = 0, input = 1, time = 2;
}
namespace metapatch_mod_latch_param {
// min and max share these positions, which puts trigger at byte 2. In count, time and
// trigger_delay it is byte 1, where these three have input.
inline constexpr uint8_t type = 0, input = 1, trigger = 2;
}
namespace metapatch_mod_min_param {
inline constexpr uint8_t type = 0, input = 1, trigger = 2;
}
namespace metapatch_mod_max_param {
inline constexpr uint8_t type = 0, input = 1, trigger = 2;
}
namespace metapatch_mod_compare_param {
// The high threshold comes before the low one, and the trigger outputs follow the same order, at 6
// and 7. This is the reverse of the min then max order in clamp, wrap and fold.
inline constexpr uint8_t
    type = 0, input = 1, threshold_high = 2, threshold_low = 3, gate_out = 4, gate_op = 5, trig_out_high = 6,
    trig_out_low = 7;
}
namespace metapatch_mod_clamp_param {
inline constexpr uint8_t type = 0, input = 1, min = 2, max = 3;
}
namespace metapatch_mod_wrap_param {
inline constexpr uint8_t type = 0, input = 1, min = 2, max = 3;
}
namespace metapatch_mod_fold_param {
inline constexpr uint8_t type = 0, input = 1, min = 2, max = 3;
}
namespace metapatch_mod_lerp_param {
inline constexpr uint8_t type = 0, input_begin = 1, input_end = 2, lerp = 3;
}
namespace metapatch_mod_morph_param {
// valueN is at 3 + N, so value1 is 4 and value4 is 7. Four values go with two stop bytes, so the
// indices of stops and values do not pair up.
inline constexpr uint8_t type = 0, stop1 = 1, stop2 = 2, lerp = 3, value1 = 4, value2 = 5, value3 = 6, value4 = 7;
}
namespace metapatch_mod_calculate_param {
// Inputs and operators alternate, with inputN at 2N - 1 and opN at 2N. Four inputs need three
// operators, so the layout ends with input4 at 7. The gate combinator differs in starting with an
// operator, so its input1 is 3 rather than 1.
inline constexpr uint8_t type = 0, input1 = 1, op1 = 2, input2 = 3, op2 = 4, input3 = 5, op3 = 6, input4 = 7;
}

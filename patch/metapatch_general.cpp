// The general modules (one fixed module per general slot) and the mapping module that fills every
// mapping slot. General and mapping modules are never stored by id, so their stable id is unused.

#include "patch/metapatch.h"
#include "patch/metapatch_cost.h"
#include "patch/metapatch_modules.h"
#include "patch/metapatch_rows.h"
#include "patch/metapatch_types.h"

#include <iterator>

namespace {

// Parameter rows: key, name, short name, description, randomisable, display position, value type,
// default byte. Row k is byte k; the panel layout follows from the display positions.
// Target entries below 32 are bytes, 32 + k is extra target k.

// general
constexpr auto general_params = metapatch_module_params(metapatch_general::general, {
    {"volume", "Volume", "VOLUME", "The volume of the entire patch", 0, 4, &metapatch_type_volume, 127},
    {"color", "Patch color", "COLOR", "The color of the front panel lights and editor when the patch is selected", 0, 5, &metapatch_type_color, 0},
    {"semitone", "Pitch (semitones)", "SEMI", "The global pitch correction on the controller", 0, 2, &metapatch_type_pitch_semitone, 64},
    {"fine", "Pitch (fine)", "FINE", "The global pitch correction on the controller", 0, 3, &metapatch_type_pitch_fine, 64},
    {"glide_time", "Glide time", "GLIDE", "The time taken to smoothly transition between two notes", 0, 0, &metapatch_type_glide_time, 0},
    {"glide_type", "Glide type", "TYPE", "The kind of smooth transition between notes to use", 0, 1, &metapatch_type_glide_type, 1},
    {"tuning", "Tuning", "TUNING", "The tuning to use for this patch", 0, 6, &metapatch_type_tuning, 0},
    {"polyphony_mode", "Polyphony mode", "MODE", "The polyphony mode to use for this patch", 0, 7, &metapatch_type_polyphony_mode, 0},
});
// Cells follow the display positions, not the byte order. Here the panel runs glide_time,
// glide_type, semitone, fine, volume, color, tuning, polyphony_mode, which is bytes 4, 5, 2, 3, 0,
// 1, 6, 7. To move a control on the panel, change its position number; moving its row would change
// its byte and with it the meaning of a patch's stored values.
constexpr auto general_layout = metapatch_layout(general_params);
// An entry's value picks the destination, not its place in the list: 32 is 32 + 0, so the first
// extra target, while 0, 2, 3 and 4 are parameter bytes. Color, glide_type, tuning and
// polyphony_mode (bytes 1, 5, 6 and 7) are left out and so cannot be modulated. A row inserted
// above shifts the later bytes, and these numbers must then follow.
constexpr uint8_t general_targets[] = {32, 0, 2, 3, 4}; // expression, volume, semitone, fine, glide_time
// An extra target is a modulation destination with no parameter byte behind it, so it has no
// default, no panel cell and no row above. Its index gives its target number: expression is entry
// 0 and is reached as 32. Putting another entry before it would turn the existing 32 into that new
// one.
constexpr metapatch_extra_target_t general_extra_targets[] = {
    {"expression", "OSC Expression", "Expr", nullptr, &metapatch_type_default},
};

// velocity_envelope
constexpr auto velocity_envelope_params = metapatch_module_params(metapatch_general::velocity_envelope, {
    {"attack_max", "Attack time (MaxVel)", "ATTACK", "The time needed to go from 0 to 1 in the attack phase", 0, 0, &metapatch_type_envelope_time, 0},
    {"decay_max", "Decay time (MaxVel)", "DECAY", "The time needed to go from 1 to the sustain level in the decay phase", 0, 1, &metapatch_type_envelope_time, 0},
    {"sustain_max", "Sustain level (MaxVel)", "SUSTAIN", "The output level during the sustain phase", 0, 2, &metapatch_type_default, 127},
    {"release_max", "Release time (MaxVel)", "RELEASE", "The time needed to go from the sustain level to 0 in the release phase", 0, 3, &metapatch_type_envelope_time, 0},
    {"attack_min", "Attack time (MinVel)", "ATTACK", "The time needed to go from 0 to 1 in the attack phase", 0, 4, &metapatch_type_envelope_time, 0},
    {"decay_min", "Decay time (MinVel)", "DECAY", "The time needed to go from 1 to the sustain level in the decay phase", 0, 5, &metapatch_type_envelope_time, 0},
    {"sustain_min", "Sustain level (MinVel)", "SUSTAIN", "The output level during the sustain phase", 0, 6, &metapatch_type_default, 1},
    {"release_min", "Release time (MinVel)", "RELEASE", "The time needed to go from the sustain level to 0 in the release phase", 0, 7, &metapatch_type_envelope_time, 0},
    {"attack_lvl_max", "Attack level (MaxVel)", "ATKLVL^", "The output level at the end of the attack phase", 0, 8, &metapatch_type_default, 127},
    {"attack_lvl_min", "Attack level (MinVel)", "ATKLVL_", "The output level at the end of the attack phase", 0, 9, &metapatch_type_default, 127},
    {"shape", "Shape", "SHAPE", "The shape of the envelope (Log -> Lin -> Exp)", 0, 10, &metapatch_type_envelope_shape, 64},
    {"follow", "Velocity follow", "V.FOLLOW", "Follow the controller's velocity, or use a fixed velocity", 0, 11, &metapatch_type_velenv_follow, 0},
});
// Positions equal byte numbers here, so the twelve controls appear in row order. The MaxVel set
// (bytes 0 to 3) and the MinVel set (bytes 4 to 7) have the same order, so a MinVel byte is its
// MaxVel partner plus 4. The defaults of the two sets differ just in sustain, 127 against 1, and
// the two attack levels both default to 127.
constexpr auto velocity_envelope_layout = metapatch_layout(velocity_envelope_params);
// Targets:
//   attack_max, decay_max, sustain_max, release_max, attack_min, decay_min, sustain_min, release_min,
//   attack_lvl_max, attack_lvl_min, shape
constexpr uint8_t velocity_envelope_targets[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// Each entry is a heading, its first cell and its number of cells, counted in display positions
// and not in bytes. The runs 0 to 3, 4 to 7 and 8 to 11 cover the twelve cells without gap or
// overlap. "Other" therefore holds both attack levels, shape and follow, though follow (byte 11)
// is not a target.
constexpr metapatch_group_t velocity_envelope_groups[] = {
    {"At max. velocity", 0, 4},
    {"At min. velocity", 4, 4},
    {"Other", 8, 4},
};

// mix_main
constexpr auto mix_main_params = metapatch_module_params(metapatch_general::mix_main, {
    {"osc1", "OSC1 Level", "OSC1", "The level of OSC1 sent to the Main bus", 0, 0, &metapatch_type_volume, 127},
    {"osc2", "OSC2 Level", "OSC2", "The level of OSC2 sent to the Main bus", 0, 1, &metapatch_type_volume, 127},
    {"osc3", "OSC3 Level", "OSC3", "The level of OSC3 sent to the Main bus", 0, 2, &metapatch_type_volume, 127},
    {"noise", "Audio input Level", "AUDIO.IN", "The level of the audio input sent to the Main bus", 0, 3, &metapatch_type_volume, 0},
    {"level", "Level", "LEVEL", "The output level of the Main bus", 0, 4, &metapatch_type_volume, 127},
    {"reverb", "Reverb Send", "REVERB", "The level of the Main bus sent to the reverb", 0, 5, &metapatch_type_default, 127},
    {"pan", "Pan", "PAN", "The balance of the Main bus output to the left and right channels", 0, 6, &metapatch_type_pan, 64},
    {"noise_source", "Audio input Source", "AIN.SRC", "An external source for the audio input", 0, 7, &metapatch_type_noise_source, 0},
});
// Byte and cell are the same number for these rows. The four input levels come first, then the
// three output controls, then noise_source at cell 7. The group table below relies on that order,
// so a change of position here needs a matching change of its runs.
constexpr auto mix_main_layout = metapatch_layout(mix_main_params);
// The source selector noise_source (byte 7) is left out: it chooses an input and is not a level to
// modulate. The audio input level at byte 3 is still a destination, so its amount can be modulated
// while its source stays as set.
constexpr uint8_t mix_main_targets[] = {0, 1, 2, 3, 4, 5, 6}; // osc1, osc2, osc3, noise, level, reverb, pan
// Cells 0 to 3 are the levels going into the bus, and cells 4 to 6 are level, reverb and pan. The
// second number is a count and not an end, so {4, 3} stops at cell 6 and noise_source at cell 7
// stands outside both groups.
constexpr metapatch_group_t mix_main_groups[] = {
    {"Input", 0, 4},
    {"Output", 4, 3},
};

// mix_aux
constexpr auto mix_aux_params = metapatch_module_params(metapatch_general::mix_aux, {
    {"osc1", "OSC1 Level", "OSC1", "The level of OSC1 sent to the Aux bus", 0, 0, &metapatch_type_volume, 127},
    {"osc2", "OSC2 Level", "OSC2", "The level of OSC2 sent to the Aux bus", 0, 1, &metapatch_type_volume, 127},
    {"osc3", "OSC3 Level", "OSC3", "The level of OSC3 sent to the Aux bus", 0, 2, &metapatch_type_volume, 127},
    {"noise", "Audio input Level", "AUDIO.IN", "The level of the audio input sent to the Aux bus", 0, 3, &metapatch_type_volume, 0},
    {"level", "Level", "LEVEL", "The output level of the Aux bus", 0, 4, &metapatch_type_volume, 0},
    {"reverb", "Reverb Send", "REVERB", "The level of the Aux bus sent to the reverb", 0, 5, &metapatch_type_default, 0},
    {"pan", "Pan", "PAN", "The balance of the Aux bus output to the left and right channels", 0, 6, &metapatch_type_pan, 64},
    {"noise_source", "Audio input Source", "AIN.SRC", "An external source for the audio input", 0, 7, &metapatch_type_noise_source, 0},
});
// The Aux rows match the Main rows in key, order, position and value type, so a byte means the
// same control on either bus. The defaults differ in two places: level and reverb are 0 here and
// 127 on Main. A default patch thus mixes the oscillators into Aux but has its output level at 0.
constexpr auto mix_aux_layout = metapatch_layout(mix_aux_params);
// These are the same numbers as for the Main bus because the rows have the same order. The list is
// separate, though, so a row added to just one of the mixers needs its own target list checked and
// leaves the other one as it is.
constexpr uint8_t mix_aux_targets[] = {0, 1, 2, 3, 4, 5, 6}; // osc1, osc2, osc3, noise, level, reverb, pan
// The runs repeat those of the Main bus, with noise_source at cell 7 again outside both groups.
// The record takes its count from std::size, so a group can be added here without touching the
// record.
constexpr metapatch_group_t mix_aux_groups[] = {
    {"Input", 0, 4},
    {"Output", 4, 3},
};

// reverb
constexpr auto reverb_params = metapatch_module_params(metapatch_general::reverb, {
    {"bypass", "Bypass", "BYPASS", "Whether to bypass the reverb, freeing computing resources", 0, 0, &metapatch_type_boolean, 0},
    {"send", "Send", "SEND", "The level of input", 0, 2, &metapatch_type_default, 13},
    {"dry_wet", "Dry/wet", "DRY/WET", "The balance between the pre-effect (dry) and post-effect (wet) signals", 0, 3, &metapatch_type_fx_dry_wet, 32},
    {"time", "Time", "TIME", "The amount of reverberation time", 1, 4, &metapatch_type_default, 38},
    {"diffusion", "Diffusion", "DIFF", "The density of the reverberation", 1, 5, &metapatch_type_default, 64},
    {"damping", "Damping", "DAMPING", "The amount of damping", 1, 6, &metapatch_type_default, 64},
});
// Bypass sits at cell 0 and cell 1 is left empty, so from send on the cell is the byte plus one:
// send is byte 1 at cell 2, and damping is byte 5 at cell 6. Time, diffusion and damping are
// marked randomisable, while bypass, send and dry_wet keep their values when a patch is
// randomised.
constexpr auto reverb_layout = metapatch_layout(reverb_params);
// These are bytes, not cells: time is 3 here although it is shown at cell 4. Bypass (byte 0) is
// left out, so modulation cannot switch the reverb on or off.
constexpr uint8_t reverb_targets[] = {1, 2, 3, 4, 5}; // send, dry_wet, time, diffusion, damping

// arp
constexpr auto arp_params = metapatch_module_params(metapatch_general::arp, {
    {"mode", "Mode", "MODE", "The pattern used to arpeggiate the notes played from the controller", 0, 0, &metapatch_type_arpeggiator_mode, 0},
    {"rate", "Rate", "RATE", "The speed at which to arpeggiate", 0, 1, &metapatch_type_arpeggiator_time, 6},
    {"gate", "Gate", "GATE", "The relative amount of time each arpeggiated note is heard", 0, 2, &metapatch_type_arpeggiator_gate, 32},
    {"swing", "Swing", "SWING", "The amount of asymmetry in the length of two consecutive notes", 0, 3, &metapatch_type_arpeggiator_swing, 64},
    {"repeats", "Repeats", "REPEAT", "The number of times the pattern is repeated, each time shifted by the distance", 0, 4, &metapatch_type_arpeggiator_repeats, 1},
    {"distance", "Distance", "DISTANCE", "The amount of semitones to shift the pattern at each repeat", 0, 5, &metapatch_type_pitch_semitone, 76},
    {"offset", "Offset", "OFFSET", "Sets the first note played in the pattern, rotating the arpeggio", 0, 6, &metapatch_type_arpeggiator_offset, 64},
    {"enabled", "Arpeggiator enabled", "Enabled", "Use the arpeggiator output in place of the direct controller input", 0, 7, &metapatch_type_arpeggiator_enabled, 0},
});
// Cells equal bytes, from mode at 0 to enabled at 7, and the record has no groups. Distance shares
// its value type with the general module's semitone row. Its default of 76 lies 12 above that
// row's default of 64.
constexpr auto arp_layout = metapatch_layout(arp_params);
// Just three of the eight bytes are open to modulation. Mode, rate, repeats, offset and enabled
// (bytes 0, 1, 4, 6 and 7) stay as the patch sets them, so the list jumps from 3 to 5.
constexpr uint8_t arp_targets[] = {2, 3, 5}; // gate, swing, distance

// macros
constexpr auto macros_params = metapatch_module_params(metapatch_general::macros, {
    {"macro1", "Timbre", "TIMBRE", nullptr, 0, 0, &metapatch_type_macro, 0},
    {"macro2", "Color", "COLOR", nullptr, 0, 1, &metapatch_type_macro, 0},
    {"macro3", "Chaos", "CHAOS", nullptr, 0, 2, &metapatch_type_macro, 0},
    {"macro4", "Position", "POS", nullptr, 0, 3, &metapatch_type_macro, 0},
    {"macro5", "Geometry", "GEOM", nullptr, 0, 4, &metapatch_type_macro, 0},
    {"macro6", "Material", "MATER", nullptr, 0, 5, &metapatch_type_macro, 0},
    {"macro7", "Decay", "DECAY", nullptr, 0, 6, &metapatch_type_macro, 0},
    {"macro8", "Resonate", "RESO", nullptr, 0, 8, &metapatch_type_macro, 0},
    {"macro9", "Drive", "DRIVE", nullptr, 0, 9, &metapatch_type_macro, 0},
    {"macro10", "Body", "BODY", nullptr, 0, 10, &metapatch_type_macro, 0},
    {"macro11", "Space", "SPACE", nullptr, 0, 11, &metapatch_type_macro, 0},
    {"morph", "Morph", "MORPH", "A continuous interpolation between Matrix and Matrix Alt.", 0, 12, &metapatch_type_default, 0},
    {"macro12", "Source 2", "SRC2", nullptr, 0, 13, &metapatch_type_macro, 0},
    {"macro13", "FX 1", "FX1", nullptr, 0, 14, &metapatch_type_macro, 0},
    {"macro14", "FX 2", "FX2", nullptr, 0, 15, &metapatch_type_macro, 0},
});
// Rows 0 to 6 sit at the cell of their byte. Cell 7 is empty, so from macro8 on the cell is the
// byte plus one: macro8 is byte 7 at cell 8, morph is byte 11 at cell 12 and macro14 is byte 14 at
// cell 15. The group runs below count cells and must not be read as bytes.
constexpr auto macros_layout = metapatch_layout(macros_params);
// The macros themselves are not destinations; of the stored bytes, just morph (11) is. The other
// four entries are extra targets, 32 + 0 to 32 + 3, in the order of the table further down. Morph
// moved from its row would need the 11 changed as well.
constexpr uint8_t macros_targets[] = {11, 32, 33, 34, 35}; // morph, out1, out2, out3, out4
// Kept as they stand: each run from "Diffuse" on begins one cell before the macros it names
// ("Diffuse" on the empty cell 7, "Global" on the Space macro at cell 11), and the macro at cell 15
// belongs to no group.
constexpr metapatch_group_t macros_groups[] = {
    {"Excite", 0, 4},
    {"Vibrate", 4, 3},
    {"Diffuse", 7, 4},
    {"Global", 11, 4},
};
// The order fixes the numbers: out1 is 32 and out4 is 35. Extra targets are counted per module, so
// 32 means out1 here but expression in the general module, and a target number has no meaning
// without its module. A new output belongs at the end, so that the existing numbers stay put.
constexpr metapatch_extra_target_t macros_extra_targets[] = {
    {"out1", "CC Out 1", "CCOut1", nullptr, &metapatch_type_default},
    {"out2", "CC Out 2", "CCOut2", nullptr, &metapatch_type_default},
    {"out3", "CC Out 3", "CCOut3", nullptr, &metapatch_type_default},
    {"out4", "CC Out 4", "CCOut4", nullptr, &metapatch_type_default},
};

// macros2
constexpr auto macros2_params = metapatch_module_params(metapatch_general::macros2, {
    {"macro1", "Timbre", "TIMBRE", nullptr, 0, 0, &metapatch_type_macro, 0},
    {"macro2", "Color", "COLOR", nullptr, 0, 1, &metapatch_type_macro, 0},
    {"macro3", "Chaos", "CHAOS", nullptr, 0, 2, &metapatch_type_macro, 0},
    {"macro4", "Position", "POS", nullptr, 0, 3, &metapatch_type_macro, 0},
    {"macro5", "Geometry", "GEOM", nullptr, 0, 4, &metapatch_type_macro, 0},
    {"macro6", "Material", "MATER", nullptr, 0, 5, &metapatch_type_macro, 0},
    {"macro7", "Decay", "DECAY", nullptr, 0, 6, &metapatch_type_macro, 0},
    {"macro8", "Resonate", "RESO", nullptr, 0, 8, &metapatch_type_macro, 0},
    {"macro9", "Drive", "DRIVE", nullptr, 0, 9, &metapatch_type_macro, 0},
    {"macro10", "Body", "BODY", nullptr, 0, 10, &metapatch_type_macro, 0},
    {"macro11", "Space", "SPACE", nullptr, 0, 11, &metapatch_type_macro, 0},
    {"macro12", "Source 2", "SRC2", nullptr, 0, 13, &metapatch_type_macro, 0},
    {"macro13", "FX 1", "FX1", nullptr, 0, 14, &metapatch_type_macro, 0},
    {"macro14", "FX 2", "FX2", nullptr, 0, 15, &metapatch_type_macro, 0},
});
// Morph is missing here, which leaves cell 12 empty beside the empty cell 7, so each macro keeps
// the cell it has in the first matrix. The bytes do not line up to the end: macro1 to macro11 are
// bytes 0 to 10 in both, but macro12 is byte 11 here and 12 there, and macro14 is 13 against 14.
// Pair the two matrices by key or cell, not by byte. The record gives this module no targets.
constexpr auto macros2_layout = metapatch_layout(macros2_params);
// Kept as they stand: each run from "Diffuse" on begins one cell before the macros it names
// ("Diffuse" on the empty cell 7, "Global" on the Space macro at cell 11), and the macro at cell 15
// belongs to no group.
constexpr metapatch_group_t macros2_groups[] = {
    {"Excite", 0, 4},
    {"Vibrate", 4, 3},
    {"Diffuse", 7, 4},
    {"Global", 11, 4},
};

// mapping
constexpr auto mapping_params = metapatch_module_params(metapatch_mappings::mapping, {
    {"source", "Source", "FROM", "The value that will be used to modulate a parameter", 0, 0, &metapatch_type_value_source, 0},
    {"destination_module", "Destination module", "TO", "The module where the destination parameter is to be found", 0, 1, &metapatch_type_module_list, 0},
    {"destination_param", "Destination parameter", "TO.PARAM", "The parameter to be modulated", 0, 2, &metapatch_type_param, 0},
    {"amount", "Amount", "AMOUNT", "The amount by which the source modulates the destination parameter", 1, 3, &metapatch_type_mapping_amount, 127},
    {"min", "Minimum value", "MIN", "The minimum source value", 0, 4, &metapatch_type_default, 0},
    {"max", "Maximum value", "MAX", "The maximum source value", 0, 5, &metapatch_type_default, 127},
    {"curve", "Curve amount", "CURVE", "The amount of curvature to apply to the source value", 0, 6, &metapatch_type_bidirectional, 64},
    {"smoothing", "Smoothing amount", "SMOOTH", "The amount of smoothing to apply to the source value", 0, 7, &metapatch_type_glide_time, 0},
    {"scale", "Scale", "SCALE", "The scale of the mapping amount", 1, 8, &metapatch_type_default, 127},
    {"sidechain", "Sidechain", "SIDE", "A value that can be used to modulate the amount", 0, 9, &metapatch_type_value_source, 0},
    {"sidechain_amount", "Sidechain amount", "SIDE.AMT", "How much the sidechain modulates the amount", 0, 10, &metapatch_type_mapping_amount, 64},
});
// Cells equal bytes 0 to 10. The rows that choose something (source, destination_module,
// destination_param and sidechain) are left out of the target list below, while the seven numeric
// ones are in it, so one mapping can modulate the amount or range of another. Amount defaults to
// 127 but sidechain_amount to 64, though both share a value type.
constexpr auto mapping_layout = metapatch_layout(mapping_params);
// Targets: amount, min, max, curve, smoothing, scale, sidechain_amount
constexpr uint8_t mapping_targets[] = {3, 4, 5, 6, 7, 8, 10};

} // namespace

// Module records: key, name, short name, description; groups, flag, fixed cost (percent), cost hook,
// layout; section, ordinal, reserved, stable id; parameters, targets, extra targets.
// A module with a cost hook has a fixed cost of 0: the hook alone gives its cost.
constinit const metapatch_module_t metapatch_section_general_module[8] = {
    {"general", "Patch", "PATCH", "Global patch parameters",
     nullptr, 0, 0, 7.6f, nullptr, general_layout.data(), patch_section_general, 0, 0, metapatch_no_stable_id,
     general_params.data(), general_params.size(),
     general_targets, std::size(general_targets),
     general_extra_targets, std::size(general_extra_targets)},
    {"velocity_envelope", "Velocity envelope", "VELENV", "The envelope used to create the Expression signal from MIDI velocity, when expression or breath control are absent",
     velocity_envelope_groups, std::size(velocity_envelope_groups), 0, 0.0f, nullptr, velocity_envelope_layout.data(), patch_section_general, 1, 0, metapatch_no_stable_id,
     velocity_envelope_params.data(), velocity_envelope_params.size(),
     velocity_envelope_targets, std::size(velocity_envelope_targets),
     nullptr, 0},
    {"mix_main", "Mix (Main bus)", "MAIN", "The mixer for the Main bus",
     mix_main_groups, std::size(mix_main_groups), 0, 0.0f, nullptr, mix_main_layout.data(), patch_section_general, 2, 0, metapatch_no_stable_id,
     mix_main_params.data(), mix_main_params.size(),
     mix_main_targets, std::size(mix_main_targets),
     nullptr, 0},
    {"mix_aux", "Mix (Aux bus)", "AUX", "The mixer for the Aux bus",
     mix_aux_groups, std::size(mix_aux_groups), 0, 0.0f, nullptr, mix_aux_layout.data(), patch_section_general, 3, 0, metapatch_no_stable_id,
     mix_aux_params.data(), mix_aux_params.size(),
     mix_aux_targets, std::size(mix_aux_targets),
     nullptr, 0},
    {"reverb", "Reverb", "VERB", "The reverb effect at the end of the signal chain",
     nullptr, 0, 0, 0.0f, metapatch_section_general_module_reverb_cpu_load, reverb_layout.data(), patch_section_general, 4, 0, metapatch_no_stable_id,
     reverb_params.data(), reverb_params.size(),
     reverb_targets, std::size(reverb_targets),
     nullptr, 0},
    {"arp", "Arpeggiator", "ARP", "Turns polyphonic note input into arpeggios",
     nullptr, 0, 0, 0.0f, nullptr, arp_layout.data(), patch_section_general, 5, 0, metapatch_no_stable_id,
     arp_params.data(), arp_params.size(),
     arp_targets, std::size(arp_targets),
     nullptr, 0},
    {"macros", "Matrix", "MTX", "Macros presented in the matrix",
     macros_groups, std::size(macros_groups), 0, 0.0f, nullptr, macros_layout.data(), patch_section_general, 6, 0, metapatch_no_stable_id,
     macros_params.data(), macros_params.size(),
     macros_targets, std::size(macros_targets),
     macros_extra_targets, std::size(macros_extra_targets)},
    {"macros2", "Matrix (alt.)", "MTXalt", "Alternate version of the matrix (for morphing)",
     macros2_groups, std::size(macros2_groups), 0, 0.0f, nullptr, macros2_layout.data(), patch_section_general, 7, 0, metapatch_no_stable_id,
     macros2_params.data(), macros2_params.size(),
     nullptr, 0,
     nullptr, 0},
};

// One record is enough because the mapping slots share a single module, hence ordinal 0 and an
// array of one. The description and the group table are null, so a reader must allow for both. The
// record holds pointers to the tables above, which have static storage and stay valid for the
// whole run, and constinit makes the compiler reject any initialiser that would need to run at
// startup.
constinit const metapatch_module_t metapatch_section_mappings_module[1] = {
    {"mapping", "Mapping", "MAPPING", nullptr,
     nullptr, 0, 0, 0.0f, metapatch_section_mappings_module_mapping_cpu_load, mapping_layout.data(), patch_section_mappings, 0, 0, metapatch_no_stable_id,
     mapping_params.data(), mapping_params.size(),
     mapping_targets, std::size(mapping_targets),
     nullptr, 0},
};

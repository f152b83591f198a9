// Keys: polyphonic organs, electric and toy pianos, clavinets and synth keys, auditioned at C4
// (note 60). Macro 1 changes the tone, macro 13 and 14 the speaker or tremolo. The struck and
// plucked keys answer the touch, louder and, through the velocity envelope on a cutoff, an index or
// an overtone's level, brighter; the tonewheel organs and the harpsichord sound alike at every
// velocity, as the instruments do.

#include "tools/factory_bank/recipe_modules.h"

namespace factory_bank {

namespace {

// A struck key's touch: the velocity envelope's attack rises to `peak` of full at the softest
// velocity (to full at the hardest), about 11 dB lower; the recipes' soft sustain keeps the same
// share of the sustain, so that a softer note rings lower all through its decay.
constexpr int soft_peak = 56;
module_t struck(int peak = soft_peak) { return general("velocity_envelope", {{"attack_lvl_min", peak}}); }

// Why the tonewheel organs sound alike at every velocity, and an octave below the key.
constexpr const char* tonewheel_touch = "a tonewheel organ's keys are switches, alike however they are struck";
constexpr const char* sixteen_foot = "its 16' drawbar sounds the octave below the key, as on a tonewheel organ";

// The organ's seven topmost wheels sound a fifth over the wheel an octave below them, a fourth under
// the octave the other wheels keep: from about G5 up the short drawbars that reach them pull the
// heard pitch off the key (Gospel Full read two octaves low at F#6). The drawbar fades out between
// notes 79 and 90; the Drive goes down a little with it, to keep the held offset at F#2 under -40 dBFS.
mapping_t top_fade(const char* drawbar) {
  return {"pitch", to_osc(0, drawbar), 0, {{"min", 79}, {"max", 90}}};
}

} // namespace

recipes_t recipes_keys() {
  return {
      // The organ's gain below its default: driven harder, it and the rotary speaker leave an offset.
      touchless(tonewheel_touch, interval(-12, sixteen_foot,
      {"Drawbar Classic",
       {amp(0, 0, 127, 12, 127), reverb(20, 40, 24),
        osc(0, "tonewheel_organ", {{"gain", 60}, {"mix", 127}, {"drawbar0", 127}, {"drawbar1", 127}, {"drawbar2", 127},
                                   {"drawbar3", 0}, {"drawbar4", 0}, {"drawbar5", 0}, {"drawbar6", 0}, {"drawbar7", 0},
                                   {"drawbar8", 0}}),
        fx(1, "rotary_speaker", {{"speed", 30}, {"amount", 80}})},
       {macro(1, to_osc(0, "drawbar5")), macro(2, to_osc(0, "drawbar8")), macro(9, to_osc(0, "gain")),
        macro(13, to_fx(1, "speed")), macro(14, to_fx(1, "amount"), 0)}})),

      touchless(tonewheel_touch, interval(-12, sixteen_foot,
      {"Jazz Perc Organ",
       {amp(0, 0, 127, 12, 127), reverb(22, 40, 24),
        osc(0, "tonewheel_organ", {{"mix", 127}, {"drawbar0", 127}, {"drawbar1", 127}, {"drawbar2", 0}, {"drawbar3", 0},
                                   {"drawbar4", 0}, {"drawbar5", 0}, {"drawbar6", 0}, {"drawbar7", 0}, {"drawbar8", 0},
                                   {"perc_level", 120}, {"click_level", 60}}),
        fx(0, "rotary_speaker_stereo", {{"speed", 20}, {"amount", 60}})},
       {macro(1, to_osc(0, "drawbar2")), macro(2, to_osc(0, "drawbar3")), macro(6, to_osc(0, "drawbar6")),
        macro(13, to_fx(0, "speed")), macro(14, to_fx(0, "amount"), 0)}})),

      touchless(tonewheel_touch, interval(-12, sixteen_foot,
      {"Gospel Full",
       {amp(0, 0, 127, 14, 127), reverb(24, 44, 26),
        osc(0, "tonewheel_organ", {{"mix", 127}, {"drawbar0", 127}, {"drawbar1", 127}, {"drawbar2", 127},
                                   {"drawbar3", 127}, {"drawbar4", 96}, {"drawbar5", 96}, {"drawbar6", 64},
                                   {"drawbar7", 64}, {"drawbar8", 127}, {"gain", 80}}),
        fx(0, "drive", {{"dry_wet", 40}, {"drive", 46}}),
        fx(1, "rotary_speaker_stereo", {{"speed", 100}, {"amount", 70}})},
       {macro(1, to_osc(0, "drawbar8"), 0), macro(9, to_fx(0, "drive")), macro(6, to_osc(0, "drawbar3"), 0),
        macro(13, to_fx(1, "speed"), 0), macro(14, to_fx(0, "dry_wet")), top_fade("drawbar4"), top_fade("drawbar5"),
        top_fade("drawbar6"), top_fade("drawbar7"), top_fade("drawbar8")}})),

      touchless(tonewheel_touch,
      {"Flute Stop",
       {amp(6, 0, 127, 20, 127), reverb(30, 56, 30),
        osc(0, "tonewheel_organ", {{"mix", 127}, {"drawbar0", 0}, {"drawbar1", 0}, {"drawbar2", 127}, {"drawbar3", 64},
                                   {"drawbar4", 0}, {"drawbar5", 0}, {"drawbar6", 0}, {"drawbar7", 0}, {"drawbar8", 0},
                                   {"click_level", 0}}),
        fx(0, "chorus", {{"dry_wet", 40}, {"modulation_amount", 40}}),
        saturate(1, 56)},
       {macro(1, to_osc(0, "drawbar4")), macro(2, to_osc(0, "drawbar6")), macro(9, to_fx(1, "gain")),
        macro(13, to_fx(0, "dry_wet"))}}),

      {"Toy Box",
       {amp(0, 80, 0, 40, 0), struck(), reverb(30, 50, 28),
        osc(0, "tressel_toy", {{"clock_rate", 127}, {"bit_crushing", 40}}),
        fx(0, "delay", {{"dry_wet", 24}, {"time", 30}, {"feedback", 40}}),
        saturate(1, 72)},
       {macro(1, to_osc(0, "bit_crushing")), macro(2, to_osc(0, "clock_rate"), 0),
        macro(7, to_general("velocity_envelope", "decay_max"), 0), macro(13, to_fx(0, "dry_wet"))}},

      // The clock rate follows the key over the upper octaves, so that its steps stay well above
      // the note instead of folding it down.
      {"Crushed Toy",
       {amp(0, 70, 20, 30, 9), struck(), reverb(24, 44, 26),
        osc(0, "tressel_toy", {{"clock_rate", 110}, {"bit_crushing", 90}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 80}, {"resonance", 20}, {"keyfollow", 80}}),
        saturate(1, 88),
        mod(1, "lfo", {{"rate", 50}, {"shape", "stepped_triangle"}})},
       {by_touch(to_fx(0, "cutoff"), 24), {"pitch", to_osc(0, "clock_rate"), 84, {{"min", 60}, {"max", 96}}},
        {"mod2", to_osc(0, "clock_rate"), 80}, macro(1, to_osc(0, "bit_crushing"), 0),
        macro(2, to_osc(0, "clock_rate")), macro(6, to_fx(0, "cutoff"), 0), macro(8, to_fx(0, "resonance"))}},

      {"FM Tine",
       {amp(0, 90, 30, 40, 13), struck(), reverb(26, 50, 26),
        osc(0, "tressel_fm", {{"modulation_index", 30}, {"harmonicity_ratio", 64}}),
        fx(0, "tremolo", {{"speed", 50}, {"amount", 40}}), dc_block(1),
        mod(1, "env_simple", {{"decay", 60}, {"sustain", 10}, {"release", 30}})},
       {{"mod2", to_osc(0, "modulation_index"), 96}, {"velenv", to_osc(0, "modulation_index"), 80},
        macro(1, to_osc(0, "modulation_index")), macro(2, to_osc(0, "harmonicity_ratio"), 96),
        macro(13, to_fx(0, "amount")), macro(14, to_fx(0, "speed"))}},

      // The index falls over the upper octaves, the bell turning to a pure tone at the top, where its
      // sidebands would pass the rate and the modulator would run out of pitch above G#6 (the key's
      // pull first, so that it lowers what the touch and the envelope raise).
      {"FM Bell Keys",
       {amp(0, 96, 0, 50, 0), struck(), reverb(32, 60, 30),
        osc(0, "tressel_fm", {{"modulation_index", 38}, {"harmonicity_ratio", 88}}),
        fx(0, "chorus", {{"dry_wet", 30}, {"modulation_amount", 30}}),
        mod(1, "env_simple", {{"decay", 70}, {"sustain", 0}, {"release", 40}})},
       {{"pitch", to_osc(0, "modulation_index"), 0, {{"min", 60}, {"max", 94}, {"curve", 127}}},
        by_touch(to_osc(0, "modulation_index"), 14), {"mod2", to_osc(0, "modulation_index"), 100},
        macro(1, to_osc(0, "modulation_index")), macro(2, to_osc(0, "harmonicity_ratio"), 0),
        macro(6, to_osc(0, "harmonicity_ratio_fine")), macro(13, to_fx(0, "dry_wet"))}},

      {"Tine Piano",
       {amp(0, 92, 20, 36, 9), struck(), reverb(26, 50, 26),
        osc(0, "sine"),
        osc(1, "triangle", {{"semitone", 76}}),
        general("mix_main", {{"osc2", 30}}),
        fx(0, "saturating_amplifier", {{"dry_wet", 60}, {"gain", 50}}),
        fx(1, "tremolo", {{"speed", 44}, {"amount", 50}}),
        mod(1, "env_simple", {{"decay", 40}, {"sustain", 0}, {"release", 20}})},
       {by_touch(to_general("mix_main", "osc2"), 24), {"mod2", to_general("mix_main", "osc2"), 100},
        macro(1, to_general("mix_main", "osc2")), macro(9, to_fx(0, "gain")), macro(13, to_fx(1, "amount")),
        macro(14, to_fx(1, "speed"))}},

      // The compressor only catches the snap; a lighter amplifier and resonance leave the touch.
      {"Clavier Snap",
       {amp(0, 80, 30, 14, 13), struck(), reverb(16, 36, 20),
        osc(0, "square", {{"pulse_width", 20}}),
        fx(0, "filter_ladder", {{"mode", "lp2"}, {"cutoff", 88}, {"resonance", 60}, {"keyfollow", 90}}),
        fx(1, "compressor", {{"threshold", 90}, {"ratio", 60}, {"makeup_gain", 60}}),
        saturate(2, 84), dc_block(3),
        mod(1, "env_simple", {{"decay", 30}, {"sustain", 0}, {"release", 10}})},
       {{"mod2", to_fx(0, "cutoff"), 100}, macro(1, to_osc(0, "pulse_width")), macro(2, to_fx(0, "cutoff"), 0),
        macro(8, to_fx(0, "resonance")), macro(9, to_fx(2, "gain"))}},

      touchless("a harpsichord's quill plucks its string alike however hard the key is struck",
      {"Bright Harpsi",
       {amp(0, 84, 10, 20, 10), reverb(30, 56, 28),
        osc(0, "tressel_sawsqr", {{"timbre", 100}, {"waveform", 90}}),
        osc(1, "replicant", {{"semitone", 76}, {"fine", 66}}),
        general("mix_main", {{"osc2", 70}}),
        fx(0, "filter_svf", {{"mode", "hp2"}, {"cutoff", 52}, {"resonance", 20}, {"keyfollow", 80}}),
        saturate(1, 110), dc_block(2)},
       {macro(1, to_osc(0, "timbre")), macro(2, to_fx(0, "cutoff")), macro(12, to_general("mix_main", "osc2")),
        macro(9, to_fx(1, "gain"))}}),

      {"Vibe Keys",
       {amp(0, 100, 0, 60, 0), struck(), reverb(30, 56, 28),
        osc(0, "sine"),
        osc(1, "sine", {{"semitone", 88}}),
        general("mix_main", {{"osc2", 8}}),
        fx(0, "tremolo", {{"speed", 56}, {"amount", 70}}),
        saturate(1, 56),
        mod(1, "env_simple", {{"decay", 36}, {"sustain", 0}, {"release", 20}})},
       {by_touch(to_general("mix_main", "osc2"), 32), {"mod2", to_general("mix_main", "osc2"), 110},
        macro(1, to_general("mix_main", "osc2")), macro(2, to_osc(1, "semitone"), 76), macro(13, to_fx(0, "amount"), 0),
        macro(14, to_fx(0, "speed"))}},

      {"Reed Piano",
       {amp(0, 90, 30, 30, 10), struck(40), reverb(24, 44, 26),
        osc(0, "triangle"),
        osc(1, "square", {{"pulse_width", 50}}),
        general("mix_main", {{"osc2", 30}}),
        fx(0, "drive", {{"dry_wet", 60}, {"drive", 50}}),
        fx(1, "tremolo", {{"speed", 52}, {"amount", 50}}),
        fx(2, "filter_svf", {{"mode", "lp2"}, {"cutoff", 100}, {"resonance", 10}, {"keyfollow", 80}})},
       {{"velenv", to_fx(0, "drive"), 90}, macro(9, to_fx(0, "drive")), macro(12, to_general("mix_main", "osc2")),
        macro(13, to_fx(1, "amount")), macro(2, to_fx(2, "cutoff"), 0)}},

      {"Partial Mallet",
       {amp(0, 88, 0, 40, 0), struck(44), reverb(30, 56, 28),
        osc(0, "tressel_harm", {{"frequency", 0}, {"bandwidth", 60}}),
        saturate(0, 100), dc_block(1),
        mod(1, "env_simple", {{"decay", 50}, {"sustain", 0}, {"release", 20}})},
       {by_touch(to_osc(0, "frequency"), 12), by_touch(to_fx(0, "gain"), 16), {"mod2", to_osc(0, "frequency"), 96},
        macro(1, to_osc(0, "frequency")), macro(2, to_osc(0, "bandwidth")), macro(9, to_fx(0, "gain")),
        macro(5, to_mod(1, "decay"))}},

      {"Pluck Piano",
       {amp(0, 86, 20, 30, 9), struck(), reverb(24, 44, 26),
        osc(0, "va", {{"waveform", 60}}),
        osc(1, "replicant", {{"fine", 70}}),
        fx(0, "filter_ladder", {{"mode", "lp2"}, {"cutoff", 70}, {"resonance", 20}, {"keyfollow", 100}}),
        mod(1, "env_simple", {{"decay", 56}, {"sustain", 10}, {"release", 20}})},
       {{"mod2", to_fx(0, "cutoff"), 110}, {"velenv", to_fx(0, "cutoff"), 80}, macro(1, to_fx(0, "cutoff"), 0),
        macro(2, to_osc(0, "waveform")), macro(8, to_fx(0, "resonance")),
        macro(12, to_general("mix_main", "osc2"), 0)}},

      // The two saws detuned either side of the note, which reads between them.
      {"Poly Keys 80",
       {amp(0, 0, 127, 30, 56), reverb(26, 50, 26),
        osc(0, "sawtooth", {{"fine", 59}}),
        osc(1, "replicant", {{"fine", 69}}),
        fx(0, "filter_ladder", {{"mode", "lp4"}, {"cutoff", 72}, {"resonance", 30}, {"keyfollow", 90}}),
        fx(1, "chorus", {{"dry_wet", 40}, {"modulation_amount", 40}}),
        mod(1, "env", {{"attack", 8}, {"decay", 60}, {"sustain", 40}, {"release", 30}})},
       {{"mod2", to_fx(0, "cutoff"), 100}, macro(1, to_fx(0, "cutoff")), macro(8, to_fx(0, "resonance")),
        macro(12, to_general("mix_main", "osc2"), 0), macro(13, to_fx(1, "dry_wet"))}},

      {"Swarm Stab",
       {amp(0, 70, 20, 24, 9), struck(), reverb(28, 50, 26),
        osc(0, "tressel_sawswarm", {{"detune", 60}, {"filter", 30}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 80}, {"resonance", 30}, {"keyfollow", 80}}),
        saturate(1, 90),
        mod(1, "env_simple", {{"decay", 40}, {"sustain", 10}, {"release", 20}})},
       {{"mod2", to_fx(0, "cutoff"), 110}, macro(1, to_osc(0, "detune")), macro(2, to_fx(0, "cutoff")),
        macro(8, to_fx(0, "resonance")), macro(9, to_fx(1, "gain"))}},

      {"Celesta Glass",
       {amp(0, 96, 0, 50, 0), struck(), reverb(34, 60, 30),
        osc(0, "tressel_wtbl", {{"sweep", 100}, {"wavetable", 20}}),
        fx(0, "pingpong_delay", {{"dry_wet", 24}, {"time", 28}, {"feedback", 40}}),
        saturate(1, 60),
        mod(1, "env_simple", {{"decay", 50}, {"sustain", 0}, {"release", 20}})},
       {{"mod2", to_osc(0, "sweep"), 80}, macro(1, to_osc(0, "sweep"), 0), macro(2, to_osc(0, "wavetable")),
        macro(13, to_fx(0, "dry_wet")), macro(9, to_fx(1, "gain"))}},

      // The voice simulator's pulses are one-sided: an offset filter before the amplifier lets it
      // round both sides alike, and a second takes away what the rounding leaves.
      {"Vowel Keys",
       {amp(0, 86, 30, 30, 13), struck(), reverb(28, 50, 26),
        osc(0, "tressel_vosm", {{"formant2", 70}, {"formant3", 100}, {"carrier_shape", 90}}),
        fx(0, "chorus", {{"dry_wet", 30}, {"modulation_amount", 40}}),
        dc_block(1), saturate(2, 96), dc_block(3),
        mod(1, "env_simple", {{"decay", 50}, {"sustain", 20}, {"release", 20}})},
       {{"mod2", to_osc(0, "formant2"), 96}, macro(1, to_osc(0, "formant2")), macro(2, to_osc(0, "formant3"), 0),
        macro(9, to_fx(2, "gain")), macro(13, to_fx(0, "dry_wet"))}},

      {"Digital Keys",
       {amp(0, 90, 30, 30, 13), struck(), reverb(26, 50, 26),
        osc(0, "tressel_wlin", {{"wavetable", 100}, {"lerp", 20}}),
        fx(0, "delay_sync", {{"dry_wet", 24}, {"time", "div1_8"}, {"feedback", 40}}),
        mod(1, "env_simple", {{"decay", 50}, {"sustain", 10}, {"release", 20}})},
       {{"mod2", to_osc(0, "lerp"), 100}, macro(1, to_osc(0, "wavetable"), 0), macro(2, to_osc(0, "lerp")),
        macro(13, to_fx(0, "dry_wet")), macro(5, to_mod(1, "decay"))}},

      {"Phased Tines",
       {amp(0, 90, 30, 36, 13), struck(), reverb(26, 50, 26),
        osc(0, "tressel_fm", {{"modulation_index", 10}, {"harmonicity_ratio", 64}, {"topology", "fbfm"}}),
        fx(0, "phaser", {{"dry_wet", 50}, {"rate", 30}, {"feedback", 60}}),
        saturate(1, 64), dc_block(2),
        mod(1, "env_simple", {{"decay", 56}, {"sustain", 10}, {"release", 20}})},
       {by_touch(to_osc(0, "modulation_index"), 12), {"mod2", to_osc(0, "modulation_index"), 90},
        macro(1, to_osc(0, "modulation_index")), macro(2, to_osc(0, "harmonicity_ratio"), 96),
        macro(13, to_fx(0, "feedback")), macro(14, to_fx(0, "rate"))}},

      // The second oscillator a square rather than a pulse: it adds no offset. The filter envelope's
      // depth follows the touch, so that a harder note blares brighter.
      {"Brass Keys",
       {amp(6, 0, 127, 30, 56), reverb(26, 50, 26),
        osc(0, "va", {{"waveform", 64}}),
        osc(1, "va", {{"waveform", 96}, {"fine", 72}}),
        general("mix_main", {{"osc2", 80}}),
        fx(0, "filter_ladder", {{"mode", "lp4"}, {"cutoff", 50}, {"resonance", 10}, {"keyfollow", 90}}),
        mod(1, "env", {{"attack", 30}, {"decay", 64}, {"sustain", 60}, {"release", 30}})},
       {{"mod2", to_fx(0, "cutoff"), 64, {{"sidechain", "velenv"}, {"sidechain_amount", 110}}},
        macro(1, to_fx(0, "cutoff"), 0), macro(2, to_osc(1, "waveform"), 0),
        macro(12, to_general("mix_main", "osc2"), 0), macro(5, to_mod(1, "attack"))}},

      // A light booster: the punch of the attack without levelling the touch.
      interval(-12, "the square an octave below carries the note",
      {"Punch Keys",
       {amp(0, 80, 40, 24, 18), struck(), reverb(22, 40, 24),
        osc(0, "sawtooth"),
        osc(1, "square", {{"semitone", 52}}),
        general("mix_main", {{"osc2", 60}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 84}, {"resonance", 20}, {"keyfollow", 90}}),
        fx(1, "booster", {{"sensitivity", 40}, {"boost", 100}}),
        mod(1, "env_simple", {{"decay", 44}, {"sustain", 20}, {"release", 20}})},
       {{"mod2", to_fx(0, "cutoff"), 90}, macro(1, to_fx(0, "cutoff")), macro(12, to_general("mix_main", "osc2")),
        macro(9, to_fx(1, "boost"), 0), macro(8, to_fx(0, "resonance"))}}),

      {"Pulse Tremolo",
       {amp(0, 88, 40, 30, 18), struck(), reverb(26, 50, 26),
        osc(0, "sine"),
        osc(1, "square", {{"pulse_width", 30}}),
        general("mix_main", {{"osc2", 12}}),
        fx(0, "vca", {{"level", 127}}),
        saturate(1, 48),
        mod(1, "lfo", {{"rate", 54}, {"shape", "sine"}})},
       {by_touch(to_general("mix_main", "osc2"), 16), {"mod2", to_fx(0, "level"), 40},
        macro(1, to_general("mix_main", "osc2")), macro(2, to_osc(1, "pulse_width")), macro(9, to_fx(1, "gain")),
        macro(13, to_mod(1, "rate"))}},
  };
}

} // namespace factory_bank

// Leads: monophonic with glide, auditioned at C4 (note 60). A delayed vibrato sits on modulator 2
// in most of them; macro 1 changes the tone, macro 13 and 14 the echoes. An offset filter
// (dc_block) follows the pulses, phase distortion, formant and FM feedback models. Every lead
// answers the touch: a soft note sustains lower (half level at the softest through a clean chain,
// lower still where a saturator would level it again).

#include "tools/factory_bank/recipe_modules.h"

namespace factory_bank {

namespace {

// An LFO that fades in over some 1.2 s after each new note: a held note settles on its pitch before
// the vibrato opens.
module_t delayed_vibrato(uint8_t slot, int rate = 58) {
  // The slot counts from 0 while the source names count from 1, so the LFO that delayed_vibrato(1)
  // puts in slot 1 is mapped as "mod2", and the one from delayed_vibrato(2) as "mod3". A recipe
  // that moves its vibrato to the other slot must change the name given to vibrato_depth with it,
  // or the pitch would follow whatever modulator fills the old slot. The LFO alone bends nothing:
  // it needs that mapping. The note-on trigger belongs with the fade, as it ties the slow opening
  // to the start of a note. The whistles pass a slightly faster rate of 60, the two voice leads
  // slower ones of 56 and 54.
  return mod(slot, "lfo", {{"rate", rate}, {"shape", "sine"}, {"trigger", "note_on"}, {"fade", 104}});
}

// The target is the general fine tuning and not that of one oscillator, so in recipes with two
// oscillators, such as Pure Whistle, both bend together and keep their interval. Amounts carry a
// sign: in Partial Lead an amount of 16 makes the target fall as the pitch rises, while in FM
// Glass Lead 86 makes it grow. For a sine the sign only flips the phase, and the depth comes from
// the distance to the neutral middle, so 72 is a small bend and the 74 used by Vowel Singer, Choir
// Solo and Pure Whistle a little deeper. The source must name the modulator that holds the
// vibrato.
mapping_t vibrato_depth(const char* source, int amount = 72) { return {source, to_general("general", "fine"), amount}; }

// An offset filter for a full-level source whose offset comes and goes (a narrow or modulated pulse,
// a morph through pulse shapes): the ladder's one-pole high-pass near 12 Hz takes it away exactly,
// its soft clip lying before the filter, where dc_block's soft-clipped band-pass state leaves an
// offset of its own under the lowest notes.
module_t ladder_offset_filter(uint8_t slot) { return fx(slot, "filter_ladder", {{"mode", "hp1"}, {"cutoff", 0}}); }

} // namespace

// Each recipe is a name, a list of modules and a list of mappings, and the two lists are tied only
// by slot numbers and parameter names. In Soft Triangle macro 9 turns to_fx(0, "gain"), which is
// the saturator in slot 0; if the saturator and the chorus in slot 1 changed places, that mapping
// would point at the chorus, so both lists have to be edited together. Modulators can also feed
// one another: in Map Walker the LFO in slot 1 is "mod2", the polarize module in slot 2 takes it
// as input, and its result, "mod3", moves xpos. The range and interval wrappers enclose a whole
// recipe and carry the reason for their limit as text.
recipes_t recipes_leads() {
  // Pitch settings are centred on 64: in Three Minds pitch2 at 76 is 12 semitones up and pitch3 at
  // 71 is 7 up. Note, fifth and octave stand near 2:3:4, so they repeat together at half the
  // note's frequency, hence interval(-12); a changed tuning needs that figure checked again. The
  // fifth argument of amp goes with the touch: 64 of 127, about half, in most recipes, but 40
  // where a saturator is set to 110 or more or a drive follows, since these would level soft and
  // hard notes again. A recipe given a stronger saturator needs the lower value too.
  return {
      // The sync sweep settles within a third of a second, before the vibrato opens.
      {"Sync Scream",
       {glide(14), amp(0, 0, 127, 24, 40), reverb(20, 40, 20),
        osc(0, "tressel_sync", {{"sync", 50}, {"waveform", "saw"}, {"balance", 60}}),
        fx(0, "filter_ladder", {{"mode", "lp2"}, {"cutoff", 96}, {"resonance", 30}, {"keyfollow", 80}}),
        fx(1, "delay", {{"dry_wet", 30}, {"time", 48}, {"feedback", 50}}),
        saturate(2, 120),
        mod(1, "env_simple", {{"attack", 20}, {"decay", 56}, {"sustain", 30}, {"release", 30}}),
        delayed_vibrato(2)},
       {{"mod2", to_osc(0, "sync"), 110}, vibrato_depth("mod3"),
        macro(1, to_osc(0, "sync")), macro(2, to_fx(0, "cutoff"), 0), macro(8, to_fx(0, "resonance")),
        macro(13, to_fx(1, "dry_wet"))}},

      {"Saw Echo Lead",
       {glide(10), amp(4, 0, 127, 30, 64), reverb(24, 50, 24),
        osc(0, "sawtooth"),
        osc(1, "replicant", {{"fine", 72}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 92}, {"resonance", 20}, {"keyfollow", 90}}),
        fx(1, "delay_sync", {{"dry_wet", 36}, {"time", "div1_8"}, {"feedback", 60}}),
        delayed_vibrato(1)},
       {vibrato_depth("mod2"), macro(1, to_fx(0, "cutoff"), 0), macro(2, to_osc(1, "fine")),
        macro(8, to_fx(0, "resonance")), macro(13, to_fx(1, "feedback"))}},

      {"Square Whistle",
       {glide(20), amp(10, 0, 127, 30, 64), reverb(22, 44, 24),
        osc(0, "square", {{"pulse_width", 64}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 86}, {"resonance", 40}, {"keyfollow", 96}}),
        fx(1, "pingpong_delay", {{"dry_wet", 30}, {"time", 36}, {"feedback", 50}}), ladder_offset_filter(2),
        delayed_vibrato(1, 60),
        mod(2, "slow_lfo", {{"period", 14}, {"shape", "triangle"}})},
       {vibrato_depth("mod2"), {"mod3", to_osc(0, "pulse_width"), 90},
        macro(1, to_osc(0, "pulse_width"), 20), macro(2, to_fx(0, "cutoff"), 0), macro(8, to_fx(0, "resonance")),
        macro(13, to_fx(1, "dry_wet"))}},

      // Feedback FM turns to noise when its index is high for the note, the sooner the lower the
      // note: the index, its envelope and the touch's share grow with the key from C1, and the
      // index stops growing at C4.
      {"FM Glass Lead",
       {glide(12), amp(0, 60, 100, 30, 56, 64), reverb(24, 50, 24),
        osc(0, "tressel_fm", {{"modulation_index", 0}, {"harmonicity_ratio", 64}, {"topology", "fbfm"}}),
        fx(0, "delay", {{"dry_wet", 30}, {"time", 40}, {"feedback", 56}}), dc_block(1),
        mod(1, "env", {{"decay", 60}, {"sustain", 40}, {"release", 30}}),
        delayed_vibrato(2)},
       {{"pitch", to_osc(0, "modulation_index"), 86, {{"min", 24}, {"max", 60}}},
        {"mod2", to_osc(0, "modulation_index"), 52, {{"sidechain", "pitch"}, {"sidechain_amount", 127}}},
        {"velenv", to_osc(0, "modulation_index"), 58, {{"sidechain", "pitch"}, {"sidechain_amount", 96}}},
        vibrato_depth("mod3"),
        macro(1, to_osc(0, "modulation_index")), macro(2, to_osc(0, "harmonicity_ratio"), 90),
        macro(5, to_mod(1, "decay")), macro(13, to_fx(0, "dry_wet"))}},

      range(41, 127, "below F2 its formants ring for many cycles between two glottal pulses and set the period heard",
      {"Vowel Singer",
       {glide(18), amp(10, 0, 127, 30, 64), reverb(28, 56, 26),
        osc(0, "tressel_vowl", {{"vowel", 20}, {"age", 40}}),
        fx(0, "chorus", {{"dry_wet", 30}, {"modulation_amount", 40}}), dc_block(1),
        mod(1, "lfo", {{"rate", 30}, {"shape", "triangle"}}),
        delayed_vibrato(2, 56)},
       {{"mod2", to_osc(0, "vowel"), 100}, vibrato_depth("mod3", 74),
        macro(1, to_osc(0, "vowel")), macro(2, to_osc(0, "age")), macro(6, to_mod(1, "rate")),
        macro(13, to_fx(0, "dry_wet"))}}),

      {"Choir Solo",
       {glide(16), amp(30, 0, 127, 40, 64), reverb(34, 64, 30),
        osc(0, "tressel_vfof", {{"vowel", 40}, {"age", 30}}),
        saturate(0, 64), dc_block(1),
        mod(1, "smooth", {{"input", "velenv"}, {"rise_time", 60}, {"fall_time", 30}}),
        delayed_vibrato(2, 54)},
       {{"mod2", to_osc(0, "vowel"), 90}, vibrato_depth("mod3", 74),
        macro(1, to_osc(0, "vowel")), macro(2, to_osc(0, "age")), macro(9, to_fx(0, "gain")),
        macro(7, to_general("velocity_envelope", "attack_max"))}},

      {"Map Walker",
       {glide(12), amp(0, 0, 127, 30, 40), reverb(24, 50, 24),
        osc(0, "tressel_wmap", {{"xpos", 40}, {"ypos", 60}}),
        fx(0, "filter_ladder", {{"mode", "lp2"}, {"cutoff", 96}, {"resonance", 20}, {"keyfollow", 80}}),
        saturate(1, 112),
        mod(1, "lfo", {{"rate", 40}, {"shape", "triangle"}}),
        mod(2, "polarize", {{"input", "mod2"}, {"polarity_change", "bipolar_to_unipolar"}})},
       {{"mod3", to_osc(0, "xpos"), 90}, macro(1, to_osc(0, "xpos")), macro(2, to_osc(0, "ypos")),
        macro(8, to_fx(0, "resonance")), macro(6, to_fx(0, "cutoff"), 0)}},

      {"Wave Line",
       {glide(10), amp(0, 0, 127, 24, 64), reverb(22, 44, 24),
        osc(0, "tressel_wlin", {{"wavetable", 50}, {"lerp", 40}}),
        fx(0, "delay", {{"dry_wet", 26}, {"time", 44}, {"feedback", 40}}),
        mod(1, "env_simple", {{"attack", 30}, {"decay", 70}, {"sustain", 50}, {"release", 30}}),
        delayed_vibrato(2)},
       {{"mod2", to_osc(0, "lerp"), 100}, vibrato_depth("mod3"),
        macro(1, to_osc(0, "wavetable")), macro(2, to_osc(0, "lerp")), macro(5, to_mod(1, "decay")),
        macro(13, to_fx(0, "dry_wet"))}},

      interval(-12, "a stack of fifths and octaves over the note, whose common period lies an octave below",
      {"Chord Stack",
       {glide(8), amp(0, 0, 127, 30, 40), reverb(26, 50, 24),
        osc(0, "tressel_wtx4", {{"morph", 50}, {"chord", 57}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 100}, {"resonance", 10}, {"keyfollow", 64}}),
        saturate(1, 112),
        mod(1, "slow_lfo", {{"period", 11}, {"shape", "sine"}})},
       {{"mod2", to_osc(0, "morph"), 80}, macro(1, to_osc(0, "morph")), macro(2, to_osc(0, "chord")),
        macro(6, to_fx(0, "cutoff"), 0), macro(8, to_fx(0, "resonance"))}}),

      // The harmonics' centre falls along the keyboard from C4: the top keeps its fundamental.
      {"Partial Lead",
       {glide(14), amp(10, 0, 127, 30, 64), reverb(24, 50, 24),
        osc(0, "tressel_harm", {{"frequency", 70}, {"bandwidth", 80}}),
        saturate(0, 80),
        mod(1, "lfo", {{"rate", 36}, {"shape", "triangle"}}),
        delayed_vibrato(2)},
       {{"mod2", to_osc(0, "frequency"), 84}, {"pitch", to_osc(0, "frequency"), 16, {{"min", 60}}},
        vibrato_depth("mod3"),
        macro(1, to_osc(0, "frequency")), macro(2, to_osc(0, "bandwidth")), macro(9, to_fx(0, "gain")),
        macro(6, to_mod(1, "rate"))}},

      // Two buzzes, the second tuned above the first by the detune: the fine tuning, lowered by half
      // that, keeps the pair on the note.
      {"Buzz Saw Lead",
       {glide(10), amp(0, 0, 127, 24, 64), reverb(22, 44, 24),
        osc(0, "tressel_buzz", {{"fine", 54}, {"waveform", 70}, {"detune", 40}}),
        fx(0, "filter_ladder", {{"mode", "lp4"}, {"cutoff", 90}, {"resonance", 40}, {"keyfollow", 90}}),
        fx(1, "pingpong_delay_sync", {{"dry_wet", 30}, {"time", "div1_8"}, {"feedback", 50}}),
        delayed_vibrato(1)},
       with_narrowing_detune(0, {vibrato_depth("mod2"), macro(1, to_osc(0, "waveform")), macro(2, to_osc(0, "detune")),
                                 macro(8, to_fx(0, "resonance")), macro(13, to_fx(1, "dry_wet"))})},

      {"Pure Whistle",
       {glide(24), amp(20, 0, 127, 40, 64), reverb(30, 60, 28),
        osc(0, "sine"),
        osc(1, "sine", {{"semitone", 76}}),
        general("mix_main", {{"osc2", 20}}),
        fx(0, "delay", {{"dry_wet", 30}, {"time", 50}, {"feedback", 50}}),
        delayed_vibrato(1, 60)},
       {vibrato_depth("mod2", 74), macro(1, to_general("mix_main", "osc2")), macro(2, to_osc(1, "semitone"), 96),
        macro(13, to_fx(0, "dry_wet")), macro(14, to_fx(0, "time"), 0)}},

      {"Soft Triangle",
       {glide(20), amp(16, 0, 127, 36, 64), reverb(26, 56, 26),
        osc(0, "triangle"),
        osc(1, "tressel_sub", {{"waveform", "square"}, {"pwm", 30}, {"semitone", 76}}),
        general("mix_main", {{"osc2", 24}}),
        saturate(0, 48),
        fx(1, "chorus", {{"dry_wet", 30}, {"modulation_amount", 30}}),
        delayed_vibrato(1)},
       {vibrato_depth("mod2"), macro(1, to_general("mix_main", "osc2")), macro(2, to_osc(1, "pwm")),
        macro(9, to_fx(0, "gain")), macro(13, to_fx(1, "dry_wet"))}},

      {"Notch Cutter",
       {glide(10), amp(0, 0, 127, 24, 64), reverb(22, 44, 24),
        osc(0, "tressel_csaw", {{"notch_width", 100}, {"discontinuity_depth", 30}}),
        fx(0, "filter_ladder", {{"mode", "lp2"}, {"cutoff", 94}, {"resonance", 50}, {"keyfollow", 90}}),
        mod(1, "env_simple", {{"decay", 56}, {"sustain", 30}, {"release", 20}}),
        delayed_vibrato(2)},
       {{"mod2", to_fx(0, "cutoff"), 90}, vibrato_depth("mod3"),
        macro(1, to_osc(0, "notch_width"), 20), macro(2, to_osc(0, "discontinuity_depth")),
        macro(8, to_fx(0, "resonance")), macro(5, to_fx(0, "cutoff"), 0)}},

      {"Morph Solo",
       {glide(16), amp(6, 0, 127, 30, 64), reverb(24, 50, 24),
        osc(0, "tressel_morph", {{"waveform", 70}, {"tone", 80}}), ladder_offset_filter(0),
        mod(1, "lfo", {{"rate", 44}, {"shape", "sine"}}),
        mod(2, "quantize", {{"input", "mod2"}, {"steps", 20}})},
       {{"mod3", to_osc(0, "waveform"), 90}, macro(1, to_osc(0, "waveform")), macro(2, to_osc(0, "tone"), 0),
        macro(6, to_mod(1, "rate")), macro(5, to_mod(2, "steps"))}},

      // Its square at half width leaves no offset.
      {"Square Saw Lead",
       {glide(12), amp(0, 0, 127, 24, 64), reverb(22, 44, 24),
        osc(0, "tressel_sawsqr", {{"timbre", 0}, {"waveform", 40}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 96}, {"resonance", 30}, {"keyfollow", 90}}),
        fx(1, "phaser", {{"dry_wet", 40}, {"rate", 50}, {"feedback", 60}}),
        delayed_vibrato(1)},
       {vibrato_depth("mod2"), macro(1, to_osc(0, "timbre")), macro(2, to_osc(0, "waveform")),
        macro(8, to_fx(0, "resonance")), macro(13, to_fx(1, "feedback"))}},

      // The velocity envelope drives the fold: a harder note is brighter as well as louder.
      {"Folded Horn",
       {glide(14), amp(12, 0, 127, 30, 64), reverb(24, 50, 24),
        osc(0, "tressel_fold", {{"fold", 40}, {"waveform", 80}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 90}, {"resonance", 20}, {"keyfollow", 90}}),
        mod(1, "xform", {{"input", "velenv"}, {"curve", 100}, {"rise_time", 30}, {"fall_time", 40}}),
        delayed_vibrato(2)},
       {{"mod2", to_osc(0, "fold"), 100}, vibrato_depth("mod3"),
        macro(1, to_osc(0, "fold")), macro(2, to_osc(0, "waveform")), macro(8, to_fx(0, "resonance")),
        macro(6, to_fx(0, "cutoff"), 0)}},

      // Phase distortion aliases loudly at the top of the keyboard: a low-pass near 5 kHz keeps the note.
      {"Zero Phase Lead",
       {glide(10), amp(0, 0, 127, 24, 64), reverb(22, 44, 24),
        osc(0, "tressel_zpdf", {{"cutoff", 80}, {"waveform", 70}, {"mode", "zlpf"}}),
        saturate(0, 56), dc_block(1), fx(2, "filter_svf", {{"mode", "lp2"}, {"cutoff", 104}}),
        mod(1, "env_simple", {{"decay", 50}, {"sustain", 40}, {"release", 20}}),
        delayed_vibrato(2)},
       {{"mod2", to_osc(0, "cutoff"), 96}, vibrato_depth("mod3"),
        macro(1, to_osc(0, "cutoff")), macro(2, to_osc(0, "waveform")), macro(9, to_fx(0, "gain")),
        macro(5, to_mod(1, "decay"))}},

      interval(-12, "its voices play the note, its fifth and its octave, whose common period lies an octave below",
      {"Three Minds",
       {glide(12), amp(0, 0, 127, 30, 64), reverb(26, 50, 24),
        osc(0, "tressel_x3", {{"waveform", "square"}, {"pitch2", 76}, {"pitch3", 71}, {"detune", 70}}),
        fx(0, "filter_ladder", {{"mode", "lp2"}, {"cutoff", 96}, {"resonance", 20}, {"keyfollow", 90}}),
        delayed_vibrato(1)},
       {vibrato_depth("mod2"), macro(1, to_osc(0, "detune")), macro(2, to_osc(0, "pitch2"), 90),
        macro(8, to_fx(0, "resonance")), macro(6, to_fx(0, "cutoff"), 0)}}),

      {"Feedback Howl",
       {glide(16), amp(0, 0, 127, 30, 40), reverb(24, 50, 24),
        osc(0, "meow", {{"index", 50}, {"feedback", 30}, {"crossfade", 24}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 98}, {"resonance", 20}, {"keyfollow", 80}}),
        saturate(1, 110),
        mod(1, "max", {{"input", "velenv"}, {"trigger", "note_on"}}),
        delayed_vibrato(2)},
       {{"mod2", to_osc(0, "index"), 90}, vibrato_depth("mod3"),
        macro(1, to_osc(0, "index")), macro(2, to_osc(0, "feedback")), macro(6, to_osc(0, "crossfade"), 0),
        macro(8, to_fx(0, "resonance"))}},

      {"Pulse Runner",
       {glide(8), amp(0, 0, 127, 20, 40), reverb(20, 40, 20),
        osc(0, "va", {{"waveform", 116}}),
        fx(0, "filter_ladder", {{"mode", "lp4"}, {"cutoff", 88}, {"resonance", 50}, {"keyfollow", 90}}),
        fx(1, "drive", {{"dry_wet", 50}, {"drive", 50}}), ladder_offset_filter(2),
        mod(1, "env", {{"attack", 0}, {"decay", 52}, {"sustain", 20}, {"release", 20}}),
        mod(2, "min", {{"input", "mod2"}, {"trigger", "note_on"}})},
       {{"mod2", to_fx(0, "cutoff"), 96}, macro(1, to_osc(0, "waveform"), 0), macro(2, to_fx(0, "cutoff")),
        macro(8, to_fx(0, "resonance")), macro(9, to_fx(1, "drive"))}},

      interval(-12, "its square sub an octave down carries the pitch",
      {"Sub Lead",
       {glide(14), amp(0, 0, 127, 24, 40), reverb(22, 44, 24),
        osc(0, "tressel_sub", {{"waveform", "saw"}, {"sub", 84}}),
        fx(0, "filter_ladder", {{"mode", "lp3"}, {"cutoff", 92}, {"resonance", 40}, {"keyfollow", 90}}),
        fx(1, "delay", {{"dry_wet", 24}, {"time", 52}, {"feedback", 44}}),
        saturate(2, 112),
        delayed_vibrato(1)},
       {vibrato_depth("mod2"), macro(1, to_osc(0, "sub")), macro(2, to_fx(0, "cutoff"), 0),
        macro(8, to_fx(0, "resonance")), macro(13, to_fx(1, "dry_wet"))}}),

      {"Comb Flute",
       {glide(18), amp(20, 0, 127, 36, 64), reverb(30, 60, 28),
        osc(0, "tressel_sawcomb", {{"tuning", 64}, {"feedback", 90}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 90}, {"resonance", 10}, {"keyfollow", 90}}), dc_block(1),
        mod(1, "lerp", {{"input_begin", "velenv"}, {"input_end", "mod3"}, {"lerp", "ctrl3"}}),
        delayed_vibrato(2)},
       {{"mod2", to_osc(0, "feedback"), 80}, vibrato_depth("mod3"),
        macro(1, to_osc(0, "feedback"), 0), macro(2, to_osc(0, "tuning")), macro(6, to_fx(0, "cutoff"), 0),
        macro(8, to_fx(0, "resonance"))}},

      {"Swarm Lead",
       {glide(12), amp(6, 0, 127, 30, 64), reverb(26, 50, 24),
        osc(0, "tressel_sawswarm", {{"detune", 30}, {"filter", 20}}),
        fx(0, "filter_ladder", {{"mode", "lp2"}, {"cutoff", 96}, {"resonance", 20}, {"keyfollow", 90}}),
        saturate(1, 80),
        mod(1, "morph", {{"lerp", "velenv"}, {"value1", 64}, {"value2", 100}, {"value3", 80}, {"value4", 127}})},
       {{"mod2", to_fx(0, "cutoff"), 84}, macro(1, to_osc(0, "detune")), macro(2, to_osc(0, "filter")),
        macro(8, to_fx(0, "resonance")), macro(9, to_fx(1, "gain"))}},
  };
}

} // namespace factory_bank

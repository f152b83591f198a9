// Basses: monophonic, most with glide, auditioned at C2 (note 36). Macro 1 opens the tone, macro 9
// drives it, macro 11 gives it room. Pulses, folds and phase distortion leave an offset in their
// output: an offset filter (dc_block) at the end of the chain takes it away. Every bass answers the
// touch: a soft note sustains lower (half level at the softest through a clean chain, lower still
// where a saturator, compressor or booster would level it again).

#include "tools/factory_bank/recipe_modules.h"

namespace factory_bank {

// Builds the table from nested initialisers: a recipe is a name, its modules, its mappings and,
// for the first one alone, a list of macro bytes. Mappings find modules by slot number, so moving
// a module means changing the mappings that name it. Oscillators and effects keep their number
// there, but the modulator in slot 1 is read as "mod2" and the one in slot 2 as "mod3": Rubber
// Drop's curve takes "mod2" as its input and bends the pitch as "mod3". Where a recipe has an
// offset filter, it sits in the highest effect slot used, after whatever makes the offset.
recipes_t recipes_basses() {
  // An amount of 64 does nothing, more adds and less subtracts: Velor Bass's velocity envelope at
  // 74 raises the cutoff by up to (74/64 - 1) x 127, about 20 bytes, and FM Punch's at 85 lifts a
  // makeup of 56 by about 42. An amount of 0 lets Acid Crawl's macro 8 pull its resonance down
  // from 104. Semitone bytes centre on 64 too: 76 is an octave up, 52 an octave down. Buzz Cut's
  // detune of 40 is 40/127 of a semitone; half that is 10 of the 63 fine steps, hence its fine
  // byte of 54.
  return {
      // Slot 1, the first sound of a new instance: a round saw bass whose filter follows the key and
      // closes with a short envelope, warmed by a little drive; immediate over the whole keyboard.
      {"Velor Bass",
       {glide(10), amp(0, 0, 127, 24, 56), reverb(14, 30, 16),
        osc(0, "va", {{"waveform", 62}}),
        fx(0, "filter_ladder", {{"mode", "lp4"}, {"cutoff", 58}, {"resonance", 30}, {"keyfollow", 104}}),
        fx(1, "drive", {{"dry_wet", 30}, {"drive", 40}}),
        mod(1, "env_simple", {{"decay", 52}, {"sustain", 40}, {"release", 30}})},
       {{"mod2", to_fx(0, "cutoff"), 100}, {"velenv", to_fx(0, "cutoff"), 74},
        macro(1, to_fx(0, "cutoff")), macro(2, to_osc(0, "waveform")), macro(9, to_fx(1, "drive")),
        macro(8, to_fx(0, "resonance"), 110)},
       {{"macro1", 80}, {"macro9", 70}}},

      // A sine and its octave through a saturator: a soft note is a pure sub, a hard one growls.
      {"Sub Floor",
       {amp(0, 0, 127, 20, 40), reverb(10, 30, 16),
        osc(0, "sine"),
        osc(1, "triangle", {{"semitone", 76}}),
        general("mix_main", {{"osc2", 30}}),
        saturate(0, 90)},
       {macro(1, to_general("mix_main", "osc2")), macro(9, to_fx(0, "gain")), macro(2, to_osc(1, "semitone"), 76), macro(7, to_general("velocity_envelope", "sustain_max"), 0), macro(12, to_general("mix_main", "osc1"), 0)}},

      {"Acid Crawl",
       {glide(30), amp(0, 0, 127, 10, 30), reverb(12, 30, 16),
        osc(0, "sawtooth"),
        fx(0, "filter_ladder", {{"mode", "lp4"}, {"cutoff", 42}, {"resonance", 104}, {"keyfollow", 80}}),
        fx(1, "drive", {{"dry_wet", 64}, {"drive", 54}}), dc_block(2),
        mod(1, "env_simple", {{"decay", 40}, {"sustain", 10}, {"release", 20}})},
       {{"mod2", to_fx(0, "cutoff"), 112}, macro(1, to_fx(0, "cutoff"), 110), macro(2, to_fx(0, "keyfollow")), macro(8, to_fx(0, "resonance"), 0), macro(9, to_fx(1, "drive")), macro(5, to_mod(1, "decay"))}},

      // A swarm of saws with its own high-pass nearly open, so that it rumbles.
      {"Swarm Rumble",
       {glide(20), amp(6, 0, 127, 28, 8), reverb(16, 30, 16),
        osc(0, "tressel_sawswarm", {{"detune", 40}, {"filter", 10}}),
        osc(1, "replicant", {{"fine", 56}}),
        general("mix_main", {{"level", 127}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 74}, {"resonance", 24}, {"keyfollow", 96}}),
        fx(1, "chorus", {{"dry_wet", 30}, {"modulation_amount", 60}, {"modulation_rate", 30}}),
        saturate(2, 120), dc_block(3),
        mod(1, "lfo", {{"rate", 30}, {"shape", "triangle"}})},
       {{"mod2", to_fx(0, "cutoff"), 80}, macro(1, to_fx(0, "cutoff")), macro(2, to_osc(0, "detune")), macro(6, to_osc(0, "filter")), macro(8, to_fx(0, "resonance")), macro(13, to_fx(1, "dry_wet"))}},

      // A square at half width, which leaves no offset; the thump is the attack's peak.
      {"Square Thump",
       {glide(8), amp(0, 40, 90, 16, 20, 36), reverb(10, 30, 16),
        osc(0, "square", {{"pulse_width", 64}}),
        fx(0, "filter_ladder", {{"mode", "lp2"}, {"cutoff", 50}, {"resonance", 50}, {"keyfollow", 90}}),
        fx(1, "compressor", {{"threshold", 70}, {"ratio", 90}, {"makeup_gain", 30}}),
        mod(1, "env", {{"attack", 0}, {"decay", 36}, {"sustain", 20}, {"release", 20}})},
       {{"mod2", to_fx(0, "cutoff"), 100}, macro(1, to_osc(0, "pulse_width")), macro(2, to_fx(0, "cutoff")), macro(8, to_fx(0, "resonance")), macro(5, to_mod(1, "decay")), macro(9, to_fx(1, "makeup_gain"), 40)}},

      {"Sync Growl",
       {glide(16), amp(0, 0, 127, 18, 40), reverb(12, 30, 16),
        osc(0, "tressel_sync", {{"sync", 40}, {"waveform", "saw"}, {"balance", 40}}),
        fx(0, "filter_ladder", {{"mode", "lp3"}, {"cutoff", 66}, {"resonance", 40}, {"keyfollow", 96}}),
        fx(1, "drive", {{"dry_wet", 50}, {"drive", 60}}),
        saturate(2, 96),
        mod(1, "env_simple", {{"decay", 56}, {"sustain", 20}, {"release", 20}})},
       {{"mod2", to_osc(0, "sync"), 100}, {"mod2", to_fx(0, "cutoff"), 90}, macro(1, to_osc(0, "sync")), macro(2, to_fx(0, "cutoff")), macro(6, to_osc(0, "balance")), macro(9, to_fx(1, "drive"))}},

      {"Fold Rubber",
       {glide(12), amp(0, 0, 127, 20, 64), reverb(10, 30, 16),
        osc(0, "tressel_fold", {{"fold", 20}, {"waveform", 40}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 70}, {"resonance", 40}, {"keyfollow", 96}}),
        mod(1, "env_simple", {{"decay", 48}, {"sustain", 30}, {"release", 20}})},
       {{"mod2", to_osc(0, "fold"), 100}, macro(1, to_osc(0, "fold")), macro(2, to_osc(0, "waveform")), macro(8, to_fx(0, "resonance")), macro(5, to_mod(1, "decay"))}},

      // The touch raises the index and the compressor's makeup, which would otherwise level it away.
      {"FM Punch",
       {glide(6), amp(0, 50, 80, 16, 24, 40), reverb(12, 30, 16),
        osc(0, "tressel_fm", {{"modulation_index", 27}, {"harmonicity_ratio", 64}}),
        fx(0, "compressor", {{"threshold", 50}, {"ratio", 80}, {"makeup_gain", 56}}), dc_block(1),
        mod(1, "env_simple", {{"decay", 40}, {"sustain", 10}, {"release", 16}})},
       {{"mod2", to_osc(0, "modulation_index"), 110}, {"velenv", to_osc(0, "modulation_index"), 72},
        {"velenv", to_fx(0, "makeup_gain"), 85}, macro(1, to_osc(0, "modulation_index")), macro(2, to_osc(0, "harmonicity_ratio"), 96), macro(5, to_mod(1, "decay")), macro(7, to_general("velocity_envelope", "decay_max"))}},

      {"Saw FM Bass",
       {glide(14), amp(0, 0, 127, 20, 40), reverb(10, 30, 16),
        osc(0, "meow", {{"index", 24}, {"feedback", 0}, {"crossfade", 16}}),
        fx(0, "filter_ladder", {{"mode", "lp4"}, {"cutoff", 70}, {"resonance", 30}, {"keyfollow", 96}}),
        saturate(1, 110),
        mod(1, "env_simple", {{"decay", 44}, {"sustain", 30}, {"release", 20}})},
       {{"mod2", to_osc(0, "index"), 100}, macro(8, to_fx(0, "resonance")), macro(1, to_osc(0, "index")), macro(2, to_osc(0, "crossfade")), macro(6, to_osc(0, "feedback")), macro(9, to_fx(1, "gain"))}},

      {"Wobble Sync",
       {glide(10), amp(0, 0, 127, 20, 64), reverb(12, 30, 16),
        osc(0, "va", {{"waveform", 80}}),
        osc(1, "tressel_sub", {{"waveform", "square"}, {"sub", 80}, {"semitone", 52}}),
        general("mix_main", {{"osc2", 40}}),
        fx(0, "filter_ladder", {{"mode", "lp4"}, {"cutoff", 50}, {"resonance", 70}, {"keyfollow", 90}}), dc_block(1),
        mod(1, "lfo_sync", {{"period", "div1_8"}, {"shape", "triangle"}, {"trigger", "note_on"}})},
       {{"mod2", to_fx(0, "cutoff"), 110}, macro(1, to_fx(0, "cutoff")), macro(2, to_general("mix_main", "osc2"), 0), macro(8, to_fx(0, "resonance")), macro(5, to_mod(1, "variation")), macro(12, to_osc(1, "sub"))}},

      interval(-12, "its square's sub-octave, at full level, is the note heard",
      {"Sub Pulse",
       {glide(12), amp(0, 0, 127, 20, 64), reverb(10, 30, 16),
        osc(0, "tressel_sub", {{"waveform", "square"}, {"pwm", 40}, {"sub", 100}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 72}, {"resonance", 20}, {"keyfollow", 100}}), dc_block(1),
        mod(1, "slow_lfo", {{"period", 11}, {"shape", "sine"}})},
       {{"mod2", to_osc(0, "pwm"), 90}, macro(1, to_osc(0, "pwm")), macro(2, to_fx(0, "cutoff")), macro(6, to_osc(0, "sub"), 0), macro(8, to_fx(0, "resonance"))}}),

      interval(-12, "the sine an octave down carries the note",
      {"Notch Saw Bass",
       {glide(10), amp(0, 0, 127, 20, 64), reverb(10, 30, 16),
        osc(0, "tressel_csaw", {{"notch_width", 80}, {"discontinuity_depth", 90}}),
        osc(1, "sine", {{"semitone", 52}}),
        general("mix_main", {{"osc2", 80}}),
        fx(0, "filter_ladder", {{"mode", "lp2"}, {"cutoff", 64}, {"resonance", 30}, {"keyfollow", 100}}), dc_block(1),
        mod(1, "env_simple", {{"decay", 50}, {"sustain", 40}, {"release", 20}})},
       {{"mod2", to_fx(0, "cutoff"), 96}, macro(1, to_osc(0, "notch_width")), macro(2, to_osc(0, "discontinuity_depth"), 0), macro(8, to_fx(0, "resonance")), macro(12, to_general("mix_main", "osc2"), 0)}}),

      {"Morphing Low",
       {glide(18), amp(0, 0, 127, 24, 64), reverb(14, 30, 16),
        osc(0, "tressel_morph", {{"waveform", 40}, {"tone", 60}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 76}, {"resonance", 30}, {"keyfollow", 100}}),
        mod(1, "slow_lfo", {{"period", 8}, {"shape", "triangle"}})},
       {{"mod2", to_osc(0, "waveform"), 90}, macro(1, to_osc(0, "waveform")), macro(2, to_osc(0, "tone")), macro(8, to_fx(0, "resonance")), macro(6, to_fx(0, "cutoff"))}},

      {"Zap Drop",
       {glide(4), amp(0, 60, 90, 16, 30, 64), reverb(12, 30, 16),
        osc(0, "tressel_zpdf", {{"cutoff", 70}, {"waveform", 60}, {"mode", "zlpf"}}), dc_block(0),
        mod(1, "env_simple", {{"decay", 30}, {"sustain", 0}, {"release", 10}})},
       {{"mod2", to_osc(0, "semitone"), 84}, {"mod2", to_osc(0, "cutoff"), 100}, macro(1, to_osc(0, "waveform")), macro(2, to_osc(0, "cutoff")), macro(5, to_mod(1, "decay")), macro(7, to_general("velocity_envelope", "decay_max"))}},

      {"Table Growl",
       {glide(14), amp(0, 0, 127, 20, 72), reverb(12, 30, 16),
        osc(0, "tressel_wtbl", {{"sweep", 30}, {"wavetable", 3}}),
        fx(0, "filter_ladder", {{"mode", "lp2"}, {"cutoff", 76}, {"resonance", 20}, {"keyfollow", 100}}),
        mod(1, "env", {{"attack", 10}, {"decay", 60}, {"sustain", 40}, {"release", 20}})},
       {{"mod2", to_osc(0, "sweep"), 110}, macro(1, to_osc(0, "sweep")), macro(2, to_fx(0, "cutoff")), macro(8, to_fx(0, "resonance")), macro(5, to_mod(1, "decay"))}},

      {"Comb Bass",
       {glide(12), amp(0, 0, 127, 20, 64), reverb(10, 30, 16),
        osc(0, "tressel_sawcomb", {{"tuning", 64}, {"feedback", 80}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 74}, {"resonance", 10}, {"keyfollow", 100}}),
        mod(1, "env_simple", {{"decay", 50}, {"sustain", 30}, {"release", 20}})},
       {{"mod2", to_osc(0, "feedback"), 90}, macro(1, to_osc(0, "feedback")), macro(2, to_osc(0, "tuning")), macro(6, to_fx(0, "cutoff")), macro(5, to_mod(1, "decay"))}},

      // Two buzzes, the second tuned above the first by the detune: the fine tuning, lowered by half
      // that, keeps the pair on the note.
      {"Buzz Cut",
       {glide(10), amp(0, 0, 127, 18, 64), reverb(10, 30, 16),
        osc(0, "tressel_buzz", {{"fine", 54}, {"waveform", 40}, {"detune", 40}}),
        fx(0, "filter_ladder", {{"mode", "lp4"}, {"cutoff", 62}, {"resonance", 40}, {"keyfollow", 100}}),
        mod(1, "env_simple", {{"decay", 44}, {"sustain", 30}, {"release", 20}})},
       with_narrowing_detune(0, {{"mod2", to_fx(0, "cutoff"), 100}, macro(1, to_osc(0, "waveform")), macro(2, to_osc(0, "detune")), macro(8, to_fx(0, "resonance")), macro(5, to_mod(1, "decay"))})},

      {"Rubber Drop",
       {glide(8), amp(0, 0, 127, 20, 64), reverb(10, 30, 16),
        osc(0, "triangle"),
        osc(1, "square", {{"semitone", 76}, {"pulse_width", 30}}),
        general("mix_main", {{"osc2", 50}}),
        fx(0, "filter_ladder", {{"mode", "lp2"}, {"cutoff", 60}, {"resonance", 60}, {"keyfollow", 90}}), dc_block(1),
        mod(1, "env_simple", {{"decay", 30}, {"sustain", 0}, {"release", 10}}),
        mod(2, "curve", {{"input", "mod2"}, {"shape", "exp"}, {"amount", 100}})},
       {{"mod3", to_osc(0, "semitone"), 72}, {"mod2", to_fx(0, "cutoff"), 100}, macro(1, to_osc(1, "pulse_width")), macro(2, to_fx(0, "cutoff")), macro(8, to_fx(0, "resonance")), macro(12, to_general("mix_main", "osc2"))}},

      interval(-12, "the third voice drones an octave below the other two",
      {"Triple Drone",
       {glide(24), amp(10, 0, 127, 30, 64), reverb(16, 30, 16),
        osc(0, "tressel_x3", {{"waveform", "saw"}, {"pitch2", 64}, {"pitch3", 52}, {"detune", 72}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 72}, {"resonance", 30}, {"keyfollow", 100}}),
        mod(1, "lfo", {{"rate", 20}, {"shape", "sine"}})},
       {{"mod2", to_osc(0, "detune"), 76}, macro(1, to_osc(0, "detune")), macro(2, to_osc(0, "pitch2"), 76), macro(6, to_osc(0, "pitch3"), 76), macro(8, to_fx(0, "resonance"))}}),

      // The saw-square at its centre width leaves no offset.
      {"Boosted Grit",
       {glide(10), amp(0, 0, 127, 20, 8), reverb(10, 30, 16),
        osc(0, "tressel_sawsqr", {{"timbre", 0}, {"waveform", 20}}),
        fx(0, "filter_ladder", {{"mode", "lp4"}, {"cutoff", 76}, {"resonance", 30}, {"keyfollow", 100}}),
        fx(1, "booster", {{"sensitivity", 80}, {"boost", 127}}),
        mod(1, "env_simple", {{"decay", 50}, {"sustain", 20}, {"release", 20}})},
       {{"mod2", to_fx(0, "cutoff"), 100}, macro(1, to_osc(0, "timbre")), macro(2, to_osc(0, "waveform")), macro(8, to_fx(0, "resonance")), macro(9, to_fx(1, "sensitivity"), 0)}},

      {"Phase Bass",
       {glide(10), amp(0, 0, 127, 20, 64), reverb(12, 30, 16),
        osc(0, "va", {{"waveform", 96}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 70}, {"resonance", 30}, {"keyfollow", 100}}),
        fx(1, "phaser", {{"dry_wet", 64}, {"rate", 40}, {"feedback", 70}}),
        mod(1, "env_simple", {{"decay", 50}, {"sustain", 40}, {"release", 20}})},
       {{"mod2", to_fx(0, "cutoff"), 90}, macro(1, to_osc(0, "waveform"), 0), macro(2, to_fx(0, "cutoff")), macro(13, to_fx(1, "feedback")), macro(14, to_fx(1, "rate"))}},

      {"Slap Tone",
       {amp(0, 54, 40, 14, 10, 28), reverb(10, 30, 16),
        osc(0, "sawtooth"),
        osc(1, "sine", {{"semitone", 76}}),
        general("mix_main", {{"osc2", 60}}),
        fx(0, "simple_eq", {{"dry_wet", 127}, {"low_pass", 100}, {"high_pass", 0}, {"peak", 70}, {"peak_gain", 96}}),
        fx(1, "compressor", {{"threshold", 60}, {"ratio", 90}, {"attack", 10}, {"makeup_gain", 40}}),
        saturate(2, 100), dc_block(3)},
       {macro(1, to_fx(1, "threshold"), 0), macro(2, to_fx(0, "low_pass"), 0), macro(8, to_fx(1, "ratio")), macro(12, to_general("mix_main", "osc2")), macro(9, to_fx(2, "gain"))}},

      // The low-pass follows the key fully: under the lowest notes the upper formant would ring louder
      // than the note itself.
      {"Formant Bass",
       {glide(14), amp(0, 0, 127, 20, 64), reverb(12, 30, 16),
        osc(0, "tressel_vosm", {{"formant2", 40}, {"formant3", 80}, {"carrier_shape", 80}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 44}, {"resonance", 20}, {"keyfollow", 127}}), dc_block(1),
        mod(1, "lfo", {{"rate", 26}, {"shape", "triangle"}})},
       {{"mod2", to_osc(0, "formant2"), 90}, macro(1, to_osc(0, "formant2")), macro(2, to_osc(0, "formant3"), 0), macro(6, to_osc(0, "carrier_shape"), 0), macro(8, to_fx(0, "resonance"))}},

      // Harmonics centred on the fundamental, the envelope brightening only the attack.
      {"Harmonic Low",
       {glide(12), amp(0, 0, 127, 24, 64), reverb(14, 30, 16),
        osc(0, "tressel_harm", {{"frequency", 8}, {"bandwidth", 50}}),
        saturate(0, 80),
        mod(1, "env_simple", {{"decay", 60}, {"sustain", 0}, {"release", 20}})},
       {{"mod2", to_osc(0, "frequency"), 90}, macro(1, to_osc(0, "frequency")), macro(2, to_osc(0, "bandwidth")), macro(9, to_fx(0, "gain"), 0), macro(5, to_mod(1, "decay"))}},
  };
}

} // namespace factory_bank

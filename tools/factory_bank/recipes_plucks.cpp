// Plucks: plucked strings, mallets, bells and synth plucks, polyphonic, levelled on their first
// 100 ms at middle C. Struck models keep the amp envelope open and decay by themselves; the synth
// plucks close it with a short decay.

#include "tools/factory_bank/recipe_modules.h"

namespace factory_bank {

namespace {

// The lift of a plucked model: a makeup of about 35 dB at the pluck, fading (see fade_env) with
// the envelope in modulator slot 2 ("mod3"), mostly between 0.4 and 0.8 s, so that a held string
// dies away as a plucked one does; its slower release, so that it leaves no offset on the low
// notes (see lift); and its touch, 20 dB down at the softest.
constexpr int pluck_threshold = 26;
module_t pluck_lift(uint8_t slot) { return lift(slot, pluck_threshold, 110, "main", fade_makeup, 42); }
mapping_t pluck_touch(uint8_t slot, double soft_db = 20.0) { return touch(slot, pluck_threshold, soft_db); }
module_t pluck_fade(int decay = 70) { return fade_env(2, decay); }
// A recipe's mappings after the fade and the touch of the lift in fx slot `slot`.
std::vector<mapping_t> lifted(uint8_t slot, std::vector<mapping_t> mappings) {
  mappings.insert(mappings.begin(), {fade("mod3", slot), pluck_touch(slot)});
  return mappings;
}

// The amp envelope of a model that decays by itself: open while held, a release of `release`,
// softer and a little shorter at low velocity.
module_t ringing_amp(int release) {
  return general("velocity_envelope", {{"sustain_max", 127}, {"sustain_min", 70}, {"release_max", release},
                                       {"release_min", release > 8 ? release - 8 : release}});
}

// The amp envelope of a synth pluck: a decay to silence of `decay`, the same release, its peak
// less than half as high at the softest touch.
module_t decaying_amp(int decay) {
  return general("velocity_envelope", {{"decay_max", decay}, {"decay_min", decay - 6}, {"sustain_max", 0},
                                       {"sustain_min", 0}, {"release_max", decay - 10}, {"release_min", decay - 10},
                                       {"attack_lvl_min", 56}});
}

// A filter envelope in modulator slot 1 (source "mod2"): instant attack, a decay to `sustain`.
module_t filter_env(int decay, int sustain = 0) {
  return mod(1, "env_simple", {{"decay", decay}, {"sustain", sustain}, {"release", decay / 2}});
}

// A plucked string (Tressel PLUK) that rings while its key is held and is damped when it is
// released: the damping byte is high, and the velocity envelope pulls it down to about `held`. The
// string keeps an offset (the mean of its pluck) while it rings, large beside the ring of a short
// high string: its patches take it out (dc_block) before the lift, so that the lift levels the string
// and not its offset; after a saturation where there is one, which would make an offset of its own
// from the string's uneven swing.
module_t string(uint8_t slot, int position, settings_t more = {}) {
  settings_t settings = {{"damping", 112}, {"position", position}};
  settings.insert(settings.end(), more.begin(), more.end());
  return osc(slot, "tressel_pluk", settings);
}
mapping_t string_damper(uint8_t slot, int held) {
  return {"velenv", to_osc(slot, "damping"), 64 - (112 - held) * 64 / 114};
}
// An oscillator's mix level `mix_param` lowered by `level` steps from note `from` to note `to` and
// above: a partial or a sub that would crowd out a high note. Mappings run from the last to the
// first, each sum clamped: listed before a mapping that raises the same level, it takes away from
// their sum.
mapping_t top_fade(const char* mix_param, int level, int from = 72, int to = 96) {
  return {"pitch", to_general("mix_main", mix_param), 64 - (level * 64 + 63) / 127, {{"min", from}, {"max", to}}};
}

// A high string rings shortest: from note 72 up the pitch lowers its damping, by `steps` at note 96.
mapping_t top_ring(uint8_t slot, int steps) {
  return {"pitch", to_osc(slot, "damping"), 64 - (steps * 64 + 63) / 127, {{"min", 72}, {"max", 96}}};
}

// The Decay macro: a longer ring of a string or bell, or a longer amp decay of a synth pluck.
mapping_t ring_decay(uint8_t slot) { return {"macro7", to_osc(slot, "damping"), 30}; }
mapping_t amp_decay() { return {"macro7", to_general("velocity_envelope", "decay_max"), 100}; }

// A resonant noise source pinged like a string: the amp envelope decays in `decay`, a low-pass
// at `cutoff` opens by `amount` with the filter envelope and closes in `filter_decay`.
recipe_t pinged_noise(const char* name, module_t source, int decay, int cutoff, int filter_decay, int amount) {
  return {name,
          {decaying_amp(decay), general("reverb", {{"send", 28}}), source,
           fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", cutoff}, {"keyfollow", 100}}), filter_env(filter_decay),
           pluck_lift(1), pluck_fade()},
          lifted(1, {amp_decay(), by_touch({"mod2", to_fx(0, "cutoff"), amount}, 16)})};
}

// An oscillator whose timbre parameter `param` the filter envelope sweeps by `amount`, closing in
// `sweep_decay`, the amp envelope decaying in `decay`; `more` mappings after, and a saturating gain
// `gain` after the lift for a quiet source (0: none).
recipe_t swept_timbre(const char* name, module_t source, const char* param, int decay, int sweep_decay, int amount,
                      std::vector<mapping_t> more = {}, int gain = 0) {
  std::vector<mapping_t> mappings = lifted(0, {amp_decay(), by_touch({"mod2", to_osc(0, param), amount}, 16)});
  mappings.insert(mappings.end(), more.begin(), more.end());
  recipe_t r = {name,
                {decaying_amp(decay), general("reverb", {{"send", 26}}), source, filter_env(sweep_decay),
                 pluck_lift(0), pluck_fade()},
                mappings};
  if (gain)
    r.modules.push_back(saturate(1, gain));
  return r;
}

} // namespace

recipes_t recipes_plucks() {
  return surveyed({
      // A nylon-string pluck, warm and short, with a little room.
      {"Nylon Pluck",
       {ringing_amp(44), general("reverb", {{"send", 24}, {"time", 50}}),
        string(0, 40), string(1, 44, {{"fine", 67}}), general("mix_main", {{"osc2", 100}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 96}, {"resonance", 10}, {"keyfollow", 90}}),
        saturate(1, 110), dc_block(2), pluck_lift(3), pluck_fade()},
       lifted(3, {string_damper(0, 58), ring_decay(0), string_damper(1, 60), {"velenv", to_fx(0, "cutoff"), 90}})},

      // Bright steel strings, picked near the bridge, chorused.
      {"Steel Twang",
       {ringing_amp(48), general("reverb", {{"send", 20}}),
        string(0, 100), string(1, 90, {{"fine", 70}}), general("mix_main", {{"osc2", 100}}), dc_block(0),
        fx(1, "chorus", {{"dry_wet", 40}, {"modulation_amount", 40}, {"modulation_rate", 30}}), pluck_lift(2),
        pluck_fade()},
       lifted(2, {string_damper(0, 44), ring_decay(0), string_damper(1, 48)})},

      // A harp: a soft pluck with a faint bell partial, fading out toward the top where it would
      // crowd the string, and a long hall.
      {"Harp Glint",
       {ringing_amp(64), general("reverb", {{"send", 50}, {"time", 80}, {"dry_wet", 44}}),
        string(0, 30), osc(1, "tressel_bell", {{"damping", 60}, {"inharmonicity", 20}, {"semitone", 76}}),
        string(2, 34, {{"fine", 61}}), general("mix_main", {{"osc2", 30}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 100}, {"keyfollow", 100}}), saturate(1, 100), dc_block(2),
        pluck_lift(3), saturate(4, 84), pluck_fade()},
       lifted(3, {string_damper(0, 66), ring_decay(0), string_damper(2, 66), top_fade("osc2", 30, 60, 90)})},

      // A silk-string zither whose pitch settles from a quick upward bend.
      {"Silk Zither",
       {ringing_amp(50), general("reverb", {{"send", 30}, {"time", 60}}),
        string(0, 70), string(1, 76, {{"fine", 60}}), general("mix_main", {{"osc2", 100}}),
        mod(1, "env_simple", {{"decay", 26}, {"sustain", 0}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 92}, {"resonance", 40}, {"keyfollow", 100}}),
        saturate(1, 110), dc_block(2), pluck_lift(3), pluck_fade(74)},
       lifted(3, {string_damper(0, 54), ring_decay(0), string_damper(1, 56), {"mod2", to_osc(0, "fine"), 84},
                  {"mod2", to_osc(1, "fine"), 84}})},

      // A glass mallet: clean bell partials, short damping.
      unpitched("a struck bar or tube: its partials are not harmonic, so it has a strike tone but no period",
      {"Glass Mallet",
       {ringing_amp(40), general("reverb", {{"send", 34}, {"time", 64}}),
        osc(0, "tressel_bell", {{"damping", 50}, {"inharmonicity", 30}}), pluck_lift(0), pluck_fade()},
       lifted(0, {ring_decay(0)})}),

      // A tubular chime that rings long.
      unpitched("a struck bar or tube: its partials are not harmonic, so it has a strike tone but no period",
      {"Long Chime",
       {ringing_amp(90), general("reverb", {{"send", 40}, {"time", 86}}),
        osc(0, "tressel_bell", {{"damping", 104}, {"inharmonicity", 90}, {"semitone", 52}}),
        fx(0, "simple_eq", {{"dry_wet", 127}, {"low_pass", 110}, {"high_pass", 20}}), pluck_lift(1), pluck_fade()},
       lifted(1, {ring_decay(0)}),
       {},
       72}),

      // A wooden bar: sine FM at four times the pitch, the index falling fast.
      {"Rosewood Bar",
       {decaying_amp(58), general("reverb", {{"send", 26}}),
        osc(0, "tressel_fm", {{"modulation_index", 20}, {"harmonicity_ratio", 76}}), filter_env(30)},
       {amp_decay(), by_touch({"mod2", to_osc(0, "modulation_index"), 110}, 30)}},

      // A thumb piano tine: FM at eight times the pitch, a bright click and a short ring; toward the
      // top, where the modulator's partials fold back from the top of the band, a smaller index.
      {"Thumb Tine",
       {decaying_amp(62), general("reverb", {{"send", 30}}),
        osc(0, "tressel_fm", {{"modulation_index", 16}, {"harmonicity_ratio", 88}}), filter_env(18)},
       {amp_decay(), {"pitch", to_osc(0, "modulation_index"), 40, {{"min", 72}, {"max", 96}}},
        by_touch({"mod2", to_osc(0, "modulation_index"), 120}, 30)}},

      // The classic synth pluck: a saw through a four-pole filter snapped shut, ringing long enough to
      // be heard past its snap.
      {"Saw Snap",
       {decaying_amp(60), general("reverb", {{"send", 20}}),
        osc(0, "va", {{"waveform", 64}}),
        osc(1, "va", {{"waveform", 64}, {"fine", 66}}), general("mix_main", {{"osc2", 100}}),
        fx(0, "filter_ladder", {{"mode", "lp4"}, {"cutoff", 40}, {"resonance", 50}, {"keyfollow", 90}}),
        filter_env(34), pluck_lift(1), pluck_fade()},
       lifted(1, {amp_decay(), by_touch({"mod2", to_fx(0, "cutoff"), 116}, 24)})},

      // A square blip through a resonant filter: an even square, which has no offset to take out.
      {"Square Blip",
       {decaying_amp(44), general("reverb", {{"send", 24}}),
        osc(0, "square", {{"pulse_width", 64}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 50}, {"resonance", 76}, {"keyfollow", 100}}),
        filter_env(28), pluck_lift(1), pluck_fade()},
       lifted(1, {amp_decay(), by_touch({"mod2", to_fx(0, "cutoff"), 110}, 24)})},

      // Pizzicato: two strings a few cents apart, plucked softly near the middle.
      {"Pizzicato Duo",
       {ringing_amp(36), general("reverb", {{"send", 36}, {"time", 56}}),
        string(0, 20, {{"fine", 60}}), string(1, 24, {{"fine", 68}}), string(2, 30),
        general("mix_main", {{"osc2", 110}}),
        fx(0, "filter_ladder", {{"mode", "lp2"}, {"cutoff", 84}, {"keyfollow", 90}}), saturate(1, 100), dc_block(2),
        pluck_lift(3), saturate(4, 84), pluck_fade()},
       lifted(3, {string_damper(0, 84), ring_decay(0), string_damper(1, 84), string_damper(2, 84)})},

      // A wavefolder pluck: the folds drop back with a quick envelope.
      swept_timbre("Fold Flick", osc(0, "tressel_fold", {{"fold", 20}, {"waveform", 30}}), "fold", 56, 30, 118),

      // A hard-sync pluck whose slave sweeps down.
      {"Sync Flick",
       {decaying_amp(52), general("reverb", {{"send", 20}}),
        osc(0, "tressel_sync", {{"sync", 20}, {"balance", 100}, {"waveform", "square"}}), dc_block(0),
        fx(1, "filter_svf", {{"mode", "lp2"}, {"cutoff", 100}, {"keyfollow", 80}}), pluck_lift(2), filter_env(32),
        pluck_fade()},
       lifted(2, {amp_decay(), by_touch({"mod2", to_osc(0, "sync"), 112}, 24)})},

      // A pluck through a bitcrusher: lo-fi strings. The sample rate falls less toward the top, where
      // its images would drown the note.
      {"Crushed Pluck",
       {ringing_amp(40), general("reverb", {{"send", 16}}),
        string(0, 80), fx(0, "bitcrusher", {{"dry_wet", 90}, {"depth", 90}, {"reduction", 12}}),
        fx(1, "filter_svf", {{"mode", "lp2"}, {"cutoff", 104}}), dc_block(2), pluck_lift(3),
        pluck_fade()},
       lifted(3, {string_damper(0, 52), ring_decay(0),
                  {"pitch", to_fx(0, "reduction"), 58, {{"min", 60}, {"max", 96}}}})},

      // A hammered dulcimer: paired strings an octave apart through a wide band-pass.
      {"Dulcimer Ring",
       {ringing_amp(60), general("reverb", {{"send", 30}}),
        string(0, 100), string(1, 96, {{"semitone", 76}, {"fine", 62}}), general("mix_main", {{"osc2", 70}}),
        dc_block(0),
        fx(1, "filter_svf", {{"mode", "bp2"}, {"cutoff", 96}, {"resonance", 20}, {"keyfollow", 100}, {"dry_wet", 90}}),
        saturate(2, 110), pluck_lift(3), pluck_fade(75)},
       lifted(3, {string_damper(0, 62), ring_decay(0), string_damper(1, 70)})},

      // A music box: a sine and a high bell with little inharmonicity an octave above the key, and a
      // soft room.
      interval(12, "a music box's comb sounds an octave above the key",
      {"Music Comb",
       {ringing_amp(56), general("reverb", {{"send", 40}, {"time", 60}}),
        osc(0, "tressel_bell", {{"damping", 70}, {"inharmonicity", 6}, {"semitone", 76}}),
        osc(1, "sine", {{"semitone", 76}}),
        general("mix_main", {{"osc2", 90}}),
        mod(1, "env_simple", {{"decay", 40}, {"sustain", 0}}), pluck_lift(0), pluck_fade()},
       lifted(0, {ring_decay(0), {"mod2", to_general("mix_main", "osc2"), 100}}),
       {},
       72}),

      // Resonant filtered noise pinged like a string.
      unpitched("resonant noise: its peak wanders some twenty cents about the note from one ping to the next",
                pinged_noise("Noise String", osc(0, "tressel_nois", {{"resonance", 127}, {"mode", 40}}), 60, 70, 30,
                             110)),

      // Twin resonant noise peaks a fifth apart, plucked.
      unpitched("twin resonant noise peaks a fifth apart: neither holds a period for long",
                pinged_noise("Twin Crests", osc(0, "tressel_twnq", {{"resonance", 118}, {"peak_distance", 83}}), 56, 80,
                             26, 104)),

      // A picked bass string with a square sub underneath, which gives way to the string toward the
      // top; the harder the pick, the brighter.
      {"Picked Low",
       {ringing_amp(30), general("reverb", {{"send", 8}}),
        string(0, 60), osc(1, "tressel_sub", {{"waveform", "square"}, {"sub", 100}, {"pwm", 64}}),
        general("mix_main", {{"osc2", 0}}),
        mod(1, "env_simple", {{"decay", 50}, {"sustain", 0}}), dc_block(0),
        fx(1, "filter_ladder", {{"mode", "lp4"}, {"cutoff", 40}, {"keyfollow", 110}}), pluck_lift(2), pluck_fade()},
       lifted(2, {string_damper(0, 50), ring_decay(0), top_fade("osc2", 110, 60, 90),
                  {"mod2", to_general("mix_main", "osc2"), 110}, {"poly1", to_fx(1, "cutoff"), 80}, top_ring(0, 40)}),
       {},
       43},

      // Additive harmonics that narrow to the fundamental as the note dies; the central harmonic
      // lower toward the top, where the high ones would be all that is left.
      swept_timbre("Harmonic Drop", osc(0, "tressel_harm", {{"frequency", 70}, {"bandwidth", 80}}), "frequency", 62, 40,
                   110, {{"pitch", to_osc(0, "frequency"), 39, {{"min", 60}, {"max", 96}}}}, 84),

      // A pluck with tempo echoes, dotted across the stereo field.
      {"Echo Pluck",
       {ringing_amp(40), general("reverb", {{"send", 20}}),
        string(0, 60), string(1, 66, {{"fine", 67}}), general("mix_main", {{"osc2", 100}}), dc_block(0),
        fx(1, "pingpong_delay_sync", {{"dry_wet", 40}, {"time", "div1_8"}, {"feedback", 60}, {"damping", 80}}),
        pluck_lift(2), saturate(3, 84), pluck_fade()},
       lifted(2, {string_damper(0, 56), ring_decay(0), string_damper(1, 58)})},
  });
}

} // namespace factory_bank
